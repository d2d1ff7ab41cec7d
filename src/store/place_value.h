#pragma once
// The school's place as the store keeps it (settings group Place_Group), and the checks
// a place passes before it is stored. What is reckoned from it lives in src/schedule.

#include "store/alarm.h"
#include "store/store_result.h"

#include <QString>

#include <array>

enum class TAsr_School { Shafii = 1, Hanafi = 2 };

// Where the sun never sinks to a method's Fajr or Isha angle (high latitudes in summer),
// the part of the night those times are taken from instead.
enum class THigh_Latitude_Rule {
    Angle_Based = 1,      // the angle's sixtieth part of the night (18 degrees: 18/60)
    One_Seventh = 2,      // a seventh of the night
    Middle_Of_Night = 3,  // half of the night
};

struct TPlace
{
    double Latitude = 0;    // degrees, north positive, -90 .. 90
    double Longitude = 0;   // degrees, east positive, -180 .. 180
    double Utc_Offset = 0;  // hours at standard time, -12 .. 14
    bool Daylight_Saving = false;
    // An IANA zone ("Asia/Riyadh"). When set, each date's offset and daylight saving come
    // from the zone and Utc_Offset / Daylight_Saving are not used; empty for a place
    // stored by its offset.
    QString Time_Zone;
    int Method = 5;  // the reckoning method's number as places store it, 1 .. Last_Method
    TAsr_School Asr_School = TAsr_School::Shafii;
    THigh_Latitude_Rule High_Latitude = THigh_Latitude_Rule::Angle_Based;
    // Minutes added to each anchor after reckoning (a mosque aligning with its local
    // authority's timetable), -59 .. 59, in anchor order.
    std::array<int, Prayer_Anchor_Count> Adjust_Minutes{};

    bool operator==(const TPlace&) const = default;
};

// The reckoning methods' numbers; each keeps the meaning it had when places first stored it.
constexpr int First_Method = 1;
constexpr int Last_Method = 11;
// The most minutes an anchor may be moved either way: more would be another prayer time.
constexpr int Adjust_Limit = 59;

// Whether `name` is one of the IANA zones this computer knows (as the Location dialog
// lists them).
bool Is_Known_Time_Zone(const QString& name);

// The operator's refusal for a place that cannot be stored, in the language asked
// for; no text when every value is in its range.
TNotice Place_Refusal(const TPlace& place, bool arabic);

