#pragma once
// Where the sun stands, from the earth's orbit (the VSOP87 series of vsop87_earth.h) with
// nutation, aberration and the earth's rotation in universal time: good to about a second
// of arc, a small fraction of a second of time for a sunrise or a noon, between 1900 and
// 2100. All angles in degrees.

#include <optional>

struct TSun_Position
{
    double Declination = 0;       // degrees north of the true equator of the date
    double Equation_Of_Time = 0;  // minutes the sundial is ahead of mean solar time (UT)
    double Distance = 1;          // astronomical units from the earth's centre
};

// Terrestrial time less universal time, seconds, at a (decimal) year: the earth's rotation
// is irregular and the series run on the former, the clock on the latter.
double Delta_T_Seconds(double year);

// The sun, apparent (as seen from the earth's centre), at a Julian day of universal time.
TSun_Position Sun_Position_At(double julian_day);

// The hour angle (degrees, 0 .. 180) at which the sun's centre stands at `altitude` for an
// observer at `latitude`, the sun being at `declination`; nothing when the sun never
// reaches that altitude on such a day (it stays above or below it) or at a pole, where
// the sun's altitude does not depend on the hour.
std::optional<double> Hour_Angle_At_Altitude(double altitude, double latitude, double declination);

// The sun's events of one local date at one place, in minutes from the local midnight
// (an event past midnight comes out above 1440). Each event is reckoned with the sun as
// it stands at that event, found by passes from noon until it stays put: the declination
// moves by up to 0.4 degree and the equation of time by half a minute a day, and one noon
// value would put a sunrise or a high-latitude Isha off by more than a minute. Altitudes
// are those an observer on the ground sees (topocentric), not from the earth's centre.
class TSun_Day
{
public:
    TSun_Day(double latitude, double longitude, double utc_offset_hours, double julian_day_of_date);

    // The sun's passage over the meridian nearest to the local noon.
    double Transit() const;
    // When the sun's centre is at `altitude` before the transit (side -1) or after it
    // (side +1); nothing when it never is that day.
    std::optional<double> Crossing(int side, double altitude) const;
    // The afternoon time when a stick's shadow is `shadow_lengths` of the stick longer
    // than at noon; nothing when the sun never sinks that low (or never rises).
    std::optional<double> Shadow_Time(double shadow_lengths) const;

    double Latitude() const { return Latitude_; }

private:
    TSun_Position Sun_At(double minutes) const;
    double Meridian_With(const TSun_Position& sun) const;
    template <class THour_Angle>
    std::optional<double> Iterate(int side, THour_Angle hour_angle) const;

    double Latitude_;
    double Longitude_;
    double Offset_Minutes_;
    double Midnight_Julian_Day_;  // the local midnight starting the date, as a UT Julian day
    double Day_Shift_Minutes_;    // whole days that bring the meridian passage nearest to local noon
    // Every event is sought from the transit: found once, on first asking, since each
    // pass costs a full evaluation of the series.
    mutable std::optional<double> Transit_;
};
