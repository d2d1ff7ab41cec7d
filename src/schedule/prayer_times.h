#pragma once
// The six prayer times of a place on a date, reckoned from the sun's position: the
// anchors a relative alarm is counted from (Fajr, Shuruq, Dhuhr, Asr, Maghrib, Isha).

#include "schedule/place.h"

#include <QDate>
#include <QTime>

#include <array>

constexpr int Prayer_Count = Prayer_Anchor_Count;

struct TPrayer_Times
{
    // Seconds of the day of each anchor, in the anchor order of a relative time: whole
    // minutes, with the place's own minutes added.
    std::array<int, Prayer_Count> Seconds{};
    // The same before rounding and before the place's own minutes (the method's own
    // minutes included), seconds of the day with their fraction.
    std::array<double, Prayer_Count> Exact_Seconds{};
    // The sun does not reach this anchor's position on this day at this latitude (high
    // latitudes in summer, midnight sun, polar night): the time comes from the
    // high-latitude rule and is approximate.
    std::array<bool, Prayer_Count> Extreme{};
    // False when the date, the place or the zone's offset on that date is unusable; the
    // times are then not to be used.
    bool Valid = false;

    bool Any_Extreme() const;
    QTime Time(int anchor) const { return QTime(0, 0).addSecs(Seconds[anchor]); }
};

// Dhuhr is the sun's meridian passage; Shuruq and Maghrib the sun's upper edge on the
// horizon (centre 0.833 degree below it, refraction counted); Fajr and Isha the sun at
// the method's angle below the horizon (or Isha a fixed time after Maghrib); Asr when
// a shadow is one (Shafi'i) or two (Hanafi) lengths longer than at noon. Where the sun
// does not reach an angle the place's high-latitude rule gives the time; where it does
// not rise or set at all, Shuruq and Maghrib (and an unreachable Asr) are those of
// latitude 48.5 degrees on the same side of the equator, and Dhuhr stays the real
// passage.
// Nothing valid outside the years the sun's model is made for.
TPrayer_Times Prayer_Times_For(const TPlace& place, QDate date);

// The years the sun's model (and its table of the earth's rotation) is made for: outside
// them a prayer time would be off by minutes with nothing to show it.
constexpr int First_Reckoned_Year = 1900;
constexpr int Last_Reckoned_Year = 2100;
bool Is_Reckoned_Date(QDate date);
// "Prayer times are reckoned only for the years 1900 to 2100", and the Arabic.
QString Unreckoned_Date_Text(bool arabic);

// The anchor's name as the list shows it: "Fajr" .. "Isha", or the Arabic.
QString Prayer_Name(int anchor, bool arabic);
