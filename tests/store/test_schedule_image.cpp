// The clock's schedule image: record bytes, order within a day, sections and counts.

#include "support/fixtures.h"
#include "support/store_fixture.h"

#include <QtTest>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

TTest_Alarm Saturday(TTest_Alarm entry)
{
    entry.Days = {true, false, false, false, false, false, false};
    return entry;
}

}  // namespace

class TTest_Schedule_Image : public QObject
{
    Q_OBJECT

private slots:
    void Record_Bytes_data()
    {
        QTest::addColumn<TTest_Alarm>("entry");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("record");

        TTest_Alarm fixed;
        fixed.Start.Time = QTime(7, 30);
        fixed.File_Duration = 2500;  // 2.5 s rounds to 2; delay 3
        QTest::newRow("fixed, sound only") << fixed << 1 << Bytes({7, 30, 0, 1, 0, 0, 5, 0, 254, 1, 255, 255});
        TTest_Alarm odd = fixed;
        odd.File_Duration = 3500;
        odd.Outputs = {true, true, false, false, false, false, false, false};
        QTest::newRow("3.5 s rounds to 4, outputs 1 and 2") << odd << 1 << Bytes({7, 30, 0, 1, 0, 0, 7, 0, 252, 1, 255, 255});
        TTest_Alarm before_maghrib;
        before_maghrib.Start.Time = QTime(4, 10);
        before_maghrib.Start.Relative = true;
        before_maghrib.Start.Negative = true;
        before_maghrib.Alarm_Type = TAlarm_Type(1);
        before_maghrib.Control_Duration = 3725;
        before_maghrib.Outputs = {};
        QTest::newRow("10 before Maghrib, control only") << before_maghrib << 2 << Bytes({28, 138, 0, 1, 1, 2, 5, 64, 255, 1, 255, 255});
        TTest_Alarm type3;
        type3.Alarm_Type = TAlarm_Type(3);
        type3.File_Duration = 30000;
        type3.Control_Duration = 10;
        QTest::newRow("sound then control") << type3 << 1 << Bytes({7, 0, 0, 1, 0, 0, 43, 193, 254, 1, 255, 255});
        TTest_Alarm type2 = type3;
        type2.Alarm_Type = TAlarm_Type(2);
        QTest::newRow("control then sound keeps the control time") << type2 << 2 << Bytes({7, 0, 0, 1, 0, 0, 10, 130, 254, 1, 255, 255});
        TTest_Alarm lesson;
        lesson.Is_Alarm_Lesson = true;
        lesson.Lesson_End.Time = QTime(13, 45);
        lesson.Has_Priority = true;
        lesson.Is_Display_Off = true;
        QTest::newRow("lesson with priority and display off") << lesson << 1 << Bytes({7, 0, 0, 1, 0, 0, 3, 0, 254, 1, 205, 45});
        TTest_Alarm relative_end = lesson;
        relative_end.Lesson_End.Time = QTime(3, 20);
        relative_end.Lesson_End.Relative = true;
        relative_end.Lesson_End.Negative = true;
        relative_end.Has_Priority = false;
        relative_end.Is_Display_Off = false;
        QTest::newRow("lesson ending 20 before Asr") << relative_end << 1 << Bytes({7, 0, 0, 1, 0, 0, 3, 0, 254, 1, 27, 148});
        TTest_Alarm not_lesson = lesson;
        not_lesson.Is_Alarm_Lesson = false;
        QTest::newRow("flags without a lesson") << not_lesson << 1 << Bytes({7, 0, 0, 1, 0, 0, 3, 0, 254, 1, 255, 255});
    }

    void Record_Bytes()
    {
        QFETCH(TTest_Alarm, entry);
        QFETCH(int, port);
        QFETCH(QByteArray, record);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        const int id = fixture.Add_Alarm(table, Saturday(entry));
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set controlport_number = %1").arg(port));
        record[3] = char(2);  // second in preparation order
        const TSchedule_Image image
            = fixture.Store->Generate_Alarm_Data_Lessons({QStringLiteral("999"), QString::number(id)}, 3);
        QCOMPARE(image.Alarm_Array, record);
        QCOMPARE(image.Max_Table_Order, 1u);
    }

