#include "schedule/prayer_times.h"

#include "core/texts.h"

#include <itl/prayer.h>

namespace {
// The library's extreme-latitude rules, tried in turn until every time is a time of
// day: the first keeps the times it can reckon and takes only an invalid Fajr or Isha
// from the nearest day where they exist; the second, for a day where even sunrise or
// sunset is missing, takes every time from that nearest good day; the last, near the
// poles where no good day is near, takes every time at the latitude of 48.5 degrees.
constexpr int Extreme_Rules[] = {5, 4, 1};

// The library marks a time it could not reckon as 99:99. A time rounded past midnight
// (an Isha at 23:59:40 far north) comes as hour 24 and is the next day's 00:00.
bool Is_Time_Of_Day(const Prayer& prayer)
{
    return prayer.hour >= 0 && prayer.hour <= 24 && prayer.minute >= 0 && prayer.minute <= 59
        && prayer.second >= 0 && prayer.second <= 59;
}

TPrayer_Times Compute(const TPlace& place, double utc_offset, QDate date, int extreme_rule)
{
    Location location{};
    location.degreeLat = place.Latitude;
    location.degreeLong = place.Longitude;
    location.gmtDiff = utc_offset;
    location.dst = 0;
    location.seaLevel = 0;
    location.pressure = 1010;
    location.temperature = 10;
    Method method{};
    getMethod(place.Method, &method);
    method.mathhab = int(place.Asr_School);
    method.extreme = extreme_rule;
    // Whole minutes, as the clock rings on whole minutes.
    method.round = 1;
    const Date day{date.day(), date.month(), date.year()};
    Prayer prayers[Prayer_Count]{};
    getPrayerTimes(&location, &method, &day, prayers);

    TPrayer_Times times;
    times.Valid = true;
    for (int i = 0; i < Prayer_Count; ++i) {
        if (!Is_Time_Of_Day(prayers[i])) {
            times.Valid = false;
            continue;
        }
        const int seconds = prayers[i].hour * 3600 + prayers[i].minute * 60 + prayers[i].second
            + place.Adjust_Minutes[i] * 60;
        times.Seconds[i] = (seconds % 86400 + 86400) % 86400;
        times.Extreme[i] = prayers[i].isExtreme != 0 || extreme_rule != Extreme_Rules[0];
    }
    return times;
}
}  // namespace

bool TPrayer_Times::Any_Extreme() const
{
    for (bool extreme : Extreme) {
        if (extreme)
            return true;
    }
    return false;
}

TPrayer_Times Prayer_Times_For(const TPlace& place, QDate date)
{
    if (!date.isValid() || Place_Refusal(place, false).Tells())
        return {};
    const std::optional<double> offset = Utc_Offset_Hours_On(place, date);
    if (!offset)
        return {};
    TPrayer_Times times;
    for (int rule : Extreme_Rules) {
        times = Compute(place, *offset, date, rule);
        if (times.Valid)
            break;
    }
    return times;
}

QString Prayer_Name(int anchor, bool arabic)
{
    static const char16_t* const Arabic[Prayer_Count] = {u"وقت الفجر", u"وقت شروق الشمس", u"وقت الظهر",
                                                         u"وقت العصر", u"وقت المغرب", u"وقت العشاء"};
    static const char* const English[Prayer_Count] = {"Fajr", "Shuruq", "Dhuhr", "Asr", "Maghrib", "Isha"};
    if (anchor < 0 || anchor >= Prayer_Count)
        return {};
    return Lang_Text(arabic, QStringView(Arabic[anchor]), QLatin1String(English[anchor]));
}
