#include "schedule/sun_position.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double Radians_Per_Degree = std::numbers::pi / 180;

double Sin_Deg(double degrees)
{
    return std::sin(degrees * Radians_Per_Degree);
}

double Cos_Deg(double degrees)
{
    return std::cos(degrees * Radians_Per_Degree);
}

// The epoch J2000.0 and the days of a Julian century, the time unit of the series below.
constexpr double J2000 = 2451545.0;
constexpr double Days_Per_Century = 36525.0;
}  // namespace

TSun_Position Sun_Position_At(double julian_day)
{
    const double t = (julian_day - J2000) / Days_Per_Century;
    // The mean sun, and how far the true sun runs ahead of it on the eccentric orbit.
    const double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double centre = Sin_Deg(mean_anomaly) * (1.914602 - t * (0.004817 + 0.000014 * t))
        + Sin_Deg(2 * mean_anomaly) * (0.019993 - 0.000101 * t) + Sin_Deg(3 * mean_anomaly) * 0.000289;
    const double true_longitude = mean_longitude + centre;
    // Apparent longitude: aberration and the main term of nutation (the moon's node).
    const double node = 125.04 - 1934.136 * t;
    const double apparent_longitude = true_longitude - 0.00569 - 0.00478 * Sin_Deg(node);
    const double mean_obliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = mean_obliquity + 0.00256 * Cos_Deg(node);

    TSun_Position sun;
    sun.Declination = std::asin(Sin_Deg(obliquity) * Sin_Deg(apparent_longitude)) / Radians_Per_Degree;
    // The equation of time: the mean sun's longitude, less the aberration, less the true
    // sun's right ascension, with the nutation in longitude seen along the equator. From
    // the right ascension itself it comes out a few seconds closer than the usual short
    // series in the mean longitude and anomaly.
    const double right_ascension = std::atan2(Cos_Deg(obliquity) * Sin_Deg(apparent_longitude),
                                              Cos_Deg(apparent_longitude)) / Radians_Per_Degree;
    const double nutation_in_longitude = -0.00478 * Sin_Deg(node);
    const double equation = mean_longitude - 0.0057183 - right_ascension + nutation_in_longitude * Cos_Deg(obliquity);
    // Degrees of hour angle to minutes of time: 4 minutes a degree.
    sun.Equation_Of_Time = 4 * std::remainder(equation, 360.0);
    return sun;
}

std::optional<double> Hour_Angle_At_Altitude(double altitude, double latitude, double declination)
{
    const double denominator = Cos_Deg(latitude) * Cos_Deg(declination);
    if (std::abs(denominator) < 1e-9)
        return std::nullopt;
    const double cosine = (Sin_Deg(altitude) - Sin_Deg(latitude) * Sin_Deg(declination)) / denominator;
    if (!(cosine >= -1 && cosine <= 1))
        return std::nullopt;
    return std::acos(cosine) / Radians_Per_Degree;
}

namespace {
constexpr double Minutes_Per_Day = 1440;
// Three passes bring an event within a fraction of a second of where the sun's own
// motion puts it.
constexpr int Passes = 3;
}  // namespace

TSun_Day::TSun_Day(double latitude, double longitude, double utc_offset_hours, double julian_day_of_date)
    : Latitude_(latitude),
      Longitude_(longitude),
      Offset_Minutes_(utc_offset_hours * 60),
      Midnight_Julian_Day_(julian_day_of_date - 0.5 - utc_offset_hours / 24),
      // A zone far from its meridian (a day line crossing) would otherwise find the
      // passage of the day before or after.
      Day_Shift_Minutes_(Minutes_Per_Day * std::round((4 * longitude - utc_offset_hours * 60) / Minutes_Per_Day))
{
}

TSun_Position TSun_Day::Sun_At(double minutes) const
{
    return Sun_Position_At(Midnight_Julian_Day_ + minutes / Minutes_Per_Day);
}

// Local noon moved by the place's distance from its zone's meridian (4 minutes a degree)
// and by the equation of time.
double TSun_Day::Meridian_With(const TSun_Position& sun) const
{
    return 720 - 4 * Longitude_ + Offset_Minutes_ - sun.Equation_Of_Time + Day_Shift_Minutes_;
}

double TSun_Day::Transit() const
{
    double minutes = 720;
    for (int pass = 0; pass < Passes; ++pass)
        minutes = Meridian_With(Sun_At(minutes));
    return minutes;
}

template <class THour_Angle>
std::optional<double> TSun_Day::Iterate(int side, THour_Angle hour_angle) const
{
    double minutes = Transit();
    for (int pass = 0; pass < Passes; ++pass) {
        const TSun_Position sun = Sun_At(minutes);
        const std::optional<double> angle = hour_angle(sun.Declination);
        if (!angle)
            return std::nullopt;
        minutes = Meridian_With(sun) + side * 4 * *angle;
    }
    return minutes;
}

std::optional<double> TSun_Day::Crossing(int side, double altitude) const
{
    return Iterate(side, [&](double declination) { return Hour_Angle_At_Altitude(altitude, Latitude_, declination); });
}

std::optional<double> TSun_Day::Shadow_Time(double shadow_lengths) const
{
    return Iterate(+1, [&](double declination) -> std::optional<double> {
        // The noon shadow of a unit stick is tan of the sun's distance from the zenith.
        const double zenith = std::abs(Latitude_ - declination);
        if (zenith >= 90)
            return std::nullopt;
        const double altitude = std::atan(1 / (shadow_lengths + std::tan(zenith * Radians_Per_Degree)));
        return Hour_Angle_At_Altitude(altitude / Radians_Per_Degree, Latitude_, declination);
    });
}
