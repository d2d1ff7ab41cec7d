// The Hijri preview of the date dialog around a month's first day: 1 Ramadan 1446 fell
// on 1 March 2025 by the Umm al-Qura calendar, after a Sha'ban of 29 days.

#include "schedule/hijri_preview.h"

#include <QtTest>

Q_DECLARE_METATYPE(THijri_Date)

class TTest_Hijri_Preview : public QObject
{
    Q_OBJECT

private slots:
    void Shift_At_A_Month_Boundary_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("hijri");
        QTest::newRow("first of the month") << QDate(2025, 3, 1) << 0 << QStringLiteral("1446/9/1");
        QTest::newRow("one day back: the last of Sha'ban") << QDate(2025, 3, 1) << -1 << QStringLiteral("1446/8/29");
        QTest::newRow("one day on") << QDate(2025, 3, 1) << 1 << QStringLiteral("1446/9/2");
        QTest::newRow("last of Sha'ban moved on") << QDate(2025, 2, 28) << 1 << QStringLiteral("1446/9/1");
        QTest::newRow("over the year's end") << QDate(2025, 6, 26) << 0 << QStringLiteral("1447/1/1");
    }

    void Shift_At_A_Month_Boundary()
    {
        QFETCH(QDate, day);
        QFETCH(int, shift);
        QFETCH(QString, hijri);
        const std::optional<THijri_Date> preview = Hijri_Preview(day, shift);
        QVERIFY(preview);
        QCOMPARE(preview->Text(), hijri);
    }

    // Outside the calendar's table the library gives numbers that are no date, or never
    // returns: its first and last days convert, the days around them are not asked.
    void Outside_The_Calendar()
    {
        QCOMPARE(Hijri_Preview(QDate(1999, 4, 17), 0)->Text(), QStringLiteral("1420/1/1"));
        QCOMPARE(Hijri_Preview(QDate(2029, 5, 13), 0)->Text(), QStringLiteral("1450/12/29"));
        QVERIFY(!Hijri_Preview(QDate(1999, 4, 17), -1));
        QVERIFY(!Hijri_Preview(QDate(2029, 5, 13), 1));
        QVERIFY(!Hijri_Preview(QDate(1900, 1, 1), 0));
        QVERIFY(!Hijri_Preview(QDate(1800, 1, 1), 0));
        QVERIFY(!Hijri_Preview(QDate(2200, 1, 1), 0));
    }
};

QTEST_GUILESS_MAIN(TTest_Hijri_Preview)
#include "test_hijri_preview.moc"