    void Sections_And_Order()
    {
        TStore_Fixture fixture;
        const int first = fixture.Add_Table(QStringLiteral("First"));
        const int second = fixture.Add_Table(QStringLiteral("Second"));
        fixture.Add_Table(QStringLiteral("Empty"));
        // Table "Second" runs on Saturday and Monday, before "First" in the day.
        TTest_Alarm early;
        early.Start.Time = QTime(6, 0);
        early.Days = {true, false, true, false, false, false, false};
        const int second_alarm = fixture.Add_Alarm(second, early);
        const auto relative = [](int anchor, int offset) {
            TTest_Alarm entry;
            entry.Start.Time = QTime(anchor, std::abs(offset));
            entry.Start.Relative = true;
            entry.Start.Negative = offset < 0;
            entry.Days = {true, false, false, false, false, false, false};
            return entry;
        };
        fixture.Add_Alarm(first, relative(4, 0));
        fixture.Add_Alarm(first, relative(4, -5));
        TTest_Alarm fixed;
        fixed.Start.Time = QTime(7, 30);
        fixed.Days = {true, false, false, false, false, false, false};
        fixture.Add_Alarm(first, fixed);
        fixture.Add_Alarm(first, relative(4, -10));

        const TSchedule_Image compiled = fixture.Store->Generate_Alarm_Data_Lessons({}, 3);
        const QByteArray& image = compiled.Alarm_Array;
        QCOMPARE(image.size(), 6 * 12);
        QStringList saturday;
        for (int r = 0; r < 5; ++r)
            saturday << QStringLiteral("%1,%2,%3").arg(int(std::uint8_t(image[r * 12 + 9]))).arg(int(std::uint8_t(image[r * 12]))).arg(int(std::uint8_t(image[r * 12 + 1])));
        QCOMPARE(saturday, (QStringList{"1,7,30", "1,28,138", "1,28,133", "1,28,0", "2,6,0"}));
        QCOMPARE(int(std::uint8_t(image[5 * 12 + 9])), 2);  // Monday's record of table 2
        QCOMPARE(compiled.Max_Table_Order, 2u);
        // No file numbers given: every file number is 0.
        QCOMPARE(image.mid(2, 2), Bytes({0, 0}));
        QCOMPARE(fixture.Store->GetAlarmCountDays_Lessons(), (AlarmsInDay{5, 0, 1, 0, 0, 0, 0}));

        QStringList file_names;
        for (int i = 1; i < 1000; ++i)
            file_names << QStringLiteral("x%1").arg(i);
        file_names << QString::number(second_alarm);
        QCOMPARE(fixture.Store->Generate_Alarm_Data_Lessons(file_names, 3).Alarm_Array.mid(4 * 12 + 2, 2), Bytes({3, 232}));
    }

    void Empty_Database()
    {
        TStore_Fixture fixture;
        const TSchedule_Image image = fixture.Store->Generate_Alarm_Data_Lessons({QStringLiteral("1")}, 3);
        QVERIFY(image.Alarm_Array.isEmpty());
        QCOMPARE(image.Max_Table_Order, 0u);
        QCOMPARE(fixture.Store->GetAlarmCountDays_Lessons(), AlarmsInDay{});
    }

