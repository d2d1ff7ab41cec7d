// The alarm list's query: words in both languages, order, end times and filters.

#include "support/store_fixture.h"

#include <QtTest>

namespace {

// With each output on, the output filter is off: Filters expects even an alarm without outputs to
// be listed.
std::array<bool, 8> All_Outputs()
{
    std::array<bool, 8> outputs;
    outputs.fill(true);
    return outputs;
}

// The same for the days. A full set means no day filter, not "runs on at least one day".
BooleanArray All_Days()
{
    BooleanArray days;
    days.fill(true);
    return days;
}

// A relative start keeps its anchor in the hour and the size of its offset in the minute. QTime
// has no sign, so that goes to Negative: Relative(3, -10) is stored as 03:10 with Negative set and
// is listed as "Asr -10". The offset must stay under 60 minutes to make a valid time.
TTest_Alarm Relative(int anchor, int offset)
{
    TTest_Alarm entry;
    entry.Start.Time = QTime(anchor, std::abs(offset));
    entry.Start.Relative = true;
    entry.Start.Negative = offset < 0;
    return entry;
}

}  // namespace

// Each test builds its own store fixture, adds alarms to a table, opens the list and compares
// whole columns of Query_Time as joined text. The language and the sound delay are globals outside
// the fixture, so init resets them before each test and each data row.
class TTest_List_Query : public QObject
{
    Q_OBJECT

    // Column `name` of every listed row, in list order, joined by "|".
    static QString Column(TStore_Fixture& fixture, const QString& name)
    {
        QStringList values;
        TQuery& list = *fixture.Store->Query_Time;
        // The walk leaves the list past its last row, so a test that then reads the current row
        // has to move to one first. Null and empty text both come out as an empty cell.
        for (list.First(); !list.Eof(); list.Next())
            values << list.Field(name).toString();
        return values.join(QLatin1Char('|'));
    }

private slots:
    void init() { Reset_Program_Values(); }

