// The day view read back from the compiled image: every field of the records of one
// weekday, relative times resolved with the place's prayer times, the order, and the
// conflicts inside one table that the store's own overlap check cannot see.

#include "schedule/day_view.h"
#include "support/crowded_schedule.h"
#include "support/store_fixture.h"

#include <QtTest>

namespace {
const QDate Saturday(2024, 3, 16);

TTest_Alarm On_Saturday(QTime start, std::initializer_list<int> outputs = {1})
{
    TTest_Alarm alarm;
    alarm.Start.Time = start;
    alarm.Days = {true, false, false, false, false, false, false};
    alarm.Outputs = {};
    for (int output : outputs)
        alarm.Outputs[output - 1] = true;
    return alarm;
}

TTest_Alarm Relative(int anchor, int offset, std::initializer_list<int> outputs = {1})
{
    TTest_Alarm alarm = On_Saturday(QTime(anchor, std::abs(offset)), outputs);
    alarm.Start.Relative = true;
    alarm.Start.Negative = offset < 0;
    return alarm;
}

// Dhuhr at noon, the others on the hour around it.
TPrayer_Times Noon_Prayers()
{
    TPrayer_Times times;
    times.Valid = true;
    times.Seconds = {5 * 3600, 6 * 3600, 12 * 3600, 15 * 3600, 18 * 3600, 19 * 3600};
    return times;
}

std::vector<TRing> Day_Of(TStore_Fixture& fixture, const std::optional<TPrayer_Times>& prayers)
{
    const TRemarks::TDay_View_Source source = fixture.Store->Day_View_Source(3, Image_Day_Index(Saturday));
    std::vector<TRing> rings = Decode_Day_Section(source.Image.Alarm_Array, source.Counts, source.Day_Index);
    Build_Day_View(rings, source.Labels, prayers);
    return rings;
}

QStringList Starts(const std::vector<TRing>& rings)
{
    QStringList starts;
    for (const TRing& ring : rings)
        starts << Ring_Time_Text(ring.Start, false);
    return starts;
}
}  // namespace

class TTest_Day_View : public QObject
{
    Q_OBJECT

private slots:
    void Fields_Of_The_Records()
    {
        TStore_Fixture fixture;
        const int term = fixture.Add_Table(QStringLiteral("Term"));
        TTest_Alarm lesson = On_Saturday(QTime(8, 0), {1, 3});
        lesson.Is_Alarm_Lesson = true;
        lesson.Lesson_End.Time = QTime(8, 45);
        lesson.Has_Priority = true;
        lesson.File_Duration = 4600;  // 5 s, plus the delay of 3
        lesson.Description = QStringLiteral("first lesson");
        fixture.Add_Alarm(term, lesson);
        TTest_Alarm control = On_Saturday(QTime(9, 0), {});
        control.Alarm_Type = TAlarm_Type(1);
        control.Control_Duration = 20;
        fixture.Add_Alarm(term, control);
        TTest_Alarm before_dhuhr = Relative(2, -12, {2});
        before_dhuhr.Alarm_Type = TAlarm_Type(2);
        before_dhuhr.ControlPort_Number = 1;
        before_dhuhr.Control_Duration = 10;
        before_dhuhr.File_Duration = 30000;
        before_dhuhr.Description = QStringLiteral("before noon");
        fixture.Add_Alarm(term, before_dhuhr);
        fixture.Add_Alarm(term, Relative(0, 30));
        TTest_Alarm sunday = On_Saturday(QTime(7, 0));
        sunday.Days = {false, true, false, false, false, false, false};
        fixture.Add_Alarm(term, sunday);

        // No place: relative rings after the fixed ones, written as the list writes them.
        std::vector<TRing> rings = Day_Of(fixture, std::nullopt);
        QCOMPARE(Starts(rings), (QStringList{"08:00:00", "09:00:00", "Fajr +30", "Dhuhr -12"}));
        const TRing& first = rings[0];
        QCOMPARE(first.File_Number, 1);
        QCOMPARE(first.Description, QStringLiteral("first lesson"));
        QCOMPARE(first.Table_Name, QStringLiteral("Term"));
        QCOMPARE(first.Duration_Seconds, 8);
        QCOMPARE(Ring_Time_Text({false, 0, 0, 0, first.End_Seconds}, false), QStringLiteral("08:00:08"));
        QCOMPARE(Outputs_Text(first.Outputs), QStringLiteral("1,3"));
        QVERIFY(first.Is_Lesson && first.Has_Priority && !first.Is_Display_Off);
        QCOMPARE(Ring_Time_Text(first.Lesson_End, false), QStringLiteral("08:45:00"));
        QCOMPARE(rings[1].Alarm_Type, 1);
        QCOMPARE(rings[1].Duration_Seconds, 20);
        QCOMPARE(Outputs_Text(rings[1].Outputs), QString());
        QVERIFY(!rings[1].Is_Lesson);
        const TRing& relative = rings[3];
        QCOMPARE(relative.Alarm_Type, 2);
        QCOMPARE(relative.Control_Port, 1);
        QCOMPARE(relative.Duration_Seconds, 10);  // the record keeps the control time only
        QCOMPARE(relative.File_Number, 3);
        QVERIFY(!relative.End_Seconds);

        // With the place: resolved, and in clock order.
        rings = Day_Of(fixture, Noon_Prayers());
        QCOMPARE(Starts(rings), (QStringList{"05:30:00", "08:00:00", "09:00:00", "11:48:00"}));
        // Control time, then the 30 s sound the clock plays after it.
        QCOMPARE(Ring_Time_Text({false, 0, 0, 0, rings[3].End_Seconds}, false), QStringLiteral("11:48:40"));
        QVERIFY(rings[3].Start.Relative);
        for (const TRing& ring : rings)
            QVERIFY(!ring.Conflict);
    }