    // The counts tell the clock how long each day section is: they count what the image
    // holds, so an alarm whose table is gone (a database copied from elsewhere) counts nowhere.
    void Counts_Match_The_Sections()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        fixture.Add_Alarm(table, Saturday(TTest_Alarm()));
        TTest_Alarm every_day;
        every_day.Start.Time = QTime(9, 0);
        fixture.Add_Alarm(table, every_day);
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral(
            "insert into tbl_time (profile_id, run_time, lesson_finish_time, day1, day2) values (999, '08:00:00', '00:00:00', -1, -1)"));
        const TSchedule_Image image = fixture.Store->Generate_Alarm_Data_Lessons({}, 3);
        const AlarmsInDay counts = fixture.Store->GetAlarmCountDays_Lessons();
        QCOMPARE(counts, (AlarmsInDay{2, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(image.Section_Counts, counts);
        int records = 0;
        for (std::uint16_t count : counts)
            records += count;
        QCOMPARE(image.Alarm_Array.size(), records * 12);
    }

    // The image "diff" compiles numbers the alarms from the compile's own rows: it must
    // be the image a programming run sends, each number standing for the alarm the
    // preparation gave it, with the day view's labels, whatever shape the rows have.
    void Numbered_Image_Is_What_A_Run_Sends_data()
    {
        QTest::addColumn<QStringList>("statements");
        const QString tables = QStringLiteral(
            "insert into profiles (id, profile_name, sort_id) values (1, 'Later', 2), (2, 'Sooner', 1)");
        const QString alarms = QStringLiteral(
            "insert into tbl_time (id, profile_id, run_time, lesson_finish_time, file_duration, extension, description, "
            "task_name, day1, day2, day3, day4, day5, day6, day7, output1) values "
            "(1, 1, '07:00:00', '00:00:00', 1500, 'mp3', 'first', 'task 1', -1, 0, 0, 0, 0, 0, 0, -1), "
            "(2, 2, '07:00:00', '00:00:00', 2500, 'mp3', 'second', '', -1, -1, 0, 0, 0, 0, 0, -1), "
            "(3, 1, '06:00:00', '00:00:00', 500, 'mp3', 'no day', '', 0, 0, 0, 0, 0, 0, 0, -1), "
            "(4, 99, '08:00:00', '00:00:00', 1000, 'mp3', 'table gone', '', -1, 0, 0, 0, 0, 0, 0, -1), "
            "(5, 2, '06:30:00', '00:00:00', 1000, 'mp3', 42, NULL, 0, 0, 0, 0, 0, 0, -1, -1)");
        QTest::newRow("tables out of id order") << QStringList{tables, alarms};
        // Day columns as SQL reads them, as the counts of the settings frame and the
        // preparation do: '0.5' and 2^32 run, 'abc' and NULL do not.
        QTest::newRow("odd day values") << QStringList{
            tables, alarms,
            QStringLiteral("update tbl_time set day1 = '0.5', day7 = NULL where id = 5"),
            QStringLiteral("update tbl_time set day1 = 4294967296, day2 = 'abc' where id = 2")};
        // A table order that is not a whole number: SQLite's order of mixed types.
        QTest::newRow("table order as text") << QStringList{
            tables, alarms, QStringLiteral("update profiles set sort_id = 'x' where id = 1")};
        // Ids far apart, one below zero: looked up without a table by id.
        QTest::newRow("ids far apart") << QStringList{
            tables, alarms, QStringLiteral("update tbl_time set id = 9000000000 where id = 1"),
            QStringLiteral("update tbl_time set id = -7 where id = 2")};
        // A table copied without its key, where an id can stand twice: every row of that
        // id takes the id's first number, as the preparation's list gives it.
        QTest::newRow("an id twice") << QStringList{
            tables, alarms, QStringLiteral("create table copied as select * from tbl_time"),
            QStringLiteral("drop table tbl_time"), QStringLiteral("alter table copied rename to tbl_time"),
            QStringLiteral("update tbl_time set id = 2 where id = 5")};
        QTest::newRow("no alarm") << QStringList{tables};
    }

    void Numbered_Image_Is_What_A_Run_Sends()
    {
        QFETCH(QStringList, statements);
        TStore_Fixture fixture;
        for (const QString& statement : statements)
            fixture.Data_Module.Exec_Temp_Query(statement);
        for (const char* id : {"1", "2", "3", "4", "5", "9000000000", "-7"})
            Write_File(Data_Folder_Path + QStringLiteral("/Songs/%1.mp3").arg(QLatin1String(id)), "tone");

        const TProgramming_Run run = fixture.Store->Compile_Programming_Run(3, true);
        const TNumbered_Image numbered = fixture.Store->Numbered_Image(3);
        QCOMPARE(numbered.Image.Alarm_Array, run.Alarm_Array);
        QCOMPARE(numbered.Image.Section_Counts, run.Counts);
        QCOMPARE(numbered.Image.Max_Table_Order, run.Max_Table_Order);
        QCOMPARE(numbered.Alarms.Count(), int(run.File_Names.size()));
        const TRemarks::TDay_View_Source day_view = fixture.Store->Day_View_Source(3, -1);
        const TFile_Numbers run_numbers = TFile_Numbers::From_Names(run.File_Names);
        for (qsizetype i = 0; i < run.File_Names.size(); ++i) {
            const int number = int(i + 1);
            QCOMPARE(numbered.Alarms.Number_Of_Text(run.File_Names[i]), run_numbers.Of_Text(run.File_Names[i]));
            const TRing_Labels::TAlarm_Label expected = day_view.Labels.By_File_Number.value(number);
            const TRing_Labels::TAlarm_Label label = numbered.Alarms.Label(number);
            QCOMPARE(label.Description, expected.Description);
            QCOMPARE(label.Task_Name, expected.Task_Name);
            QCOMPARE(label.Sound_Seconds, expected.Sound_Seconds);
            const std::string_view description = numbered.Alarms.Description(number);
            QCOMPARE(QString::fromUtf8(description.data(), qsizetype(description.size())), expected.Description);
        }
        QCOMPARE(numbered.Alarms.Number_Of_Id(3), 0);  // runs on no day: no file
        QCOMPARE(numbered.Tables.Table_Names, day_view.Labels.Table_Names);
    }

    // One run: the sounds numbered in table order, the image compiled with those numbers
    // and the delay given, the counts and the table order, all in the value returned.
    void Programming_Run_Carries_Everything()
    {
        TStore_Fixture fixture;
        const int later = fixture.Add_Table(QStringLiteral("Later"));
        const int sooner = fixture.Add_Table(QStringLiteral("Sooner"));
        fixture.Store->Update_Profile_Order({sooner, later});
        TTest_Alarm entry = Saturday(TTest_Alarm());
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.File_Duration = 1500;
        const int later_alarm = fixture.Add_Alarm(later, entry);
        entry.Start.Time = QTime(9, 0);
        const int sooner_alarm = fixture.Add_Alarm(sooner, entry);

        TProgramming_Run run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(4));
        QVERIFY(run.Sounds_Ready);
        QVERIFY(run.Compiled);
        QCOMPARE(run.File_Names, (QStringList{QString::number(sooner_alarm), QString::number(later_alarm)}));
        // 1.5 s rounds to 2, plus the delay of 4: 6 s. Table "Sooner" is 1 and comes first.
        QCOMPARE(run.Alarm_Array, Bytes({9, 0, 0, 1, 0, 0, 6, 0, 254, 1, 255, 255, 7, 0, 0, 2, 0, 0, 6, 0, 254, 2, 255, 255}));
        QCOMPARE(run.Counts, (AlarmsInDay{2, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(run.Sound_Delay, 4);
        QCOMPARE(run.Max_Table_Order, 2u);
        QCOMPARE(run.Frame_Total(), 4);

        // A sound missing: nothing is compiled, unless asked for (the text dump).
        QVERIFY(QFile::remove(fixture.Songs_File(later_alarm, QStringLiteral("mp3"))));
        run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(4));
        QVERIFY(!run.Sounds_Ready);
        QVERIFY(!run.Compiled);
        QVERIFY(run.Alarm_Array.isEmpty());
        QCOMPARE(run.File_Names.size(), 2);
        run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(4, true));
        QVERIFY(run.Compiled);
        QCOMPARE(run.Alarm_Array.size(), 24);
        QCOMPARE(run.Alarm_Array.mid(12 + 2, 2), Bytes({0, 2}));  // the alarm keeps its number
    }
};

QTEST_GUILESS_MAIN(TTest_Schedule_Image)
#include "test_schedule_image.moc"
