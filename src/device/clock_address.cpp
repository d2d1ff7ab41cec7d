#include "device/clock_address.h"

#include "core/texts.h"

#include <QStringList>

namespace {

bool Is_Digits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool Is_Name_Character(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

std::optional<QString> Dotted_Quad(const QStringList& parts)
{
    if (parts.size() != 4)
        return std::nullopt;
    QStringList numbers;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || !Is_Digits(part))
            return std::nullopt;
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        // Decimal as the operator reads it: the resolver would take "010" as octal.
        numbers << QString::number(value);
    }
    return numbers.join(QLatin1Char('.'));
}

// A host name of letters, digits and hyphens in labels of 1 to 63 characters, no label
// beginning or ending with a hyphen. Its last label begins with a letter, so that the
// resolver can never read it as a number ("0x7f.1", "1.2.3.0x4").
bool Is_Host_Name(const QString& text, const QStringList& labels)
{
    if (text.size() > 253)
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            if (!Is_Name_Character(c))
                return false;
        }
    }
    return labels.last().at(0).isLetter();
}

}  // namespace

std::optional<QString> Clock_Host(const QString& address)
{
    if (address.isEmpty())
        return Fallback_Clock_Address();
    const QStringList parts = address.split(QLatin1Char('.'));
    bool numeric = true;
    for (const QString& part : parts)
        numeric = numeric && Is_Digits(part);
    if (numeric)
        return Dotted_Quad(parts);
    if (Is_Host_Name(address, parts))
        return address;
    return std::nullopt;
}

QString Invalid_Address_Text(const QString& address, bool arabic)
{
    return Lang_Text(arabic,
                     u"عنوان الساعة \"%1\" غير صحيح. اكتب أربعة أعداد من 0 إلى 255 تفصل بينها نقاط، مثل 192.168.4.1، أو اسم الساعة في الشبكة.",
                     u"The clock's address \"%1\" is not right. Write four numbers from 0 to 255 separated by points, "
                     u"such as 192.168.4.1, or the clock's name on the network.")
        .arg(address);
}
