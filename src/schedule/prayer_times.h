#pragma once
// The six prayer times of a place on a date, from the prayer-time library: the anchors
// a relative alarm is counted from (Fajr, Shuruq, Dhuhr, Asr, Maghrib, Isha).

#include "schedule/place.h"

#include <QDate>
#include <QTime>

#include <array>

constexpr int Prayer_Count = Prayer_Anchor_Count;

struct TPrayer_Times
{
    // Seconds of the day of each anchor, in the anchor order of a relative time.
    std::array<int, Prayer_Count> Seconds{};
    // The library could not reckon this time by the sun's position (high latitude in
    // summer) and took it from its extreme-latitude rule instead.
    std::array<bool, Prayer_Count> Extreme{};
    // False only when not even the extreme-latitude rule gave a time of day; the times
    // are then not to be used.
    bool Valid = false;

    bool Any_Extreme() const;
    QTime Time(int anchor) const { return QTime(0, 0).addSecs(Seconds[anchor]); }
};

TPrayer_Times Prayer_Times_For(const TPlace& place, QDate date);

// The anchor's name as the list shows it: "Fajr" .. "Isha", or the Arabic.
QString Prayer_Name(int anchor, bool arabic);
