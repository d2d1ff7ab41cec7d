// The Hijri preview of the date dialog around a month's first day: 1 Ramadan 1446 fell
// on 1 March 2025 by the Umm al-Qura calendar, after a Sha'ban of 29 days. Then the
// years far from today that the calendar still covers, the days it does not, and the
// months' names.

#include "schedule/hijri_preview.h"

#include <QtTest>

Q_DECLARE_METATYPE(THijri_Date)

class TTest_Hijri_Preview : public QObject
{
    Q_OBJECT

    // A day, a shift and the Hijri date they give.
    static void Add_Date_Columns()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("hijri");
    }

    static void Compare_Preview()
    {
        QFETCH(QDate, day);
        QFETCH(int, shift);
        QFETCH(QString, hijri);
        const std::optional<THijri_Date> preview = Hijri_Preview(day, shift);
        QVERIFY(preview);
        QCOMPARE(preview->Text(), hijri);
    }

private slots:
    void Shift_At_A_Month_Boundary_data()
    {
        Add_Date_Columns();
        QTest::newRow("first of the month") << QDate(2025, 3, 1) << 0 << QStringLiteral("1446/9/1");
        QTest::newRow("one day back: the last of Sha'ban") << QDate(2025, 3, 1) << -1 << QStringLiteral("1446/8/29");
        QTest::newRow("one day on") << QDate(2025, 3, 1) << 1 << QStringLiteral("1446/9/2");
        QTest::newRow("last of Sha'ban moved on") << QDate(2025, 2, 28) << 1 << QStringLiteral("1446/9/1");
        QTest::newRow("over the year's end") << QDate(2025, 6, 26) << 0 << QStringLiteral("1447/1/1");
    }

    void Shift_At_A_Month_Boundary() { Compare_Preview(); }

    // The numbers of the years after 2029 and of 1900 are ICU's own answers, read through
    // its Python binding, not through this program.
    void Across_The_Years_data()
    {
        Add_Date_Columns();
        QTest::newRow("first day of 1420") << QDate(1999, 4, 17) << 0 << QStringLiteral("1420/1/1");
        QTest::newRow("last day of 1450") << QDate(2029, 5, 13) << 0 << QStringLiteral("1450/12/29");
        QTest::newRow("the day after it") << QDate(2029, 5, 13) << 1 << QStringLiteral("1451/1/1");
        QTest::newRow("2030") << QDate(2030, 1, 1) << 0 << QStringLiteral("1451/8/26");
        QTest::newRow("2030, shifted back over a month") << QDate(2030, 6, 15) << -13 << QStringLiteral("1452/1/30");
        QTest::newRow("2050") << QDate(2050, 7, 1) << 0 << QStringLiteral("1472/10/11");
        QTest::newRow("2076, the year 1500") << QDate(2076, 12, 31) << 0 << QStringLiteral("1500/2/5");
        QTest::newRow("1900") << QDate(1900, 1, 1) << 0 << QStringLiteral("1317/8/29");
        QTest::newRow("first day of the table") << QDate(1882, 11, 12) << 0 << QStringLiteral("1300/1/1");
        QTest::newRow("last day of the table") << QDate(2174, 11, 25) << 0 << QStringLiteral("1600/12/30");
    }

    void Across_The_Years() { Compare_Preview(); }

    // Beyond the Umm al-Qura table ICU would count by the arithmetic calendar, which is
    // not what was asked; far beyond it nothing is asked at all. Each gives nothing, at
    // once.
    void Outside_The_Calendar_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("shift");
        QTest::newRow("day before the table") << QDate(1882, 11, 12) << -1;
        QTest::newRow("day after the table") << QDate(2174, 11, 25) << 1;
        QTest::newRow("1800") << QDate(1800, 1, 1) << 0;
        QTest::newRow("2200") << QDate(2200, 1, 1) << 0;
        QTest::newRow("year 1") << QDate(1, 1, 1) << 0;
        QTest::newRow("far past") << QDate(-4713, 1, 2) << -127;
        QTest::newRow("far future") << QDate(1000000, 1, 1) << 127;
        QTest::newRow("no date") << QDate() << 0;
    }

    void Outside_The_Calendar()
    {
        QFETCH(QDate, day);
        QFETCH(int, shift);
        const std::optional<THijri_Date> preview = Hijri_Preview(day, shift);
        QVERIFY2(!preview, qPrintable(preview ? preview->Text() : QString()));
    }

    void Long_Text_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        const char* const english[] = {"Muharram", "Safar", "Rabi' al-Awwal", "Rabi' al-Thani", "Jumada al-Ula",
                                       "Jumada al-Akhirah", "Rajab", "Sha'ban", "Ramadan", "Shawwal",
                                       "Dhu al-Qi'dah", "Dhu al-Hijjah"};
        const char16_t* const arabic[] = {u"محرم", u"صفر", u"ربيع الأول", u"ربيع الآخر", u"جمادى الأولى", u"جمادى الآخرة",
                                          u"رجب", u"شعبان", u"رمضان", u"شوال", u"ذو القعدة", u"ذو الحجة"};
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("month %d", month) << month << QString::fromUtf8(english[month - 1])
                                             << QString::fromUtf16(arabic[month - 1]);
    }

    void Long_Text()
    {
        QFETCH(int, month);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        const THijri_Date date{1446, month, 7};
        QCOMPARE(Hijri_Long_Text(date, false), QStringLiteral("7 %1 1446").arg(english));
        QCOMPARE(Hijri_Long_Text(date, true), QStringLiteral("7 %1 1446").arg(arabic));
    }
};

QTEST_GUILESS_MAIN(TTest_Hijri_Preview)
#include "test_hijri_preview.moc"
