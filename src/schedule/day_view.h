#pragma once
// What the clock will do on one day: the records of that weekday's section of the
// compiled image, read back field by field, with prayer-relative times resolved for the
// school's place when it has one, in time order, and the rings of one table that would
// sound together or drive one output at once marked as conflicts. Read from the image
// rather than from the tables so that it shows what the clock receives.

#include "schedule/prayer_times.h"

#include "store/programming_run.h"
#include "store/ring_labels.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// A time of the clock's record: fixed, or an offset in minutes from a prayer anchor.
struct TRing_Time
{
    bool Relative = false;
    int Anchor = 0;          // 0 Fajr .. 5 Isha, when relative
    int Offset_Minutes = 0;  // signed, when relative
    int Fixed_Seconds = 0;   // seconds of the day, when fixed
    // The clock time: the fixed time, or the anchor's time of the place plus the offset
    // (approximate, since the clock reckons its own prayer times); nothing without a place.
    std::optional<int> Seconds;
};

struct TRing
{
    int Table_Order = 0;  // the table's sort_id, as the record carries it
    int File_Number = 0;
    TRing_Time Start;
    int Duration_Seconds = 0;  // as the record carries it
    int Alarm_Type = 0;        // 0 .. 3
    int Control_Port = 0;      // for types 2 and 3
    std::uint8_t Outputs = 0;  // bit k set: output k+1 is used
    bool Is_Lesson = false;
    bool Has_Priority = false;
    bool Is_Display_Off = false;
    TRing_Time Lesson_End;  // when a lesson
    // From the store, by file number and table order.
    QString Description;
    QString Task_Name;
    QString Table_Name;
    int Sound_Seconds = 0;
    // Filled by Build_Day_View.
    std::optional<int> End_Seconds;
    bool Conflict = false;

    bool Plays_Sound() const { return Alarm_Type != 1; }
};

// Saturday 0 .. Friday 6, as the image's sections are ordered.
int Image_Day_Index(QDate date);

// One 12-byte record of the image.
TRing Decode_Record(const std::uint8_t* record);

// The records of one day section, in image order. Sections lie back to back, so the
// counts of the days before give where it starts; a section the image is too short
// for yields the records it has.
std::vector<TRing> Decode_Day_Section(const TByte_Buffer& image, const AlarmsInDay& counts, int day_index);

// Labels, resolved times (with `prayers` when the place is set), end times, the order
// (table, then clock time; unresolved relative rings after the fixed ones, by anchor and
// offset, as the list shows them) and the conflicts within each table.
void Build_Day_View(std::vector<TRing>& rings, const TRing_Labels& labels, const std::optional<TPrayer_Times>& prayers);
// One ring's part of it: labels, resolved times and end, without the order and the
// conflicts, which need the day's other rings.
void Label_Ring(TRing& ring, const TRing_Labels& labels, const std::optional<TPrayer_Times>& prayers);

// "07:30:00", or "Dhuhr -12" as the list writes a relative time when it is unresolved.
QString Ring_Time_Text(const TRing_Time& time, bool arabic);
// A prayer-relative start resolved with the place's times: approximate, since the clock
// reckons its own prayer times. Shown with "~" before it.
bool Is_Approximate(const TRing& ring);
// The start as the day view shows it: Ring_Time_Text, "~" before an approximate one.
QString Ring_Start_Text(const TRing& ring, bool arabic);
// The end as a clock time; empty while the start is unresolved.
QString Ring_End_Text(const TRing& ring);
// "HH:MM:SS" of a number of seconds under a day.
QString Seconds_Text(int seconds);
// The alarm type as the list names it: "Sound", "Control", "Control => Sound", …
QString Alarm_Type_Text(int type, bool arabic);
// "08:45:00, priority" for a lesson ring; empty for any other.
QString Lesson_Text(const TRing& ring, bool arabic);
// "1,2": the outputs used, in the order of their numbers.
QString Outputs_Text(std::uint8_t outputs);
