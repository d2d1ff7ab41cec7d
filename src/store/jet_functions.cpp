#include "store/jet_functions.h"

#include "store/database_check.h"
#include "store/stored_time.h"

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr double Seconds_Per_Day = 86400.0;

// Seconds of the day held by a time value, by the store's one rule for stored times
// (stored_time.h): a time text, possibly after a date, or a number read as days.
// Returns false for NULL and for text that holds no time.
bool Seconds_Of_Day(sqlite3_value* value, double& seconds)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        seconds = Day_Fraction_Seconds(sqlite3_value_double(value));
        return true;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::optional<int> read = Time_Text_Seconds(std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
        if (!read)
            return false;
        seconds = *read;
        return true;
    }
    }
}

template <int Divisor, int Modulus>
void Time_Part(sqlite3_context* context, int, sqlite3_value** arguments)
{
    double seconds = 0;
    if (!Seconds_Of_Day(arguments[0], seconds)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, (static_cast<int>(seconds) / Divisor) % Modulus);
}

void Time_Value(sqlite3_context* context, int, sqlite3_value** arguments)
{
    double seconds = 0;
    if (!Seconds_Of_Day(arguments[0], seconds)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, seconds / Seconds_Per_Day);
}

void Round_Function(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const int digits = count > 1 ? sqlite3_value_int(arguments[1]) : 0;
    const double rounded = Jet_Round(sqlite3_value_double(arguments[0]), digits);
    if (digits <= 0 && std::fabs(rounded) < 9.0e15)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(rounded));
    else
        sqlite3_result_double(context, rounded);
}

// The one implementation of Format with a time pattern, on the pattern's UTF-8 bytes:
// the letters it knows are ASCII, and every other character is copied as it is. After
// an hour, "m" means minutes, as "n" does; these patterns never format dates.
std::string Format_Day_Fraction(double day_fraction, std::string_view pattern)
{
    const double fraction = std::fabs(day_fraction - std::trunc(day_fraction));
    const int total = static_cast<int>(std::round(fraction * Seconds_Per_Day)) % 86400;
    const int parts[3] = {total / 3600, (total / 60) % 60, total % 60};
    const std::size_t length = pattern.size();
    std::string result;
    result.reserve(length + 4);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < length;) {
        const char letter = lower(pattern[i]);
        std::size_t run = 1;
        while (i + run < length && lower(pattern[i + run]) == letter)
            ++run;
        const int part = letter == 'h' ? 0 : letter == 'n' || letter == 'm' ? 1 : letter == 's' ? 2 : -1;
        if (part < 0) {
            result.append(pattern.substr(i, run));
        } else {
            // Two digits for a doubled letter, else as many as the value has.
            const int value = parts[part];
            if (run >= 2 || value >= 10)
                result += char('0' + value / 10);
            result += char('0' + value % 10);
        }
        i += run;
    }
    return result;
}

// Without a QString for every row of the list.
void Format_Function(sqlite3_context* context, int, sqlite3_value** arguments)
{
    double seconds = 0;
    if (!Seconds_Of_Day(arguments[0], seconds)) {
        sqlite3_result_null(context);
        return;
    }
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    const std::string result = Format_Day_Fraction(
        seconds / Seconds_Per_Day,
        pattern ? std::string_view(pattern, std::size_t(sqlite3_value_bytes(arguments[1]))) : std::string_view());
    sqlite3_result_text(context, result.data(), int(result.size()), SQLITE_TRANSIENT);
}

void Register(sqlite3* handle, const char* name, int arguments,
              void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    const int code = sqlite3_create_function_v2(handle, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                function, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw Engine_Error(handle, code,
                           QStringLiteral("sqlite3_create_function_v2 %1/%2").arg(QString::fromUtf8(name)).arg(arguments));
}

}  // namespace

double Jet_Round(double value, int digits)
{
    // pow(10, 0) is exactly 1: the list rounds whole seconds for every row.
    const double scale = digits == 0 ? 1.0 : std::pow(10.0, digits);
    const double scaled = value * scale;
    const double lower = std::floor(scaled);
    const double difference = scaled - lower;
    double result = lower;
    if (difference > 0.5 || (difference == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    return result / scale;
}

void Register_Jet_Functions(sqlite3* handle)
{
    Register(handle, "round", 1, Round_Function);
    Register(handle, "round", 2, Round_Function);
    Register(handle, "hour", 1, Time_Part<3600, 24>);
    Register(handle, "minute", 1, Time_Part<60, 60>);
    Register(handle, "second", 1, Time_Part<1, 60>);
    Register(handle, "timevalue", 1, Time_Value);
    Register(handle, "format", 2, Format_Function);
}
