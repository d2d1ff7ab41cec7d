// Prayer times from the library against times reckoned apart from it with the usual
// sun-position formulas (declination and equation of time from the Julian day; Fajr and
// Isha at the method's depression angles, Shuruq and Maghrib at 0.833 degrees, Asr at a
// shadow of one or two lengths).

#include "schedule/prayer_times.h"

#include <QtTest>

Q_DECLARE_METATYPE(TPlace)

namespace {
// The library's times come out 1.5 to 2.3 minutes earlier than the formulas above at
// these places (its Dhuhr before the sun crosses the meridian), and it rounds to the
// minute: three minutes still tells a wrong method, school, offset or sign apart.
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
