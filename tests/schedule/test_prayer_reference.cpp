// Prayer times against a table reckoned apart from the program with a full ephemeris
// (fixtures/prayer_reference, made by make_reference.py beside it): places on both sides
// of the equator and of Greenwich, days on both sides of a change of clocks, every kind
// of method and both Asr schools, and far-north days where the sun does not reach an
// angle or does not set.

#include "schedule/prayer_times.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(TPlace)

namespace {
const QString Reference_File = QStringLiteral(JARAS_TEST_FIXTURES "/prayer_reference/reference.tsv");

// The clock rings on whole minutes: a rounded time a minute off is the most rounding can
// explain. Before rounding, the sun's own events must agree far closer: a couple of
// seconds off and a Dhuhr or a Maghrib near a minute's turn is rounded to the wrong side.
// The deep-twilight angles are reached at a slant and move most with any error in the
// sun.
constexpr double Rounded_Tolerance = 60;
constexpr double Exact_Tolerance[Prayer_Count] = {5, 2, 2, 2, 2, 5};
// The reference's "-": the sun never reaches that altitude on that day.
constexpr double Unreachable = -1e9;

// a - b on the clock face, -43200 .. 43200: an Isha just past midnight is near one just before.
double Clock_Difference(double a, double b)
{
    return std::remainder(a - b, 86400.0);
}

QString Clock_Text(double seconds)
{
    return QTime(0, 0).addMSecs(qint64(std::fmod(seconds + 86400, 86400) * 1000)).toString(u"HH:mm:ss.z");
}
}  // namespace

class TTest_Prayer_Reference : public QObject
{
    Q_OBJECT

private slots:
    void Against_Reference_data()
    {
        QTest::addColumn<TPlace>("place");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QList<double>>("reference");

        QFile file(Reference_File);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(Reference_File));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 20);
        for (const QString& line : lines.mid(1)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 7 + Prayer_Count);
            TPlace place;
            place.Latitude = cells[1].toDouble();
            place.Longitude = cells[2].toDouble();
            // "+3" is a fixed offset; "Europe/London" a zone whose offset changes.
            if (cells[3].front().isLetter())
                place.Time_Zone = cells[3];
            else
                place.Utc_Offset = cells[3].toDouble();
            place.Method = cells[5].toInt();
            place.Asr_School = cells[6] == QLatin1String("2") ? TAsr_School::Hanafi : TAsr_School::Shafii;
            QList<double> reference;
            for (int anchor = 0; anchor < Prayer_Count; ++anchor) {
                const QString cell = cells[7 + anchor];
                reference << (cell == QLatin1String("-") ? Unreachable : cell.toDouble());
            }
            QTest::newRow(qPrintable(cells[0] + QLatin1Char(' ') + cells[4]))
                << place << QDate::fromString(cells[4], Qt::ISODate) << reference;
        }
    }

    void Against_Reference()
    {
        QFETCH(TPlace, place);
        QFETCH(QDate, date);
        QFETCH(QList<double>, reference);
        const TPrayer_Times times = Prayer_Times_For(place, date);
        QVERIFY(times.Valid);
        for (int anchor = 0; anchor < Prayer_Count; ++anchor) {
            const QString name = Prayer_Name(anchor, false);
            if (reference[anchor] == Unreachable) {
                QVERIFY2(times.Extreme[anchor], qPrintable(name + QStringLiteral(" is not marked as from the rule")));
                continue;
            }
            QVERIFY2(!times.Extreme[anchor], qPrintable(name + QStringLiteral(" is marked as from the rule")));
            const double rounded = Clock_Difference(times.Seconds[anchor], reference[anchor]);
            const double exact = Clock_Difference(times.Exact_Seconds[anchor], reference[anchor]);
            const QString report = QStringLiteral("%1: %2 (exact %3), reference %4")
                                       .arg(name, times.Time(anchor).toString(u"HH:mm"),
                                            Clock_Text(times.Exact_Seconds[anchor]), Clock_Text(reference[anchor]));
            QVERIFY2(std::abs(rounded) <= Rounded_Tolerance, qPrintable(report));
            QVERIFY2(std::abs(exact) <= Exact_Tolerance[anchor], qPrintable(report));
            // To the nearest minute, but the call to Dhuhr or Maghrib before the sun is
            // there would be too early: those go up to the next minute.
            const double rounding = Clock_Difference(times.Seconds[anchor], times.Exact_Seconds[anchor]);
            if (anchor == Dhuhr || anchor == Maghrib) {
                QVERIFY2(rounded >= 0, qPrintable(report));
                QVERIFY2(rounding >= 0 && rounding < 60, qPrintable(report));
            } else if (anchor != Isha || (place.Method != 6 && place.Method != 7 && place.Method != 9)) {
                QVERIFY2(std::abs(rounding) <= 30, qPrintable(report));
            }
        }
    }

    // The two days the old reckoning was caught on: a Maghrib called while the sun was
    // still up, and a Dhuhr before noon.
    void Maghrib_And_Dhuhr_Are_Not_Early()
    {
        TPlace makkah;
        makkah.Latitude = 21.4225;
        makkah.Longitude = 39.8262;
        makkah.Utc_Offset = 3;
        makkah.Method = 6;
        const TPrayer_Times mecca_times = Prayer_Times_For(makkah, QDate(2025, 3, 8));
        QCOMPARE(mecca_times.Time(Maghrib), QTime(18, 28));

        TPlace riyadh = makkah;
        riyadh.Latitude = 24.7136;
        riyadh.Longitude = 46.6753;
        const TPrayer_Times riyadh_times = Prayer_Times_For(riyadh, QDate(2026, 12, 15));
        QVERIFY2(riyadh_times.Time(Dhuhr) >= QTime(11, 48, 20), qPrintable(riyadh_times.Time(Dhuhr).toString()));
    }
};

QTEST_GUILESS_MAIN(TTest_Prayer_Reference)
#include "test_prayer_reference.moc"
