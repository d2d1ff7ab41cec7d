/*
 * Reduces a stored time, whether text, bytes or a number of days, to seconds after midnight. Both
 * text overloads share one scanner, and numbers go through their fraction. The two readers at the
 * end, one for QVariant and one for raw SQLite values, choose between these ways by type and wrap
 * the result into one day.
 */
#include "store/stored_time.h"

#include <sqlite3.h>

#include <cmath>

namespace {

constexpr int Seconds_Per_Day = 86400;

template <typename Char>
bool Is_Digit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

// Scanned by hand rather than with a pattern: the SQL functions run this for every row
// of the list.
template <typename Char>
std::optional<int> Scan_Time(const Char* text, qsizetype length)
{
    for (qsizetype colon = 1; colon < length; ++colon) {
        if (text[colon] != Char(':'))
            continue;
        qsizetype start = colon;
        // Takes at most two digits before the colon, so in "1899-12-30 07:31:00" the scan starts
        // at "07" and the date is left out.
        while (start > 0 && start > colon - 2 && Is_Digit(text[start - 1]))
            --start;
        // A colon with no digit before it is passed over: "at: 7:05" is read from its second
        // colon.
        if (start == colon)
            continue;
        int parts[3] = {0, 0, 0};
        int part = 0;
        int digits = 0;
        for (qsizetype i = start; i < length && part < 3; ++i) {
            // A third digit in a row ends the scan, so "7:055" reads as 7:05.
            if (Is_Digit(text[i]) && digits < 2) {
                parts[part] = parts[part] * 10 + int(text[i] - Char('0'));
                ++digits;
            } else if (text[i] == Char(':') && digits > 0) {
                ++part;
                digits = 0;
            } else {
                break;
            }
        }
        // "7:" has no minute and yields nothing, without trying later colons; "7:05:" passes with
        // zero seconds.
        if (part == 0 || (part == 1 && digits == 0))
            return std::nullopt;
        return parts[0] * 3600 + parts[1] * 60 + parts[2];
    }
    return std::nullopt;
}

}  // namespace

// Scanning bytes is enough, as no byte of a multi-byte UTF-8 character equals an ASCII digit or
// colon.
std::optional<int> Time_Text_Seconds(std::string_view utf8)
{
    return Scan_Time(utf8.data(), qsizetype(utf8.size()));
}

std::optional<int> Time_Text_Seconds(QStringView text)
{
    return Scan_Time(text.utf16(), text.size());
}

int Day_Fraction_Seconds(double days)
{
    // The sign is dropped: -1.25 gives 0.25, which is 21600 seconds or 06:00.
    const double fraction = std::fabs(days - std::trunc(days));
    const int seconds = int(std::round(fraction * Seconds_Per_Day));
    // Rounding can reach a full day: 0.999999 comes to 86400 and wraps to 0.
    return seconds >= Seconds_Per_Day ? seconds - Seconds_Per_Day : seconds;
}

std::optional<QTime> Read_Stored_Time(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    std::optional<int> seconds;
    switch (value.typeId()) {
    case QMetaType::QString:
        seconds = Time_Text_Seconds(QStringView(value.toString()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        seconds = Time_Text_Seconds(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        break;
    }
    default: {
        bool is_number = false;
        const double days = value.toDouble(&is_number);
        if (is_number)
            seconds = Day_Fraction_Seconds(days);
        break;
    }
    }
    if (!seconds)
        return std::nullopt;
    // "25:00" scans as 90000 seconds and becomes 01:00 here.
    return QTime(0, 0).addSecs(*seconds % Seconds_Per_Day);
}

std::optional<int> Stored_Time_Seconds(int sqlite_type, std::string_view bytes, double number)
{
    std::optional<int> seconds;
    switch (sqlite_type) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        seconds = Time_Text_Seconds(bytes);
        break;
    // Integers and floats; a whole number has no fraction and reads as midnight.
    default:
        seconds = Day_Fraction_Seconds(number);
        break;
    }
    if (!seconds)
        return std::nullopt;
    return *seconds % Seconds_Per_Day;
}
