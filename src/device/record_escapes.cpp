/*
 * Turns text into a one-line record field and back. Escaping replaces four characters by a
 * backslash pair; both readers undo it through the same table, one on text and one on raw bytes,
 * and refuse a field with a broken pair.
 */
#include "device/record_escapes.h"

namespace {

// What the character after a backslash stands for; nothing when it is no escape.
template <typename Char>
std::optional<Char> Escaped_Character(Char after)
{
    switch (after) {
    case '\\': return Char('\\');
    case 't': return Char('\t');
    case 'n': return Char('\n');
    case 'r': return Char('\r');
    default: return std::nullopt;
    }
}

}  // namespace

QString Record_Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash itself must be escaped: otherwise a typed backslash and "n" would read
        // back as a line break.
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> Record_Unescaped(const QString& field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\')) {
            out += field[i];
            continue;
        }
        // Steps onto the character after the backslash, so a doubled backslash is used up as one
        // pair. A backslash that ends the field has no partner and fails the whole field.
        if (++i >= field.size())
            return std::nullopt;
        const auto c = Escaped_Character(field[i].unicode());
        if (!c)
            return std::nullopt;
        out += QChar(*c);
    }
    return out;
}

std::optional<QByteArray> Record_Unescaped_Bytes(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i >= field.size())
            return std::nullopt;
        const auto c = Escaped_Character(field[i]);
        if (!c)
            return std::nullopt;
        out += *c;
    }
    return out;
}
