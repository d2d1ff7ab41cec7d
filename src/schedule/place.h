#pragma once
// The school's place on earth and the way its prayer times are reckoned. The clock
// computes its own prayer times; the program needs them only to show when a
// prayer-relative alarm will ring, so a folder without a place simply shows such
// alarms as relative.

#include <QString>
#include <QStringList>

#include <optional>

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

// Method numbers the library fills in, and the name of each (English, as the library
// documents them; the Arabic below is ours).
constexpr int First_Method = 1;
constexpr int Last_Method = 11;
QString Method_Name(int method, bool arabic);

// The operator's refusal for a place that cannot be stored, in the language asked
// for; nothing when every value is in its range.
std::optional<QString> Place_Refusal(const TPlace& place, bool arabic);

// "21.4225 39.8262 UTC+3 DST off, method 6 (Umm Al-Qurra, Saudi Arabia), Asr Shafii"
QString Place_Text(const TPlace& place, bool arabic);