    void Each_Day_Is_The_Section_A_Programming_Run_Sends_data()
    {
        QTest::addColumn<bool>("text_sort_ids");
        QTest::newRow("sort ids as the program writes them") << false;
        // Numbered in SQLite's order, as the preparation orders them, not by our sort.
        QTest::newRow("sort ids stored as text by another program") << true;
    }

    // The day view builds only the day it shows: each day's section must be the bytes
    // that a programming run sends for that day, file numbers included.
    void Each_Day_Is_The_Section_A_Programming_Run_Sends()
    {
        QFETCH(bool, text_sort_ids);
        TStore_Fixture fixture;
        const int first = fixture.Add_Table(QStringLiteral("First"));
        const int second = fixture.Add_Table(QStringLiteral("Second"));
        for (int i = 0; i < 12; ++i) {
            TTest_Alarm alarm = i % 4 == 3 ? Relative(i % 6, i % 2 ? -(i + 5) : i + 5) : On_Saturday(QTime(14 - i, 5 * i));
            alarm.Days = {};
            for (int day = 0; day < 7; ++day)
                alarm.Days[day] = (i + day) % 3 == 0;  // some on no day at all
            alarm.Is_Alarm_Lesson = i % 5 == 0;
            fixture.Add_Alarm(i % 2 ? first : second, alarm);
        }
        if (text_sort_ids)
            fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update profiles set sort_id = cast(sort_id as text)"));
        // Looked at before the run, which writes the sort ids back as numbers.
        std::vector<TRemarks::TDay_View_Source> days;
        for (int day = 0; day < 7; ++day)
            days.push_back(fixture.Store->Day_View_Source(3, day));
        const TProgramming_Run run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(3, true));
        QVERIFY(run.Compiled);
        QVERIFY(run.Alarm_Array.size() > 12 * 10);

