// Prayer times against times reckoned apart with the usual sun-position formulas
// (declination and equation of time from the Julian day; Fajr and Isha at the method's
// depression angles, Shuruq and Maghrib at 0.833 degrees, Asr at a shadow of one or two
// lengths), the high-latitude rules, and the minutes a place or a method adds.

#include "schedule/prayer_times.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(TPlace)
Q_DECLARE_METATYPE(THigh_Latitude_Rule)

namespace {
// The expected times are whole minutes of a noon-only reckoning; three minutes still
// tells a wrong method, school, offset or sign apart. (fixtures/prayer_reference holds
// the times to the second, see test_prayer_reference.)
constexpr int Tolerance = 180;
}  // namespace

class TTest_Prayer_Times : public QObject
{
    Q_OBJECT

private slots:
    void Against_Independent_Reckoning_data()
    {
        QTest::addColumn<TPlace>("place");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("expected");

        const auto place = [](double lat, double lon, double utc, int method, TAsr_School asr) {
            TPlace p;
            p.Latitude = lat;
            p.Longitude = lon;
            p.Utc_Offset = utc;
            p.Method = method;
            p.Asr_School = asr;
            return p;
        };
        QTest::newRow("Mecca, equinox, Muslim World League")
            << place(21.4225, 39.8262, 3, 5, TAsr_School::Shafii) << QDate(2024, 3, 20)
            << QStringList{"05:11", "06:25", "12:28", "15:53", "18:32", "19:42"};
        QTest::newRow("London, winter, west of Greenwich")
            << place(51.5074, -0.1278, 0, 5, TAsr_School::Shafii) << QDate(2024, 1, 15)
            << QStringList{"05:59", "08:00", "12:10", "14:01", "16:20", "18:14"};
        QTest::newRow("Jakarta, south of the equator, Egyptian angles")
            << place(-6.2, 106.8167, 7, 1, TAsr_School::Shafii) << QDate(2024, 9, 10)
            << QStringList{"04:31", "05:48", "11:50", "15:05", "17:51", "19:00"};
        QTest::newRow("Cairo, solstice, Hanafi Asr")
            << place(30.0444, 31.2357, 2, 5, TAsr_School::Hanafi) << QDate(2023, 12, 21)
            << QStringList{"05:21", "06:47", "11:53", "15:22", "16:59", "18:20"};
        TPlace summer = place(30.0444, 31.2357, 2, 5, TAsr_School::Shafii);
        summer.Daylight_Saving = true;
        QTest::newRow("daylight saving adds one hour")
            << summer << QDate(2023, 12, 21) << QStringList{"06:21", "07:47", "12:53", "15:41", "17:59", "19:20"};
    }

