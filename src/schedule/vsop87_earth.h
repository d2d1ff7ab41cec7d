#pragma once
// Where the earth stands as seen from the sun's centre, from the planetary theory VSOP87
// (Bretagnon and Francou, 1988) cut down to the terms that matter to a second of arc:
// enough for a sunrise to a small fraction of a second of time.

struct TEarth_Heliocentric
{
    double Longitude = 0;  // radians, 0 .. 2 pi, on the mean ecliptic and equinox of the date
    double Latitude = 0;   // radians above that ecliptic
    double Radius = 0;     // astronomical units from the sun's centre
};

// `millennia`: Julian millennia of terrestrial time from J2000.0.
TEarth_Heliocentric Earth_Heliocentric_At(double millennia);
