#pragma once
// The school's place as the store keeps it (settings group Place_Group), and the checks
// a place passes before it is stored. What is reckoned from it lives in src/schedule.

#include "store/store_result.h"

enum class TAsr_School { Shafii = 1, Hanafi = 2 };

struct TPlace
{
    double Latitude = 0;    // degrees, north positive, -90 .. 90
    double Longitude = 0;   // degrees, east positive, -180 .. 180
    double Utc_Offset = 0;  // hours at standard time, -12 .. 14
    bool Daylight_Saving = false;
    int Method = 5;  // the prayer-time library's method number, 1 .. Method_Count
    TAsr_School Asr_School = TAsr_School::Shafii;

    bool operator==(const TPlace&) const = default;
};

// Method numbers the prayer-time library fills in.
constexpr int First_Method = 1;
constexpr int Last_Method = 11;

// The operator's refusal for a place that cannot be stored, in the language asked
// for; no text when every value is in its range.
TNotice Place_Refusal(const TPlace& place, bool arabic);

