#include "schedule/prayer_times.h"

#include "core/texts.h"
#include "schedule/sun_position.h"

#include <cmath>
#include <optional>

namespace {
struct TMethod
{
    double Fajr_Angle;  // degrees of the sun below the horizon
    double Isha_Angle;  // likewise, when Isha is reckoned by an angle
    int Isha_After_Maghrib_Minutes;  // otherwise Isha is this long after Maghrib
    int Dhuhr_Minutes;    // the method's own minutes added to Dhuhr
    int Maghrib_Minutes;  // and to Maghrib
};

// By the method's number, 1 .. 11. Places have stored these numbers for years, so each
// keeps exactly the angles and intervals it has always stood for; the Asr school is not
// part of a method but the place's own choice.
constexpr TMethod Methods[] = {
    {20, 18, 0, 0, 0},    // 1 Egyptian General Authority of Survey
    {18, 18, 0, 0, 0},    // 2 Karachi (Shafi'i)
    {18, 18, 0, 0, 0},    // 3 Karachi (Hanafi)
    {15, 15, 0, 0, 0},    // 4 Islamic Society of North America
    {18, 17, 0, 0, 0},    // 5 Muslim World League
    {18, 0, 90, 0, 0},    // 6 Umm al-Qura
    {19.5, 0, 90, 0, 0},  // 7 fixed Isha interval
    {19.5, 17.5, 0, 0, 0},  // 8 Egyptian (Egypt)
    {18, 0, 120, 0, 0},   // 9 Umm al-Qura in Ramadan
    {18, 18, 0, 0, 0},    // 10 Moonsighting Committee
    {19, 17, 0, 5, 5},    // 11 Morocco
};
static_assert(std::size(Methods) == Last_Method - First_Method + 1);

// The sun's centre when its upper edge touches the horizon: 16' of the sun's half width
// and 34' of standard refraction.
constexpr double Horizon_Altitude = -0.833;
// Where the sun does not rise or set, Shuruq and Maghrib are taken at this latitude.
constexpr double Nearest_Usual_Latitude = 48.5;

// Sunrise and sunset of a place, and the night that follows.
struct TSun_Edges
{
    double Sunrise = 0;
    double Sunset = 0;
    double Night = 0;  // sunset to the next sunrise, minutes
};

// The night runs to the next day's sunrise; where that day has none (the first day of
// the midnight sun) the same sunrise a day later stands in for it.
std::optional<TSun_Edges> Sun_Edges(const TSun_Day& day, const TSun_Day& next_day)
{
    const std::optional<double> rise = day.Crossing(-1, Horizon_Altitude);
    const std::optional<double> set = day.Crossing(+1, Horizon_Altitude);
    if (!rise || !set)
        return std::nullopt;
    const double next_rise = next_day.Crossing(-1, Horizon_Altitude).value_or(*rise) + 1440;
    return TSun_Edges{*rise, *set, next_rise - *set};
}

// The part of the night the high-latitude rule counts Fajr before sunrise, or Isha after
// sunset, when the sun never sinks to the angle.
double Night_Portion(THigh_Latitude_Rule rule, double angle, double night)
{
    switch (rule) {
    case THigh_Latitude_Rule::One_Seventh:
        return night / 7;
    case THigh_Latitude_Rule::Middle_Of_Night:
        return night / 2;
    case THigh_Latitude_Rule::Angle_Based:
        break;
    }
    return night * angle / 60;
}

double Wrapped_Seconds(double seconds)
{
    return std::fmod(std::fmod(seconds, 86400.0) + 86400.0, 86400.0);
}

// Minutes from the local midnight of each anchor, and which came from a rule.
struct TReckoning
{
    std::array<double, Prayer_Count> Minutes{};
    std::array<bool, Prayer_Count> Extreme{};
};

TReckoning Reckon(const TPlace& place, double utc_offset, QDate date)
{
    const TMethod& method = Methods[place.Method - First_Method];
    const auto day_at = [&](double latitude, qint64 days) {
        return TSun_Day(latitude, place.Longitude, utc_offset, double(date.toJulianDay() + days));
    };
    const TSun_Day day = day_at(place.Latitude, 0);
    const double shadow = place.Asr_School == TAsr_School::Hanafi ? 2 : 1;
    const double usual_latitude = std::copysign(Nearest_Usual_Latitude, place.Latitude);

    TReckoning r;
    r.Minutes[Dhuhr] = day.Transit() + method.Dhuhr_Minutes;
    std::optional<double> asr = day.Shadow_Time(shadow);
    if (!asr) {
        asr = day_at(usual_latitude, 0).Shadow_Time(shadow).value_or(r.Minutes[Dhuhr]);
        r.Extreme[Asr] = true;
    }
    r.Minutes[Asr] = *asr;

    std::optional<TSun_Edges> edges = Sun_Edges(day, day_at(place.Latitude, 1));
    // Without a sunrise and a sunset there is no night to take a part of either: the
    // whole evening and morning come from the usual latitude.
    const bool usual = !edges;
    if (usual) {
        edges = Sun_Edges(day_at(usual_latitude, 0), day_at(usual_latitude, 1));
        r.Extreme[Shuruq] = r.Extreme[Maghrib] = true;
    }
    r.Minutes[Shuruq] = edges->Sunrise;
    r.Minutes[Maghrib] = edges->Sunset + method.Maghrib_Minutes;

    const std::optional<double> fajr = usual ? std::nullopt : day.Crossing(-1, -method.Fajr_Angle);
    r.Minutes[Fajr] = fajr.value_or(edges->Sunrise - Night_Portion(place.High_Latitude, method.Fajr_Angle, edges->Night));
    r.Extreme[Fajr] = !fajr;

    if (method.Isha_After_Maghrib_Minutes) {
        r.Minutes[Isha] = r.Minutes[Maghrib] + method.Isha_After_Maghrib_Minutes;
        r.Extreme[Isha] = r.Extreme[Maghrib];
    } else {
        const std::optional<double> isha = usual ? std::nullopt : day.Crossing(+1, -method.Isha_Angle);
        r.Minutes[Isha] = isha.value_or(edges->Sunset + Night_Portion(place.High_Latitude, method.Isha_Angle, edges->Night));
        r.Extreme[Isha] = !isha;
    }
    return r;
}

// Whole minutes, as the clock rings on whole minutes. Dhuhr and Maghrib begin with the
// sun's passage and its setting, so a prayer called on the minute before would be called
// too early: those round up. An Isha counted from Maghrib follows it, so that it stays
// the method's interval after the Maghrib shown.
double Rounded_Seconds(int anchor, double seconds, bool isha_after_maghrib)
{
    const bool never_early = anchor == Dhuhr || anchor == Maghrib || (anchor == Isha && isha_after_maghrib);
    return (never_early ? std::ceil(seconds / 60) : std::round(seconds / 60)) * 60;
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

bool Is_Reckoned_Date(QDate date)
{
    return date.isValid() && date.year() >= First_Reckoned_Year && date.year() <= Last_Reckoned_Year;
}

QString Unreckoned_Date_Text(bool arabic)
{
    return Lang_Text(arabic, u"أوقات الصلاة تُحسب للسنوات من %1 إلى %2 فقط", u"Prayer times are reckoned only for the years %1 to %2")
        .arg(First_Reckoned_Year)
        .arg(Last_Reckoned_Year);
}

TPrayer_Times Prayer_Times_For(const TPlace& place, QDate date)
{
    if (!Is_Reckoned_Date(date) || Place_Refusal(place, false).Tells())
        return {};
    const std::optional<double> offset = Utc_Offset_Hours_On(place, date);
    if (!offset)
        return {};
    const TReckoning reckoning = Reckon(place, *offset, date);
    const bool isha_after_maghrib = Methods[place.Method - First_Method].Isha_After_Maghrib_Minutes != 0;
    TPrayer_Times times;
    times.Valid = true;
    times.Extreme = reckoning.Extreme;
    for (int i = 0; i < Prayer_Count; ++i) {
        const double exact = reckoning.Minutes[i] * 60;
        times.Exact_Seconds[i] = Wrapped_Seconds(exact);
        const double seconds = Rounded_Seconds(i, exact, isha_after_maghrib) + place.Adjust_Minutes[i] * 60;
        times.Seconds[i] = int(Wrapped_Seconds(seconds));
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