        qsizetype offset = 0;
        for (int day = 0; day < 7; ++day) {
            const TRemarks::TDay_View_Source& source = days[size_t(day)];
            const qsizetype length = qsizetype(run.Counts[day]) * 12;
            QCOMPARE(source.Counts[day], run.Counts[day]);
            QCOMPARE(source.Image.Alarm_Array, run.Alarm_Array.mid(offset, length));
            offset += length;
        }
    }

    void Conflicts_Inside_One_Table_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fixed_output");
        QTest::addColumn<int>("relative_output");
        QTest::addColumn<bool>("same_table");
        QTest::addColumn<QTime>("fixed_start");
        QTest::addColumn<int>("fixed_seconds");
        QTest::addColumn<bool>("conflict");
        // The relative ring is Dhuhr -12 = 11:48:00 and lasts 20 s.
        QTest::newRow("control on one output") << 1 << 1 << 1 << true << QTime(11, 48) << 20 << true;
        QTest::newRow("control on different outputs") << 1 << 1 << 2 << true << QTime(11, 48) << 20 << false;
        QTest::newRow("sounds on different outputs: one player") << 0 << 1 << 2 << true << QTime(11, 48) << 20 << true;
        QTest::newRow("fixed still running when the relative starts") << 1 << 1 << 1 << true << QTime(11, 47) << 70 << true;
        QTest::newRow("fixed over before") << 1 << 1 << 1 << true << QTime(11, 47) << 60 << false;
        QTest::newRow("other table") << 1 << 1 << 1 << false << QTime(11, 48) << 20 << false;
    }

    void Conflicts_Inside_One_Table()
    {
        QFETCH(int, type);
        QFETCH(int, fixed_output);
        QFETCH(int, relative_output);
        QFETCH(bool, same_table);
        QFETCH(QTime, fixed_start);
        QFETCH(int, fixed_seconds);
        QFETCH(bool, conflict);
        TStore_Fixture fixture;
        const int term = fixture.Add_Table(QStringLiteral("Term"));
        const int other = same_table ? term : fixture.Add_Table(QStringLiteral("Other"));
        TTest_Alarm fixed = On_Saturday(fixed_start, {fixed_output});
        TTest_Alarm relative = Relative(2, -12, {relative_output});
        const auto lasting = [type](TTest_Alarm& alarm, int seconds) {
            alarm.Alarm_Type = TAlarm_Type(type);
            alarm.Control_Duration = seconds;
            alarm.File_Duration = (seconds - 3) * 1000;  // and the delay of 3
        };
        lasting(fixed, fixed_seconds);
        lasting(relative, 20);
        QVERIFY(fixture.Add_Alarm(term, fixed) > 0);
        QVERIFY(fixture.Add_Alarm(other, relative) > 0);

        const std::vector<TRing> rings = Day_Of(fixture, Noon_Prayers());
        QCOMPARE(int(rings.size()), 2);
        for (const TRing& ring : rings)
            QCOMPARE(ring.Conflict, conflict);
        // Without a place nothing can be said.
        for (const TRing& ring : Day_Of(fixture, std::nullopt))
            QVERIFY(!ring.Conflict);
    }

    // A long ring clashes with a later one on its output even when a ring on another
    // output starts between them; a whole table ringing at once is all conflicts.
    void Conflicts_Past_Rings_In_Between()
    {
        const auto ring = [](int start, int length, std::uint8_t outputs) {
            TRing r;
            r.Table_Order = 1;
            r.Alarm_Type = 1;  // control only: no sound to share
            r.Start.Fixed_Seconds = start;
            r.Start.Seconds = start;
            r.Duration_Seconds = length;
            r.Outputs = outputs;
            return r;
        };
        std::vector<TRing> rings{ring(0, 100, 1), ring(10, 10, 2), ring(50, 10, 1), ring(200, 10, 1)};
        Build_Day_View(rings, {}, std::nullopt);
        QCOMPARE((QList<bool>{rings[0].Conflict, rings[1].Conflict, rings[2].Conflict, rings[3].Conflict}),
                 (QList<bool>{true, false, true, false}));

        std::vector<TRing> together(50, ring(0, 5, 3));
        Build_Day_View(together, {}, std::nullopt);
        QVERIFY(std::all_of(together.begin(), together.end(), [](const TRing& r) { return r.Conflict; }));
    }

    // A section the counts promise but the image lacks gives what is there, never more.
    void Short_Image()
    {
        TByte_Buffer image(12, char(0));
        image[8] = char(0xFE);
        image[10] = image[11] = char(255);
        const std::vector<TRing> rings = Decode_Day_Section(image, AlarmsInDay{1, 5, 0, 0, 0, 0, 0}, 1);
        QVERIFY(rings.empty());
        QCOMPARE(int(Decode_Day_Section(image, AlarmsInDay{1, 5, 0, 0, 0, 0, 0}, 0).size()), 1);
    }

    // 12,288 records on one day, more than the clock takes: read back in full.
    void A_Day_Too_Full_For_The_Clock()
    {
        TStore_Fixture fixture;
        for (const QString& statement : Crowded_Schedule(24, 512))
            fixture.Data_Module.Exec_Temp_Query(statement);
        const std::vector<TRing> rings = Day_Of(fixture, std::nullopt);
        QCOMPARE(int(rings.size()), 24 * 512);
        QCOMPARE(rings.front().Table_Order, 1);
        QCOMPARE(rings.front().File_Number, 1);
        QCOMPARE(rings.back().Table_Order, 24);
        QCOMPARE(rings.back().File_Number, 24 * 512);
        QCOMPARE(rings.back().Description, QStringLiteral("Tone 12288"));
        QCOMPARE(Ring_Time_Text(rings.back().Start, false), QStringLiteral("08:31:00"));
    }
};

QTEST_GUILESS_MAIN(TTest_Day_View)
#include "test_day_view.moc"
