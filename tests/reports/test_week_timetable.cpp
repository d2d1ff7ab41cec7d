// The week's layout before any painting: which ring stands in which day column and row,
// the bands of rings that run every day, what each cell says in both languages, and the
// prayer-relative rings resolved for a chosen week only.

#include "reports/week_timetable.h"

#include <QtTest>

Q_DECLARE_METATYPE(TAlarm)

namespace {

const QDate Monday(2024, 3, 18);  // its week runs from Saturday 2024-03-16

TAlarm Ring(int id, QTime start, std::initializer_list<int> days, const QString& name)
{
    TAlarm alarm;
    alarm.Id = id;
    alarm.Task_Name = name;
    alarm.Start = TAlarm_Time::Fixed(start);
    alarm.File_Duration = 10000;
    for (int day : days)
        alarm.Days[size_t(day)] = true;
    return alarm;
}

TAlarm Every_Day(int id, QTime start, const QString& name)
{
    return Ring(id, start, {0, 1, 2, 3, 4, 5, 6}, name);
}

TTimetable_Source Source(const QVector<TAlarm>& alarms, bool arabic = false)
{
    TTimetable_Source source;
    source.Folder_Name = QStringLiteral("School");
    source.Table_Name = QStringLiteral("Winter");
    source.Alarms = alarms;
    source.Sound_Delay = 3;
    source.Printed = QDateTime(QDate(2024, 3, 14), QTime(9, 30));
    source.Arabic = arabic;
    return source;
}

TPlace Riyadh()
{
    TPlace place;
    place.Latitude = 24.7136;
    place.Longitude = 46.6753;
    place.Utc_Offset = 3;
    place.Method = 6;
    return place;
}

// Each row as text: "band:NAME", or the names per day Saturday..Friday, "-" for none.
QStringList Grid(const TWeek_Timetable& timetable)
{
    QStringList rows;
    for (const TTimetable_Row& row : timetable.Rows) {
        if (row.Band) {
            rows << QStringLiteral("band:") + row.Band_Cell.Name;
            continue;
        }
        QStringList cells;
        for (const auto& cell : row.Days)
            cells << (cell ? cell->Name : QStringLiteral("-"));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

}  // namespace

class TTest_Week_Timetable : public QObject
{
    Q_OBJECT

private slots:
    void Rings_Stand_In_Their_Days_And_Rows()
    {
        // Lessons Saturday to Wednesday at the same times, a shorter Thursday, an
        // assembly every day, and a ring stored before an earlier one of its day.
        const TWeek_Timetable timetable = Build_Week_Timetable(Source({
            Ring(1, QTime(8, 0), {0, 1, 2, 3, 4}, QStringLiteral("P1")),
            Ring(2, QTime(7, 30), {5}, QStringLiteral("T1")),
            Every_Day(3, QTime(7, 0), QStringLiteral("Assembly")),
            Ring(4, QTime(8, 45), {0, 1, 2, 3, 4}, QStringLiteral("P2")),
            Ring(5, QTime(8, 0), {5}, QStringLiteral("T2")),
            Every_Day(6, QTime(8, 45), QStringLiteral("Break")),
            Ring(7, QTime(7, 45), {6}, QStringLiteral("F")),
        }));
        QCOMPARE(Grid(timetable), (QStringList{
                                      QStringLiteral("band:Assembly"),
                                      QStringLiteral("- - - - - T1 -"),
                                      QStringLiteral("- - - - - - F"),
                                      QStringLiteral("P1 P1 P1 P1 P1 T2 -"),
                                      // A band comes after the rings of its own time.
                                      QStringLiteral("P2 P2 P2 P2 P2 - -"),
                                      QStringLiteral("band:Break"),
                                  }));
        QVERIFY(timetable.Empty_Text.isEmpty());
        QCOMPARE(timetable.Day_Names[0], QStringLiteral("Saturday"));
        QCOMPARE(timetable.Day_Names[6], QStringLiteral("Friday"));
    }

    void Cell_Texts_data()
    {
        QTest::addColumn<TAlarm>("alarm");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("marks");

        // A sound of 10 s and the sound delay of 3 s.
        TAlarm sound = Ring(1, QTime(7, 30), {0}, QStringLiteral("Bell"));
        QTest::newRow("fixed sound: its end") << sound << false << QStringLiteral("07:30 – 07:30:13") << QString();
        TAlarm lesson = sound;
        lesson.Is_Alarm_Lesson = true;
        lesson.Lesson_End = TAlarm_Time::Fixed(QTime(8, 15));
        lesson.Has_Priority = true;
        QTest::newRow("lesson: its lesson end") << lesson << false << QStringLiteral("07:30 – 08:15") << QStringLiteral("L P");
        lesson.Is_Display_Off = true;
        QTest::newRow("Arabic marks") << lesson << true << QStringLiteral("07:30 – 08:15") << QStringLiteral(u"ح أ ش");
        TAlarm flags_without_lesson = sound;
        flags_without_lesson.Has_Priority = true;
        QTest::newRow("flags mean nothing without a lesson")
            << flags_without_lesson << false << QStringLiteral("07:30 – 07:30:13") << QString();
        TAlarm relative = sound;
        relative.Start = TAlarm_Time::Prayer(Dhuhr, -10);
        QTest::newRow("prayer-relative: no end without a time") << relative << false << QStringLiteral("Dhuhr −10") << QString();
        // The offset isolated left to right, so its sign stays before it between Arabic words.
        QTest::newRow("prayer-relative in Arabic")
            << relative << true << QStringLiteral(u"الظهر \u2066−10\u2069") << QString();
        relative.Start = TAlarm_Time::Prayer(Asr, 0);
        relative.Is_Alarm_Lesson = true;
        relative.Lesson_End = TAlarm_Time::Prayer(Asr, 25);
        QTest::newRow("relative lesson end") << relative << false << QStringLiteral("Asr – Asr +25") << QStringLiteral("L");
    }

    void Cell_Texts()
    {
        QFETCH(TAlarm, alarm);
        QFETCH(bool, arabic);
        const TWeek_Timetable timetable = Build_Week_Timetable(Source({alarm}, arabic));
        QCOMPARE(timetable.Rows.size(), 1);
        const TTimetable_Cell& cell = *timetable.Rows[0].Days[0];
        QTEST(cell.Time, "time");
        QTEST(cell.Marks, "marks");
        QVERIFY(cell.Resolved.isEmpty());
    }

    void Prayer_Times_Shown_For_A_Chosen_Week_Only()
    {
        TAlarm before_dhuhr = Ring(1, QTime(0, 0), {1}, QStringLiteral("Prayer"));
        before_dhuhr.Start = TAlarm_Time::Prayer(Dhuhr, -10);
        TAlarm every_day = Every_Day(2, QTime(0, 0), QStringLiteral("Maghrib call"));
        every_day.Start = TAlarm_Time::Prayer(Maghrib, 0);
        const QVector<TAlarm> alarms{before_dhuhr, every_day, Ring(3, QTime(11, 0), {1}, QStringLiteral("Late"))};

        TTimetable_Source source = Source(alarms);
        source.Place = Riyadh();
        // With a place but no week: ordered by the place's times, nothing resolved shown.
        TWeek_Timetable timetable = Build_Week_Timetable(source);
        QCOMPARE(Grid(timetable), (QStringList{QStringLiteral("- Late - - - - -"), QStringLiteral("- Prayer - - - - -"),
                                               QStringLiteral("band:Maghrib call")}));
        QVERIFY(timetable.Rows[1].Days[1]->Resolved.isEmpty());
        QCOMPARE(timetable.Week_Line, QStringLiteral("Every week"));

        source.Week = Monday;
        timetable = Build_Week_Timetable(source);
        QCOMPARE(timetable.Week_Line, QStringLiteral("Week: 2024-03-16 – 2024-03-22"));
        QCOMPARE(timetable.Day_Dates[1], QStringLiteral("2024-03-17"));
        // Sunday's Dhuhr in Riyadh is about 12:05; ten minutes before, and its end.
        const QString resolved = timetable.Rows[1].Days[1]->Resolved;
        QVERIFY2(QRegularExpression(QStringLiteral("^~11:5\\d – 11:5\\d:13$")).match(resolved).hasMatch(), qPrintable(resolved));
        // Maghrib moves across the week: a range.
        const QString band = timetable.Rows[2].Band_Cell.Resolved;
        QVERIFY2(QRegularExpression(QStringLiteral("^~18:\\d\\d–18:\\d\\d – ")).match(band).hasMatch(), qPrintable(band));
        QVERIFY(timetable.Legend.contains(QStringLiteral("approximate")));

        // Without a place the week only dates the columns; Dhuhr −10 goes by the usual noon.
        source.Place.reset();
        timetable = Build_Week_Timetable(source);
        QCOMPARE(Grid(timetable).value(1), QStringLiteral("- Prayer - - - - -"));
        QVERIFY(timetable.Rows[1].Days[1]->Resolved.isEmpty());
        QVERIFY(!timetable.Legend.contains(QStringLiteral("approximate")));
    }

    void Header_Texts_And_Empty_Table()
    {
        const TWeek_Timetable english = Build_Week_Timetable(Source({}));
        QCOMPARE(english.Title, QStringLiteral("Alarm table: Winter"));
        QCOMPARE(english.Folder_Line, QStringLiteral("Data folder: School"));
        QCOMPARE(english.Printed_Line, QStringLiteral("Printed: 2024-03-14 09:30"));
        QCOMPARE(english.Empty_Text, QStringLiteral("This table has no alarms"));
        const TWeek_Timetable arabic = Build_Week_Timetable(Source({}, true));
        QCOMPARE(arabic.Title, QStringLiteral(u"جدول التنبيهات: Winter"));
        QCOMPARE(arabic.Day_Names[0], QStringLiteral(u"السبت"));
        QCOMPARE(Timetable_Page_Text(2, 3, true), QStringLiteral(u"صفحة 2 من 3"));
        // A ring on no weekday never rings and is not printed.
        QVERIFY(!Build_Week_Timetable(Source({Ring(1, QTime(7, 0), {}, QStringLiteral("Never"))})).Empty_Text.isEmpty());
    }

    void Week_Starts_On_Saturday()
    {
        QCOMPARE(Week_Saturday(QDate(2024, 3, 16)), QDate(2024, 3, 16));
        QCOMPARE(Week_Saturday(Monday), QDate(2024, 3, 16));
        QCOMPARE(Week_Saturday(QDate(2024, 3, 22)), QDate(2024, 3, 16));  // Friday
        QCOMPARE(Week_Saturday(QDate(2024, 3, 23)), QDate(2024, 3, 23));
    }
};

QTEST_GUILESS_MAIN(TTest_Week_Timetable)
#include "test_week_timetable.moc"
