#pragma once
// Where the sun stands, by the low-precision formulas of the astronomical almanacs (the
// same ones behind the common solar calculators): good to about 0.01 degree and a few
// seconds of time between 1950 and 2050, which is well within the minute a clock rings
// on. All angles in degrees.

#include <optional>

struct TSun_Position
{
    double Declination = 0;     // degrees north of the celestial equator
    double Equation_Of_Time = 0;  // minutes the sundial is ahead of mean solar time
};

// The sun at a Julian day (UT; the half-minute of difference to terrestrial time moves the
// sun by less than a second of time).
TSun_Position Sun_Position_At(double julian_day);

// The hour angle (degrees, 0 .. 180) at which the sun's centre stands at `altitude` for an
// observer at `latitude`, the sun being at `declination`; nothing when the sun never
// reaches that altitude on such a day (it stays above or below it) or at a pole, where
// the sun's altitude does not depend on the hour.
std::optional<double> Hour_Angle_At_Altitude(double altitude, double latitude, double declination);

// The sun's events of one local date at one place, in minutes from the local midnight
// (an event past midnight comes out above 1440). Each event is reckoned with the sun as
// it stands at that event, found by a few passes from noon: the declination moves by up to
// 0.4 degree and the equation of time by half a minute a day, and one noon value would put
// a sunrise or a high-latitude Isha off by more than a minute.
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
};
