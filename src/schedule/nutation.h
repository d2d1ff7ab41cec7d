#pragma once
// The nodding of the earth's axis under the moon's and the sun's pull: it moves the
// equinox along the ecliptic by up to 17 seconds of arc (about a second of time in the
// equation of time) and tilts the equator by up to 9.

struct TNutation
{
    double Longitude = 0;  // degrees: the nutation in longitude
    double Obliquity = 0;  // degrees added to the mean obliquity of the ecliptic
};

// `centuries`: Julian centuries of terrestrial time from J2000.0.
TNutation Nutation_At(double centuries);
