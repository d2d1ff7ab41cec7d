#include "schedule/nutation.h"

#include <cmath>
#include <numbers>

// The 1980 IAU theory of nutation (Wahr), its 63 periodic terms of 0.0003 second of arc and
// more, as given in table A4.3 of I. Reda and A. Andreas, "Solar Position Algorithm for
// Solar Radiation Applications" (NREL/TP-560-34302, 2004/2008); the fundamental arguments
// and the largest terms are those of Jean Meeus, "Astronomical Algorithms", chapter 22.

namespace {
struct TNutation_Term
{
    // Multiples of the moon's mean elongation, the sun's and the moon's mean anomaly, the
    // moon's argument of latitude and the longitude of its ascending node.
    signed char D, M, M_Moon, F, Node;
    // Longitude (a + b t) sin, obliquity (c + d t) cos, in units of 0.0001 second of arc.
    double A, B, C, D_Obliquity;
};

constexpr TNutation_Term Terms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
};

double Cubic(double a, double b, double c, double d, double t)
{
    return a + t * (b + t * (c + t * d));
}
}  // namespace

TNutation Nutation_At(double centuries)
{
    const double t = centuries;
    // The fundamental arguments, degrees.
    const double elongation = Cubic(297.85036, 445267.111480, -0.0019142, 1.0 / 189474, t);
    const double sun_anomaly = Cubic(357.52772, 35999.050340, -0.0001603, -1.0 / 300000, t);
    const double moon_anomaly = Cubic(134.96298, 477198.867398, 0.0086972, 1.0 / 56250, t);
    const double latitude_argument = Cubic(93.27191, 483202.017538, -0.0036825, 1.0 / 327270, t);
    const double node = Cubic(125.04452, -1934.136261, 0.0020708, 1.0 / 450000, t);

    double longitude = 0;
    double obliquity = 0;
    for (const TNutation_Term& term : Terms) {
        const double argument = (term.D * elongation + term.M * sun_anomaly + term.M_Moon * moon_anomaly
                                 + term.F * latitude_argument + term.Node * node)
            * (std::numbers::pi / 180);
        longitude += (term.A + term.B * t) * std::sin(argument);
        obliquity += (term.C + term.D_Obliquity * t) * std::cos(argument);
    }
    // 0.0001 second of arc to degrees.
    constexpr double Unit = 1.0 / 36000000;
    return {longitude * Unit, obliquity * Unit};
}