    void Words_And_Order_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("types");
        // As minutes of the day, Fajr +30 is stored as 30 and the fixed 00:05 as 5. Only the rule
        // that relative starts come first keeps the fixed one in fifth place.
        QTest::newRow("English") << false << "Fajr +30|Shuruq -05|Dhuhr +00|Asr -10|00:05:00|07:00:00"
                                 << "Sound|Control|Control => Sound|Sound => Control|Sound|Sound";
        QTest::newRow("Arabic") << true
                                << QString::fromUtf8("وقت الفجر +30|وقت شروق الشمس -05|وقت الظهر +00|وقت العصر -10|00:05:00|07:00:00")
                                << QString::fromUtf8("صوت|تحكم|تحكم ثم صوت|صوت ثم تحكم|صوت|صوت");
    }

    // The same six alarms are listed in either language, and the order must not depend on the
    // words. Four empty end cells join to four bars, so "||||0" covers the relative rows and the
    // first digit of the fifth row's end time.
    void Words_And_Order()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, starts);
        QFETCH(QString, types);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        // Added out of order: the list sorts relative starts first, then by minute of the day.
        TTest_Alarm fixed_late;
        fixed_late.Start.Time = QTime(7, 0);
        fixture.Add_Alarm(table, fixed_late);
        TTest_Alarm asr = Relative(3, -10);
        asr.Alarm_Type = TAlarm_Type(3);
        fixture.Add_Alarm(table, asr);
        TTest_Alarm fixed_early;
        fixed_early.Start.Time = QTime(0, 5);
        fixture.Add_Alarm(table, fixed_early);
        TTest_Alarm dhuhr = Relative(2, 0);
        dhuhr.Alarm_Type = TAlarm_Type(2);
        fixture.Add_Alarm(table, dhuhr);
        TTest_Alarm shuruq = Relative(1, -5);
        shuruq.Alarm_Type = TAlarm_Type(1);
        fixture.Add_Alarm(table, shuruq);
        fixture.Add_Alarm(table, Relative(0, 30));

        // Set before the list is opened, because the words come with the rows of the query.
        Is_Arabic = arabic;
        fixture.List_All(table);
        QCOMPARE(Column(fixture, QStringLiteral("r_time")), starts);
        QCOMPARE(Column(fixture, QStringLiteral("AlarmType")), types);
        // Relative starts have no end in the list.
        QCOMPARE(Column(fixture, QStringLiteral("a_finishtime")).left(5), QStringLiteral("||||0"));

        // The editor reads the anchor and offset back from the current row.
        fixture.Store->Query_Time->Move_To(3);
        // Rows count from 0, so row 3 is "Asr -10". The anchor comes back as hour 3 and the offset
        // as minute 10, with its sign in a flag of its own.
        fixture.Store->Get_Values_From_DB_Lessons();
        QCOMPARE(fixture.Store->Val_Run_Hour, 3);
        QCOMPARE(fixture.Store->Val_Run_Minute, 10);
        QVERIFY(fixture.Store->Val_Is_AlarmStart_Relative && fixture.Store->Val_Is_AlarmStart_Negative);
        QCOMPARE(fixture.Store->Val_AlarmType, std::uint8_t(3));
    }

    // The sound's length is in milliseconds and the control's in seconds. An empty cell is
    // expected for the part that a type doesn't have.
    void End_Times_And_Durations_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("duration_ms");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("sound_cell");
        QTest::addColumn<QString>("control_cell");
        // Sound delay 3 s, added after the sound for types 0 and 3 only; 90.5 s rounds to 90.
        QTest::newRow("sound only") << 0 << QTime(7, 0) << 90500 << 0 << "07:01:33" << "00:01:30" << "";
        QTest::newRow("control only") << 1 << QTime(7, 0) << 0 << 10 << "07:00:10" << "" << "00:00:10";
        // Control first: 10 + 90 = 100 seconds, with no sound delay, ends at 07:01:40. The next
        // row adds the delay between sound and control: 90 + 3 + 10 = 103 seconds, so 07:01:43.
        QTest::newRow("control then sound") << 2 << QTime(7, 0) << 90500 << 10 << "07:01:40" << "00:01:30" << "00:00:10";
        QTest::newRow("sound then control") << 3 << QTime(7, 0) << 90500 << 10 << "07:01:43" << "00:01:30" << "00:00:10";
        // 90 seconds of sound and 3 of delay run 33 seconds past midnight, and the end must start
        // again from 00:00:00.
        QTest::newRow("wraps past midnight") << 0 << QTime(23, 59) << 90000 << 0 << "00:00:33" << "00:01:30" << "";
    }

    void End_Times_And_Durations()
    {
        QFETCH(int, type);
        QFETCH(QTime, start);
        QFETCH(int, duration_ms);
        QFETCH(int, control);
        QFETCH(QString, end);
        QFETCH(QString, sound_cell);
        QFETCH(QString, control_cell);
        TStore_Fixture fixture;
        Sound_Delay = 3;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        entry.Alarm_Type = TAlarm_Type(type);
        entry.Start.Time = start;
        entry.File_Duration = duration_ms;
        entry.Control_Duration = control;
        entry.Description = QStringLiteral("bell");
        // Leaves the table with just the alarm added next, so each column is a single cell and the
        // update below, which has no condition, changes that row alone.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("delete from tbl_time"));
        fixture.Add_Alarm(table, entry);
        // The name is written for each type, control only included, so the check on a_filename
        // shows that the list itself hides it for type 1.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set file_name = 'bell.mp3'"));
        fixture.List_All(table);
        QCOMPARE(Column(fixture, QStringLiteral("a_finishtime")), end);
        QCOMPARE(Column(fixture, QStringLiteral("F_Duration")), sound_cell);
        QCOMPARE(Column(fixture, QStringLiteral("C_Duration")), control_cell);
        QCOMPARE(Column(fixture, QStringLiteral("a_filename")), type == 1 ? QString() : QStringLiteral("bell.mp3"));
        QCOMPARE(Column(fixture, QStringLiteral("rm")), start.toString(QStringLiteral("mm")));
    }

    void Lesson_Columns()
    {
        TStore_Fixture fixture;
        Is_Arabic = false;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm plain;
        plain.Has_Priority = true;  // meaningless without a lesson
        // The first entry is d1, so this alarm has d1, d3 and d7: its d2 cell is empty and its d7
        // cell has a star.
        plain.Days = {true, false, true, false, false, false, true};
        plain.Outputs = {false, true, false, false, false, false, false, false};
        fixture.Add_Alarm(table, plain);
        TTest_Alarm lesson;
        lesson.Start.Time = QTime(8, 0);
        lesson.Is_Alarm_Lesson = true;
        lesson.Has_Priority = true;
        lesson.Is_Display_Off = true;
        lesson.Lesson_End.Time = QTime(3, 0);  // Asr + 00
        lesson.Lesson_End.Relative = true;
        fixture.Add_Alarm(table, lesson);
        // A copy, so it is still a lesson with the display off. Only the start, the kind of end
        // and the priority differ.
        TTest_Alarm fixed_end = lesson;
        fixed_end.Start.Time = QTime(9, 0);
        fixed_end.Lesson_End.Relative = false;
        fixed_end.Lesson_End.Time = QTime(9, 45);
        fixed_end.Has_Priority = false;
        fixture.Add_Alarm(table, fixed_end);

        fixture.List_All(table);
        QCOMPARE(Column(fixture, QStringLiteral("lesson_finish_time1")), QStringLiteral("|Asr +00|09:45:00"));
        // The star needs both a lesson and the priority flag. The first row has only the flag, the
        // third is only a lesson.
        QCOMPARE(Column(fixture, QStringLiteral("hasPriority")), QStringLiteral("|*|"));
        QCOMPARE(Column(fixture, QStringLiteral("isDisplayOff")), QStringLiteral("|*|*"));
        QCOMPARE(Column(fixture, QStringLiteral("d2")), QStringLiteral("|*|*"));
        QCOMPARE(Column(fixture, QStringLiteral("d7")), QStringLiteral("*|*|*"));
        QCOMPARE(Column(fixture, QStringLiteral("o2")), QStringLiteral("*||"));
        // Column has left the list at its end, so go back to the first row. Its lesson end must be
        // a real null, which the joined text can't tell from empty text.
        fixture.Store->Query_Time->First();
        QVERIFY(fixture.Store->Query_Time->Field(QStringLiteral("lesson_finish_time1")).isNull());
    }

    void Filters()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        const int other = fixture.Add_Table(QStringLiteral("Term 2"));
        TTest_Alarm no_days;
        // Empty braces set each day to false; the outputs below are cleared the same way.
        no_days.Days = {};
        no_days.Description = QStringLiteral("no days");
        fixture.Add_Alarm(table, no_days);
        TTest_Alarm no_outputs;
        no_outputs.Outputs = {};
        no_outputs.Start.Time = QTime(8, 0);
        no_outputs.Description = QStringLiteral("no outputs");
        fixture.Add_Alarm(table, no_outputs);
        TTest_Alarm priority_lesson;
        priority_lesson.Start.Time = QTime(9, 0);
        priority_lesson.Is_Alarm_Lesson = true;
        priority_lesson.Has_Priority = true;
        priority_lesson.Description = QStringLiteral("lesson");
        fixture.Add_Alarm(table, priority_lesson);
        TTest_Alarm priority_only;
        priority_only.Start.Time = QTime(10, 0);
        priority_only.Has_Priority = true;
        priority_only.Description = QStringLiteral("not a lesson");
        fixture.Add_Alarm(table, priority_only);
        // The same alarm in the other table. It would show as a second "not a lesson" if the list
        // let in rows of another profile.
        fixture.Add_Alarm(other, priority_only);

        const auto listed = [&](const BooleanArray& days, const std::array<bool, 8>& outputs, bool lesson,
                                bool priority, int profile) {
            fixture.Store->Filter_Lessons(days, outputs, lesson, priority, false, profile);
            return Column(fixture, QStringLiteral("description"));
        };
        QCOMPARE(listed(All_Days(), All_Outputs(), false, false, table), QStringLiteral("no days|no outputs|lesson|not a lesson"));
        // With no day or output filter the condition starts with the constant 1, which holds for
        // each row.
        QCOMPARE(fixture.Store->SQL_Where.left(2), QStringLiteral(" 1"));
        BooleanArray six_days = All_Days();
        // One day off brings in the day and the output conditions together: "no outputs" goes as
        // well as "no days", though all outputs are still asked for. Switching off one output
        // below does the same.
        six_days[6] = false;
        QCOMPARE(listed(six_days, All_Outputs(), false, false, table), QStringLiteral("lesson|not a lesson"));
        std::array<bool, 8> seven_outputs = All_Outputs();
        seven_outputs[7] = false;
        QCOMPARE(listed(All_Days(), seven_outputs, false, false, table), QStringLiteral("lesson|not a lesson"));
        // The priority filter wants lessons that have the flag, so "not a lesson" stays out
        // although its flag is set.
        QCOMPARE(listed(All_Days(), All_Outputs(), false, true, table), QStringLiteral("lesson"));
        QCOMPARE(listed(All_Days(), All_Outputs(), true, false, table), QStringLiteral("lesson"));
        // No day chosen matches nothing, the opposite of a full set. Profile -1 also gives an
        // empty list.
        QCOMPARE(listed(BooleanArray{}, All_Outputs(), false, false, table), QString());
        QCOMPARE(listed(All_Days(), All_Outputs(), false, false, -1), QString());
    }

    // An add or a change puts its one row where the list, read again, would show it, with
    // the same values; a change that the filters now hide takes the row out.
    void Add_And_Change_Keep_The_List_As_Read_Again()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        const int other = fixture.Add_Table(QStringLiteral("Other"));
        BooleanArray saturday{};
        saturday[0] = true;
        const auto rows_of = [](const TQuery& list) {
            QList<QVariantList> rows;
            for (int row = 0; row < list.Record_Count(); ++row)
                rows << list.Row(row);
            return rows;
        };
        // The rows are copied before Filter_Lessons, which reads the same Query_Time again;
        // afterwards the list kept up by the add or change would be gone.
        const auto check = [&](const BooleanArray& days) {
            const QList<QVariantList> kept = rows_of(*fixture.Store->Query_Time);
            fixture.Store->Filter_Lessons(days, All_Outputs(), false, false, false, table);
            QCOMPARE(kept, rows_of(*fixture.Store->Query_Time));
        };
        // Opened with the filter that check uses, so the first add already has a list to go into.
        fixture.Store->Filter_Lessons(saturday, All_Outputs(), false, false, false, table);
        QList<int> ids;
        // Five starts serve twelve alarms, so some listed rows share a start: alarms 1 and 6 are
        // both Fajr +05. Rows with equal starts must also land where a new read puts them.
        const QList<TTest_Alarm> entries{Relative(2, -12), Relative(0, 5), Relative(2, 3), TTest_Alarm(), Relative(5, 0)};
        for (int i = 0; i < 12; ++i) {
            TTest_Alarm entry = entries[i % entries.size()];
            // Only the plain entry has a fixed start, and its time changes with i: 09:39 for i = 3
            // and 08:44 for i = 8.
            if (!entry.Start.Relative)
                entry.Start.Time = QTime(6 + (i * 7) % 9, (i * 13) % 60);
            entry.Days.fill(false);
            // Alarms 2, 5, 8 and 11 miss Saturday, and 4 and 9 go to the other table. The list
            // must end up with the other six, so adding a hidden alarm is tested as well.
            entry.Days[i % 3 == 2 ? 1 : 0] = true;
            entry.Profile_Id = i % 5 == 4 ? other : table;
            entry.Description = QStringLiteral("bell %1").arg(i);
            // The answer is set before the call, ready for a question that comes up while saving.
            fixture.Prompts.Answer_Yes_No(true);
            const TSave_Result result = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(entry));
            QVERIFY(result.Stored());
            ids << result.Id;
            check(saturday);
        }
        // Changes of the current row: a later time, a relative start, off Saturday, back on.
        for (int i = 0; i < 6; ++i) {
            // Steps of 5 through twelve ids pick alarms 0, 5, 10, 3, 8 and 1, with no repeats.
            const int id = ids[(i * 5) % ids.size()];
            // Locate also makes the row current, which Current_Alarm and the edit rely on. Alarms
            // 5 and 8 are not on Saturday, so they are not in the list and are passed over.
            if (!fixture.Store->Query_Time->Locate(QStringLiteral("id"), id))
                continue;
            TAlarm alarm = fixture.Store->Current_Alarm();
            alarm.Start.Time = QTime(5 + i, 59 - i);
            alarm.Start.Relative = i % 2 == 1;
            // On i = 3 the alarm loses Saturday and its row must leave the list. The day set below
            // means it still has a day to run on.
            alarm.Days[0] = i != 3;
            alarm.Days[1] = true;
            fixture.Prompts.Answer_Yes_No(true);
            QVERIFY(Told(fixture.Prompts, fixture.Store->Edit_Inside_DB_Lessons(false, alarm)).Stored());
            check(saturday);
        }
    }
};

QTEST_GUILESS_MAIN(TTest_List_Query)
#include "test_list_query.moc"
