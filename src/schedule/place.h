#pragma once
// The school's place on earth and the way its prayer times are reckoned. The clock
// computes its own prayer times; the program needs them only to show when a
// prayer-relative alarm will ring, so a folder without a place simply shows such
// alarms as relative.

#include "store/place_value.h"
#include "store/store_result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The name of each reckoning method by the number places store (English as the methods
// are commonly known; the Arabic is ours).
QString Method_Name(int method, bool arabic);

// "latitude 21.4225, longitude 39.8262, UTC+3, daylight saving off, method 6 (Umm
// Al-Qurra, Saudi Arabia), Asr Shafi'i, high latitudes: ..."; a zone place names its zone
// and the offset in force on `date`, and non-zero adjustments follow ("Fajr +2, Isha -1").
QString Place_Text(const TPlace& place, bool arabic, QDate date);

// "one seventh of the night" and its Arabic.
QString High_Latitude_Name(THigh_Latitude_Rule rule, bool arabic);

// Hours east of UTC in force at the place on `date` (at its midday, so a change of clocks
// in the early morning counts for the whole day): from the zone when the place has one,
// else the stored offset plus an hour of daylight saving. Nothing for a zone this
// computer does not know.
std::optional<double> Utc_Offset_Hours_On(const TPlace& place, QDate date);

// A warning, naming both, when the place's standard offset from UTC (its zone's on `date`,
// or its fixed offset) lies more than two hours from the sun's own time at its longitude
// (longitude / 15 hours, the shorter way round the date line): such places are rare, a
// slip in typing the longitude or in choosing the zone is not, and it moves every prayer
// time by hours. No text when they agree.
TNotice Place_Doubt(const TPlace& place, bool arabic, QDate date);
