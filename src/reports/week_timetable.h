#pragma once
// A table's week as a school posts it on a wall: one column per weekday, Saturday to
// Friday, each day's rings in time order, and the rings that run on all seven days in
// bands across the columns. This is only what goes where and what it says; measuring
// and painting it on pages is src/print's, so the layout is tested without a printer.
//
// Rows line up by time: a row holds, for each day, the ring that starts at the row's
// time on that day, so the same period stands on one line across the week. A band row
// sits where its ring falls in the day.

#include "store/alarm.h"
#include "store/place_value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

struct TTimetable_Source
{
    QString Folder_Name;
    QString Table_Name;
    QVector<TAlarm> Alarms;
    // Added after the sound in the end of types 0 and 3, as the list shows it.
    int Sound_Delay = 0;
    // The folder's place: with a week, prayer-relative rings also show their clock time.
    std::optional<TPlace> Place;
    // Any day of the week to show; its Saturday starts it. Without one the timetable is
    // every week's, and prayer-relative rings stay relative.
    std::optional<QDate> Week;
    QDateTime Printed;
    bool Arabic = false;
};

// What one ring says in its cell (or its band).
struct TTimetable_Cell
{
    int Alarm_Id = 0;
    // "07:30 – 08:15", "Dhuhr −10 – 12:40": start, then the lesson end or the ring's end.
    QString Time;
    // The clock time a prayer-relative ring falls at in the chosen week, "~" before it as
    // the clock reckons its own prayer times; a range where it moves across the week.
    // Empty for fixed rings and without a place and a week.
    QString Resolved;
    QString Name;
    // Letters for lesson, priority and display off (Timetable_Legend explains them).
    QString Marks;
};

struct TTimetable_Row
{
    // A ring that runs on all seven days: Band_Cell spans the columns.
    bool Band = false;
    TTimetable_Cell Band_Cell;
    // Saturday 0 .. Friday 6.
    std::array<std::optional<TTimetable_Cell>, 7> Days;
};

struct TWeek_Timetable
{
    bool Arabic = false;
    QString Title;         // the table's name
    QString Folder_Line;   // "Data folder: ..."
    QString Week_Line;     // "Week: 2026-12-19 – 2026-12-25", or every week
    QString Printed_Line;  // "Printed: 2026-12-18 09:30"
    // Column heads, Saturday first; the date under each when a week was chosen.
    std::array<QString, 7> Day_Names;
    std::array<QString, 7> Day_Dates;
    QVector<TTimetable_Row> Rows;
    QString Legend;
    // Said instead of rows when the table has no ring on any day.
    QString Empty_Text;
};

TWeek_Timetable Build_Week_Timetable(const TTimetable_Source& source);

// The Saturday that starts the week of `day`.
QDate Week_Saturday(QDate day);
// A start or lesson end as printed: "07:30" (seconds only when there are any), or
// "Dhuhr −10" ("Dhuhr" alone for no offset).
QString Timetable_Time_Text(const TAlarm_Time& time, bool arabic);
// The anchor's short name as a timetable prints it.
QString Timetable_Prayer_Name(int anchor, bool arabic);
// "Page 2 of 3".
QString Timetable_Page_Text(int page, int pages, bool arabic);