    void Against_Independent_Reckoning()
    {
        QFETCH(TPlace, place);
        QFETCH(QDate, date);
        QFETCH(QStringList, expected);
        const TPrayer_Times times = Prayer_Times_For(place, date);
        QVERIFY(times.Valid);
        QVERIFY(!times.Any_Extreme());
        for (int anchor = 0; anchor < Prayer_Count; ++anchor) {
            const int wanted = QTime::fromString(expected[anchor], QStringLiteral("HH:mm")).msecsSinceStartOfDay() / 1000;
            const int difference = std::abs(times.Seconds[anchor] - wanted);
            if (difference > Tolerance)
                QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(Prayer_Name(anchor, false),
                                                                          times.Time(anchor).toString(u"HH:mm"),
                                                                          expected[anchor])));
        }
    }

    // Far north in summer the sun never sinks 18 degrees, and at the pole it never sets:
    // the extreme-latitude rule gives every time a real time of day, in anchor order
    // where the day has a night at all, and says which came from the rule.
    void Extreme_Latitudes_Give_Real_Times_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("Oslo, no astronomical night") << 59.91 << true;
        QTest::newRow("Tromso, midnight sun") << 69.65 << false;
        QTest::newRow("north pole") << 90.0 << false;
    }

    void Extreme_Latitudes_Give_Real_Times()
    {
        QFETCH(double, latitude);
        QFETCH(bool, ordered);
        TPlace place;
        place.Latitude = latitude;
        place.Longitude = 10.75;
        place.Utc_Offset = 1;
        const TPrayer_Times times = Prayer_Times_For(place, QDate(2024, 6, 21));
        QVERIFY(times.Valid);
        QVERIFY(times.Any_Extreme());
        for (int anchor = 0; anchor < Prayer_Count; ++anchor) {
            QVERIFY(times.Seconds[anchor] >= 0 && times.Seconds[anchor] < 86400);
            if (ordered && anchor > 0 && anchor < 5)
                QVERIFY(times.Seconds[anchor] > times.Seconds[anchor - 1]);
        }
    }

    // Where the sun never sinks to the angle, Fajr and Isha are a part of the night
    // (sunset to the next sunrise) before sunrise and after sunset, by the place's rule.
    void High_Latitude_Rule_Takes_A_Part_Of_The_Night_data()
    {
        QTest::addColumn<THigh_Latitude_Rule>("rule");
        QTest::addColumn<double>("fajr_part");
        QTest::addColumn<double>("isha_part");
        // Method 5: Fajr at 18 degrees, Isha at 17.
        QTest::newRow("the angle's sixtieth") << THigh_Latitude_Rule::Angle_Based << 18 / 60.0 << 17 / 60.0;
        QTest::newRow("a seventh") << THigh_Latitude_Rule::One_Seventh << 1 / 7.0 << 1 / 7.0;
        QTest::newRow("half") << THigh_Latitude_Rule::Middle_Of_Night << 0.5 << 0.5;
    }

    void High_Latitude_Rule_Takes_A_Part_Of_The_Night()
    {
        QFETCH(THigh_Latitude_Rule, rule);
        QFETCH(double, fajr_part);
        QFETCH(double, isha_part);
        TPlace oslo;
        oslo.Latitude = 59.9139;
        oslo.Longitude = 10.7522;
        oslo.Utc_Offset = 2;
        oslo.High_Latitude = rule;
        const TPrayer_Times times = Prayer_Times_For(oslo, QDate(2025, 6, 21));
        const TPrayer_Times next = Prayer_Times_For(oslo, QDate(2025, 6, 22));
        QVERIFY(times.Valid && next.Valid);
        QCOMPARE(times.Extreme, (std::array<bool, Prayer_Count>{true, false, false, false, false, true}));
        const std::array<double, Prayer_Count>& exact = times.Exact_Seconds;
        const double night = next.Exact_Seconds[Shuruq] + 86400 - exact[Maghrib];
        QVERIFY(std::abs(exact[Fajr] - (exact[Shuruq] - fajr_part * night)) < 1);
        QVERIFY(std::abs(std::remainder(exact[Isha] - (exact[Maghrib] + isha_part * night), 86400.0)) < 1);
    }

    // Where the sun does not rise or does not set, sunrise and sunset are those of
    // latitude 48.5 on the same side of the equator (and so is an Asr the sun never
    // reaches); Dhuhr stays the real passage over the meridian.
    void No_Sunrise_Takes_The_Usual_Latitude_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("asr_from_rule");
        QTest::newRow("midnight sun, Asr reached") << 69.65 << QDate(2024, 6, 21) << false;
        QTest::newRow("polar night") << 69.65 << QDate(2024, 12, 21) << true;
        QTest::newRow("north pole in summer") << 90.0 << QDate(2024, 6, 21) << true;
        QTest::newRow("south, midnight sun") << -75.0 << QDate(2024, 12, 21) << false;
        QTest::newRow("south pole in winter") << -90.0 << QDate(2024, 6, 21) << true;
    }

    void No_Sunrise_Takes_The_Usual_Latitude()
    {
        QFETCH(double, latitude);
        QFETCH(QDate, date);
        QFETCH(bool, asr_from_rule);
        TPlace place;
        place.Latitude = latitude;
        place.Longitude = 18.96;
        place.Utc_Offset = 1;
        TPlace usual_place = place;
        usual_place.Latitude = std::copysign(48.5, latitude);
        const TPrayer_Times times = Prayer_Times_For(place, date);
        const TPrayer_Times usual = Prayer_Times_For(usual_place, date);
        QVERIFY(times.Valid);
        QCOMPARE(times.Extreme, (std::array<bool, Prayer_Count>{true, true, false, asr_from_rule, true, true}));
        for (int anchor : {Shuruq, Dhuhr, Maghrib})
            QCOMPARE(times.Seconds[anchor], usual.Seconds[anchor]);
        if (asr_from_rule)
            QCOMPARE(times.Seconds[Asr], usual.Seconds[Asr]);
        QVERIFY(times.Seconds[Fajr] < times.Seconds[Shuruq]);
        QVERIFY(times.Seconds[Isha] > times.Seconds[Maghrib]);
    }

    // Each method's own minutes, against the Muslim World League's times of the same day:
    // Isha a fixed time after the Maghrib shown, or Morocco's five minutes on Dhuhr and
    // Maghrib.
    void Method_Minutes_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("isha_after_maghrib");
        QTest::addColumn<int>("added");
        QTest::newRow("Umm al-Qura") << 6 << 90 << 0;
        QTest::newRow("fixed interval") << 7 << 90 << 0;
        QTest::newRow("Umm al-Qura in Ramadan") << 9 << 120 << 0;
        QTest::newRow("Morocco") << 11 << 0 << 5;
    }

    void Method_Minutes()
    {
        QFETCH(int, method);
        QFETCH(int, isha_after_maghrib);
        QFETCH(int, added);
        TPlace place;
        place.Latitude = 21.4225;
        place.Longitude = 39.8262;
        place.Utc_Offset = 3;
        const TPrayer_Times league = Prayer_Times_For(place, QDate(2025, 3, 8));
        place.Method = method;
        const TPrayer_Times times = Prayer_Times_For(place, QDate(2025, 3, 8));
        if (isha_after_maghrib)
            QCOMPARE(times.Seconds[Isha] - times.Seconds[Maghrib], isha_after_maghrib * 60);
        for (int anchor : {Dhuhr, Maghrib})
            QCOMPARE(times.Exact_Seconds[anchor] - league.Exact_Seconds[anchor], added * 60.0);
        QCOMPARE(times.Exact_Seconds[Shuruq], league.Exact_Seconds[Shuruq]);
    }

    // The place's own minutes come on the rounded times and wrap within the day.
    void Place_Minutes_Come_After_Rounding()
    {
        TPlace place;
        place.Latitude = 21.4225;
        place.Longitude = 39.8262;
        place.Utc_Offset = -2;  // Fajr just after midnight, Isha in the evening
        const TPrayer_Times plain = Prayer_Times_For(place, QDate(2025, 3, 8));
        place.Adjust_Minutes = {-59, 1, 2, 0, 59, -3};
        const TPrayer_Times adjusted = Prayer_Times_For(place, QDate(2025, 3, 8));
        QVERIFY(plain.Seconds[Fajr] < 59 * 60);
        for (int anchor = 0; anchor < Prayer_Count; ++anchor) {
            QCOMPARE(adjusted.Seconds[anchor], (plain.Seconds[anchor] + place.Adjust_Minutes[anchor] * 60 + 86400) % 86400);
            QCOMPARE(adjusted.Seconds[anchor] % 60, 0);
            QCOMPARE(adjusted.Exact_Seconds[anchor], plain.Exact_Seconds[anchor]);
        }
    }

    void Refused_Place_Gives_No_Times()
    {
        TPlace place;
        place.Latitude = 91;
        QVERIFY(!Prayer_Times_For(place, QDate(2024, 1, 1)).Valid);
        place.Latitude = 0;
        place.Method = 0;
        QVERIFY(!Prayer_Times_For(place, QDate(2024, 1, 1)).Valid);
    }
};

QTEST_GUILESS_MAIN(TTest_Prayer_Times)
#include "test_prayer_times.moc"
