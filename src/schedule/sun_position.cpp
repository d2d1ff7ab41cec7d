#include "schedule/sun_position.h"

#include "schedule/nutation.h"
#include "schedule/vsop87_earth.h"

#include <cmath>
#include <iterator>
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

double Tan_Deg(double degrees)
{
    return std::tan(degrees * Radians_Per_Degree);
}

// The epoch J2000.0 and the days of a Julian century, the time unit of the series.
constexpr double J2000 = 2451545.0;
constexpr double Days_Per_Century = 36525.0;
constexpr double Seconds_Per_Day = 86400.0;

// The mean obliquity of the ecliptic, degrees, by J. Laskar's polynomial (Meeus,
// "Astronomical Algorithms", 22.3), in units of 10000 Julian years from J2000.0.
double Mean_Obliquity(double u)
{
    constexpr double Arcseconds[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                     -39.05,    7.12,     27.87, 5.79,    2.45};
    double sum = 0;
    for (auto c = std::rbegin(Arcseconds); c != std::rend(Arcseconds); ++c)
        sum = sum * u + *c;
    return sum / 3600;
}

// How far the earth's centre is from a point on its surface, seen from the sun at one
// astronomical unit: 8.794 seconds of arc.
double Horizontal_Parallax(double distance)
{
    return 8.794 / 3600 / distance;
}

// The altitude the sun's centre has from the earth's centre when an observer on the
// ground sees it at `altitude`. The observer stands 6400 km off that centre, up towards
// his own zenith, and so sees the sun lower by the parallax times the cosine of the
// altitude: about 0.0024 degree at the horizon, which moves a sunrise by half a second,
// more away from the equator. What the clock has to follow is the sun the congregation
// sees, while the declination and hour angle here are reckoned from the earth's centre,
// so the altitude they are solved for has to be the geocentric one.
double Geocentric_Altitude(double altitude, double distance)
{
    return altitude + Horizontal_Parallax(distance) * Cos_Deg(altitude);
}
}  // namespace

// The polynomials of F. Espenak and J. Meeus (NASA's "Five Millennium Canon of Solar
// Eclipses", 2006) for the years a clock is used in. Since 2017 the observed value has
// stayed near 69 s while their 2005-2050 curve runs some 5 to 8 s above it; a second of
// terrestrial time moves the sun by 0.04 second of arc, 0.003 second of time, so that
// leaves a sunrise off by less than 0.03 s.
double Delta_T_Seconds(double year)
{
    if (year < 1900 || year >= 2150) {
        const double u = (year - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718));
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (year < 2050) {
        const double t = year - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

TSun_Position Sun_Position_At(double julian_day)
{
    const double days = julian_day - J2000;
    const double ephemeris_day = julian_day + Delta_T_Seconds(2000 + days / 365.25) / Seconds_Per_Day;
    const double centuries = (ephemeris_day - J2000) / Days_Per_Century;

    // The sun seen from the earth is the earth seen from the sun, turned half round.
    const TEarth_Heliocentric earth = Earth_Heliocentric_At(centuries / 10);
    const double geometric_longitude = earth.Longitude / Radians_Per_Degree + 180;
    const double latitude = -earth.Latitude / Radians_Per_Degree;

    // The apparent place: the equinox and the equator of the date (nutation), and the
    // 20.5 seconds of arc the sun lags behind while its light travels (aberration).
    const TNutation nutation = Nutation_At(centuries);
    const double obliquity = Mean_Obliquity(centuries / 100) + nutation.Obliquity;
    const double aberration = -20.4898 / 3600 / earth.Radius;
    const double longitude = geometric_longitude + nutation.Longitude + aberration;

    const double right_ascension =
        std::atan2(Sin_Deg(longitude) * Cos_Deg(obliquity) - Tan_Deg(latitude) * Sin_Deg(obliquity),
                   Cos_Deg(longitude)) / Radians_Per_Degree;
    TSun_Position sun;
    sun.Declination = std::asin(Sin_Deg(latitude) * Cos_Deg(obliquity)
                                + Cos_Deg(latitude) * Sin_Deg(obliquity) * Sin_Deg(longitude))
        / Radians_Per_Degree;
    sun.Distance = earth.Radius;

    // The equation of time: the right ascension of the fictitious mean sun less that of
    // the true sun. The mean sun is the one the sidereal time of universal time is built
    // on (Meeus 12.4 without its whole turns a day), and the nutation in longitude seen
    // along the equator turns mean into apparent sidereal time; so the sun's hour angle
    // at Greenwich is exactly 15 degrees an hour from 12 UT plus this.
    const double universal_centuries = days / Days_Per_Century;
    const double mean_sun = 280.46061837 + 0.98564736629 * days
        + universal_centuries * universal_centuries * (0.000387933 - universal_centuries / 38710000);
    const double equation = mean_sun + nutation.Longitude * Cos_Deg(obliquity) - right_ascension;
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
// Each pass takes the sun where the last one put the event; the error shrinks a
// hundredfold or more a pass, so a handful bring it under a millisecond. Near the
// latitude where the sun just reaches an angle it converges more slowly, hence the cap
// rather than a fixed count.
constexpr int Max_Passes = 12;
constexpr double Settled_Minutes = 1e-5;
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
    if (Transit_)
        return *Transit_;
    double minutes = 720;
    for (int pass = 0; pass < Max_Passes; ++pass) {
        const double next = Meridian_With(Sun_At(minutes));
        const bool settled = std::abs(next - minutes) < Settled_Minutes;
        minutes = next;
        if (settled)
            break;
    }
    Transit_ = minutes;
    return minutes;
}

template <class THour_Angle>
std::optional<double> TSun_Day::Iterate(int side, THour_Angle hour_angle) const
{
    double minutes = Transit();
    for (int pass = 0; pass < Max_Passes; ++pass) {
        const TSun_Position sun = Sun_At(minutes);
        const std::optional<double> angle = hour_angle(sun);
        if (!angle)
            return std::nullopt;
        const double next = Meridian_With(sun) + side * 4 * *angle;
        const bool settled = std::abs(next - minutes) < Settled_Minutes;
        minutes = next;
        if (settled)
            break;
    }
    return minutes;
}

std::optional<double> TSun_Day::Crossing(int side, double altitude) const
{
    return Iterate(side, [&](const TSun_Position& sun) {
        return Hour_Angle_At_Altitude(Geocentric_Altitude(altitude, sun.Distance), Latitude_, sun.Declination);
    });
}

std::optional<double> TSun_Day::Shadow_Time(double shadow_lengths) const
{
    // Asr begins when the shadow is the stick's length(s) longer than at noon: the noon
    // shadow is the one cast at the transit, with the sun's declination of that moment,
    // and only then is the sun followed through the afternoon to that altitude. The
    // shadow of a unit stick is tan of the sun's distance from the zenith, as the stick's
    // foot sees it (the parallax lowers the sun there too).
    const TSun_Position noon = Sun_At(Transit());
    const double noon_altitude = 90 - std::abs(Latitude_ - noon.Declination);
    const double zenith = 90 - (noon_altitude - Horizontal_Parallax(noon.Distance) * Cos_Deg(noon_altitude));
    if (zenith >= 90)
        return std::nullopt;
    const double altitude = std::atan(1 / (shadow_lengths + Tan_Deg(zenith))) / Radians_Per_Degree;
    return Crossing(+1, altitude);
}
