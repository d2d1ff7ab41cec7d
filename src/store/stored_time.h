#pragma once
// Stored times of day (run_time, lesson_finish_time). The program writes them as
// "HH:MM:SS", but a database touched by another tool may hold "7:05:00", a date in front
// of the time ("1899-12-30 07:31:00", as Access-era tools write a bare time) or a number
// of days whose fraction is the time. Every reader — the SQL functions of the list and
// the checks, the schedule image, the missing-file report, the editor — goes through the
// rule here, so that one stored value is the same time everywhere.

#include <QStringView>
#include <QTime>
#include <QVariant>

#include <optional>
#include <string_view>

// Seconds that a time text holds: the first "H:MM" or "HH:MM", with ":SS" when present,
// after anything that is not part of it (a date). Parts are taken as written, so
// "7:75" gives 8 h 15 min and "25:00" more than a day; readers of a time of day take
// the sum modulo one day, as the SQL Hour and Minute do. Nothing when the text holds no
// hour and minute.
std::optional<int> Time_Text_Seconds(std::string_view utf8);
std::optional<int> Time_Text_Seconds(QStringView text);
// Seconds after midnight of a number of days: its fraction, to the nearest second.
int Day_Fraction_Seconds(double days);

// The time a stored value holds; nothing for NULL and for text that holds no time.
std::optional<QTime> Read_Stored_Time(const QVariant& value);
// The same, as seconds after midnight (0 .. 86399), for a value read straight from a
// statement: its SQLite type (SQLITE_TEXT ...), its bytes when text or blob, its number
// otherwise.
std::optional<int> Stored_Time_Seconds(int sqlite_type, std::string_view bytes, double number);
