// The checks an alarm passes before it is stored, in their order, and the start the
// editor proposes for a new alarm.

#include "support/store_fixture.h"

#include <QDir>
#include <QtTest>

#include <functional>

namespace {

using TChange = std::function<void(TAlarm&, TAlarm_Check_Context&)>;

// A lesson from one prayer-relative time to another.
TChange Relative_Lesson(int start_anchor, int start_offset, int end_anchor, int end_offset)
{
    // The four numbers are captured by copy, because a row's change runs long after this call has
    // returned. Only the alarm's start is replaced, not End_Check_Start, so the midnight check of
    // these rows still goes by the clock time that Checks_In_Order has put into the context.
    return [=](TAlarm& alarm, TAlarm_Check_Context&) {
        alarm.Is_Alarm_Lesson = true;
        alarm.Start = TAlarm_Time::Prayer(start_anchor, start_offset);
        alarm.Lesson_End = TAlarm_Time::Prayer(end_anchor, end_offset);
    };
}

}  // namespace

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, which has to be told of
// this std::function type first. The macro specialises a Qt template, so it must stand at global
// scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(TChange)

class TTest_Alarm_Checks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each data row. The ends expected
    // below are worked out with a delay of 3 seconds, so the shared Sound_Delay is set again each
    // time.
    void init() { Sound_Delay = 3; }

    // A row bends one and the same valid alarm with its change and names the check that must then
    // refuse it, or Passed. Several passing rows sit right at the edge of a rule, next to a row
    // that goes one step beyond it, so keep such pairs together when a limit moves.
    void Checks_In_Order_data()
    {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<int>("lessons_in_table");
        QTest::addColumn<TAlarm_Check>("expected");

        // The return type is spelled out because a lambda has a type of its own, while a row's
        // value must have exactly the type of its column. That is also why the lambdas below are
        // wrapped in TChange. The start is 23:start_minute:00, so minute 59 leaves 59 seconds up
        // to the last one allowed.
        const auto ends_at = [](int sound_ms, int start_minute) -> TChange {
            return [=](TAlarm& alarm, TAlarm_Check_Context& context) {
                alarm.File_Duration = sound_ms;
                context.End_Check_Start = QTime(23, start_minute);
            };
        };
        // An empty TChange means that the alarm is left as it is. Checks_In_Order tests for it
        // before the call, since calling an empty std::function throws.
        QTest::newRow("a plain sound alarm") << TChange() << 0 << TAlarm_Check::Passed;
        // 30 s of sound and the 3 s delay end at 23:59:33; 90 s pass midnight.
        QTest::newRow("ends 23:59:33") << ends_at(30000, 59) << 0 << TAlarm_Check::Passed;
        QTest::newRow("ends past midnight") << ends_at(90000, 59) << 0 << TAlarm_Check::End_After_Midnight;
        // 56.5 s round to 56, the even neighbour, and with the 3 s delay the end is 23:59:59,
        // which still passes. Rounded up to 57 the end would be midnight and the alarm refused.
        QTest::newRow("half a second rounds to even") << ends_at(56500, 59) << 0 << TAlarm_Check::Passed;
        // A start ten minutes before Asr has no fixed clock time, so the end is reckoned from
        // End_Check_Start instead: 23:59:00 plus 90 s of sound and the 3 s delay is 00:00:33 on
        // the next day.
        QTest::newRow("relative start, picker past midnight")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context& context) {
                   alarm.Start = TAlarm_Time::Prayer(Asr, -10);
                   alarm.File_Duration = 90000;
                   context.End_Check_Start = QTime(23, 59);
               })
            << 0 << TAlarm_Check::End_After_Midnight;
        // A control-only alarm ends after its Control_Duration: 23:59:00 plus 59 s is 23:59:59. If
        // the 3 s sound delay were added here too, the end would be 00:00:02 and the alarm
        // refused.
        QTest::newRow("control ends 23:59:59 with no delay")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context& context) {
                   alarm.Alarm_Type = TAlarm_Type::Control;
                   alarm.Control_Duration = 59;
                   context.End_Check_Start = QTime(23, 59);
               })
            << 0 << TAlarm_Check::Passed;
        QTest::newRow("adding without a sound")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context&) { alarm.Sound_Path.clear(); }) << 0
            << TAlarm_Check::No_Sound_File;
        // An empty path in a change means that no new sound was chosen, so it passes once Adding
        // is false. The row above, with Adding left at its default, has the same empty path
        // refused.
        QTest::newRow("changing without a new sound")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context& context) {
                   alarm.Sound_Path.clear();
                   context.Adding = false;
               })
            << 0 << TAlarm_Check::Passed;
        QTest::newRow("empty description") << TChange([](TAlarm& alarm, TAlarm_Check_Context&) { alarm.Description.clear(); })
                                           << 0 << TAlarm_Check::No_Description;
        // Two rules are broken at once, and the answer shows which check comes first. If the
        // weekday check ran before the description check, this row would give No_Weekday.
        QTest::newRow("the first failing check wins")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context&) {
                   alarm.Description.clear();
                   alarm.Days = {};
               })
            << 0 << TAlarm_Check::No_Description;
        // Dhuhr + 30 is 150, Asr - 45 is 135: one anchor step counts as 60 minutes.
        QTest::newRow("lesson Dhuhr+30 to Asr-45") << Relative_Lesson(Dhuhr, 30, Asr, -45) << 0
                                                   << TAlarm_Check::Lesson_End_Not_After_Start;
        // Both ends come to 150 by the count above. The end must be strictly later than the start,
        // so equality is refused as well.
        QTest::newRow("lesson ending as it starts") << Relative_Lesson(Dhuhr, 30, Dhuhr, 30) << 0
                                                    << TAlarm_Check::Lesson_End_Not_After_Start;
        // Asr + 0 is 180 and so lies after Dhuhr + 30 at 150. Together with the Asr - 45 row this
        // pins both sides of the comparison.
        QTest::newRow("lesson Dhuhr+30 to Asr+0") << Relative_Lesson(Dhuhr, 30, Asr, 0) << 0 << TAlarm_Check::Passed;
        // Relative_Lesson first sets an end that lies before the start, then the end becomes a
        // fixed 01:00. A fixed time cannot be set against a prayer-relative one without knowing
        // the day's prayer times, so the comparison must be left out.
        QTest::newRow("fixed lesson end is not compared")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context& context) {
                   Relative_Lesson(Asr, 0, Dhuhr, 0)(alarm, context);
                   alarm.Lesson_End = TAlarm_Time::Fixed(QTime(1, 0));
               })
            << 0 << TAlarm_Check::Passed;
        // Asr is 180 and Dhuhr 120, so this pair would be refused for a lesson. With
        // Is_Alarm_Lesson off again the stale lesson end must not block the alarm.
        QTest::newRow("no lesson, ends not compared")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context& context) {
                   Relative_Lesson(Asr, 0, Dhuhr, 0)(alarm, context);
                   alarm.Is_Alarm_Lesson = false;
               })
            << 0 << TAlarm_Check::Passed;
        QTest::newRow("no weekday") << TChange([](TAlarm& alarm, TAlarm_Check_Context&) { alarm.Days = {}; }) << 0
                                    << TAlarm_Check::No_Weekday;
        QTest::newRow("sound alarm without output")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context&) { alarm.Outputs = {}; }) << 0 << TAlarm_Check::Passed;
        // The row above passes with the same empty outputs; here the type is changed as well, and
        // that alone makes an output compulsory.
        QTest::newRow("sound then control without output")
            << TChange([](TAlarm& alarm, TAlarm_Check_Context&) {
                   alarm.Alarm_Type = TAlarm_Type::Sound_Then_Control;
                   alarm.Outputs = {};
               })
            << 0 << TAlarm_Check::No_Output;
        // The control port's output is switched, never played on; the other one may play.
        const auto port_and_outputs = [](TAlarm_Type type, int port, OutputArray outputs) -> TChange {
            // Ports are numbered from 1 while the outputs are an array from 0, so port 2 belongs
            // to the second element: {false, true} clashes with it and {true, false} does not. The
            // values are captured by copy, since the change outlives this call.
            return [=](TAlarm& alarm, TAlarm_Check_Context&) {
                alarm.Alarm_Type = type;
                alarm.ControlPort_Number = port;
                alarm.Outputs = outputs;
            };
        };
        QTest::newRow("sound then control plays on its port 1")
            << port_and_outputs(TAlarm_Type::Sound_Then_Control, 1, {true, true}) << 0
            << TAlarm_Check::Control_Port_Output;
        QTest::newRow("control then sound plays on its port 2")
            << port_and_outputs(TAlarm_Type::Control_Then_Sound, 2, {false, true}) << 0
            << TAlarm_Check::Control_Port_Output;
        QTest::newRow("control then sound on port 2 plays on output 1")
            << port_and_outputs(TAlarm_Type::Control_Then_Sound, 2, {true, false}) << 0 << TAlarm_Check::Passed;
        // Output 1 is ticked and is also the control port, which is refused for the two mixed
        // types above. A control-only alarm plays no sound, so there is nothing to keep off that
        // output.
        QTest::newRow("control only may tick its port")
            << port_and_outputs(TAlarm_Type::Control, 1, {true, true}) << 0 << TAlarm_Check::Passed;
        QTest::newRow("no output comes before the port")
            << port_and_outputs(TAlarm_Type::Sound_Then_Control, 1, {}) << 0 << TAlarm_Check::No_Output;
        // The end is a fixed time so that the comparison of relative lesson ends stays out of
        // these rows and only the count of lessons can decide.
        const TChange lesson = [](TAlarm& alarm, TAlarm_Check_Context&) {
            alarm.Is_Alarm_Lesson = true;
            alarm.Lesson_End = TAlarm_Time::Fixed(QTime(8, 0));
        };
        // The number in the row is what the table already holds, without the alarm being checked:
        // 23 and this one make 24, which is still allowed, while 24 and this one make 25.
        QTest::newRow("24th lesson alarm") << lesson << 23 << TAlarm_Check::Passed;
        QTest::newRow("25th lesson alarm") << lesson << 24 << TAlarm_Check::Too_Many_Lessons;
        // The limit is on lesson alarms, not on alarms: a table that is full of lessons still
        // takes other alarms.
        QTest::newRow("25th alarm, not a lesson") << TChange() << 24 << TAlarm_Check::Passed;
        // Stored_Was_Lesson tells the check that the alarm is already among the 24 counted, so
        // storing it again leaves the count at 24. Without that flag a full table could no longer
        // have its lessons edited.
        QTest::newRow("changing one of 24 lessons")
            << TChange([lesson](TAlarm& alarm, TAlarm_Check_Context& context) {
                   lesson(alarm, context);
                   context.Adding = false;
                   context.Stored_Was_Lesson = true;
               })
            << 24 << TAlarm_Check::Passed;
        // Stored_Was_Lesson keeps its default here, so the change adds a lesson to the 24 already
        // there and is refused just like an add.
        QTest::newRow("changing an alarm into a 25th lesson")
            << TChange([lesson](TAlarm& alarm, TAlarm_Check_Context& context) {
                   lesson(alarm, context);
                   context.Adding = false;
               })
            << 24 << TAlarm_Check::Too_Many_Lessons;
    }

    // Runs one row in a database of its own: it fills the tables with lesson alarms, builds an
    // alarm that passes, applies the row's change and asks for the verdict. The alarm has to be
    // valid before the change, or a row would be refused for a reason other than the one it is
    // about.
    void Checks_In_Order()
    {
        QFETCH(TChange, change);
        QFETCH(int, lessons_in_table);
        QFETCH(TAlarm_Check, expected);

        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        // This table takes whatever the first one does not get of the 30 lessons: 7 when the row
        // asks for 23, all 30 when it asks for 0. A count that ignored the table would be past 24
        // in every row and refuse even the lessons that should pass.
        const int other = fixture.Add_Table(QStringLiteral("Term 2"));
        // Lesson alarms of another table never count.
        for (int i = 0; i < 30; ++i)
            fixture.Data_Module.Exec_Temp_Query(
                QStringLiteral("insert into tbl_time (profile_id, run_time, is_alarm_lesson) values (%1, '06:00:00', %2)")
                    .arg(i < lessons_in_table ? table : other)
                    .arg(-1));
        // Confirms the setup before the check is tried, so that a wrong count shows up here and
        // not as a puzzling verdict further down.
        QCOMPARE(fixture.Store->Get_LesssonAlarm_Count(table), lessons_in_table);

        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        TAlarm_Check_Context context;
        // Has to come before the change is applied: several rows move End_Check_Start to 23:59,
        // and setting it afterwards would undo that.
        context.End_Check_Start = alarm.Start.Time;
        if (change)
            change(alarm, context);
        QCOMPARE(fixture.Store->Check_Alarm(alarm, context), expected);
        // The check only returns its verdict. Showing a message or asking a question is left to
        // the caller, so nothing may have reached the prompts.
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void Messages_In_Both_Languages_data()
    {
        QTest::addColumn<TAlarm_Check>("check");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("english");
        QTest::newRow("end") << TAlarm_Check::End_After_Midnight << QStringLiteral(u"وقت انتهاء التنبيه يجب أن لا يتخطى 23:59:59")
                             << QStringLiteral("Alarm end must not be more than 23:59:59");
        QTest::newRow("file") << TAlarm_Check::No_Sound_File << QStringLiteral(u"يجب أن تقوم بتحديد مكان وجود الملف")
                              << QStringLiteral("Choose file location");
        QTest::newRow("description") << TAlarm_Check::No_Description << QStringLiteral(u"يجب أن تقوم بإدخال اسم للملف")
                                     << QStringLiteral("Enter file name");
        // The Arabic text holds a bare carriage return where the English one has no break.
        // QCOMPARE compares every character, so turning it into a line feed makes this row fail.
        QTest::newRow("lesson end") << TAlarm_Check::Lesson_End_Not_After_Start
                                    << QStringLiteral(u"خطأ في الإدخال!\rوقت انتهاء الدرس يجب أن يكون بعد وقت بدء الدرس")
                                    << QStringLiteral("Lesson end must be bigger than lesson Start");
        QTest::newRow("days") << TAlarm_Check::No_Weekday << QStringLiteral(u"يجب أن تقوم باختيار أيام تشغيل الملف")
                              << QStringLiteral("Choose the days of running the file");
        QTest::newRow("output") << TAlarm_Check::No_Output << QStringLiteral(u"يجب أن تقوم بتحديد مخرج صوت واحد على الأقل")
                                << QStringLiteral("You must select at least one sound output");
        QTest::newRow("control port") << TAlarm_Check::Control_Port_Output
                                      << QStringLiteral(u"مخرج منفذ التحكم يعمل كمنفذ تحكم فقط ولا يمكن تشغيل الصوت عليه")
                                      << QStringLiteral("The control port's output is only switched: the sound cannot play on it");
        QTest::newRow("lessons") << TAlarm_Check::Too_Many_Lessons
                                 << QStringLiteral(u"التنبيهات التي تظهر على اللوحة يجب أن لا يتجاوز عددها 24")
                                 << QStringLiteral("The count of alarms viewed on panel (Lesson Alarms) must not exceed 24");
        // No row of Checks_In_Order expects this value, so its text is covered here alone.
        QTest::newRow("no day with room") << TAlarm_Check::No_Room_On_Any_Day
                                          << QStringLiteral(u"لا مكان للتنبيه في أي يوم من الأيام المختارة، لم يُحفظ شيء")
                                          << QStringLiteral("None of the days chosen has room for the alarm; nothing was stored");
    }

    void Messages_In_Both_Languages()
    {
        QFETCH(TAlarm_Check, check);
        QFETCH(QString, arabic);
        QFETCH(QString, english);
        // Alarm_Check_Message takes no language. It reads the shared Is_Arabic on each call, so
        // flipping the flag between two calls gives both texts for one check.
        Is_Arabic = true;
        QCOMPARE(Alarm_Check_Message(check), arabic);
        Is_Arabic = false;
        QCOMPARE(Alarm_Check_Message(check), english);
        // The flag outlives this row, and init sets only Sound_Delay again, so it is put back to
        // true for whatever runs next.
        Is_Arabic = true;
    }

    // Check_Alarm does more than judge: for a control-only alarm that passes, it writes into the
    // caller's alarm. The steps below share one alarm, so each starts from what the call before it
    // has filled in.
    void Control_Alarm_Takes_The_Placeholder()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        alarm.Alarm_Type = TAlarm_Type::Control;
        alarm.File_Duration = 4000;
        alarm.Description = QStringLiteral("typed");
        TAlarm_Check_Context context;
        QCOMPARE(fixture.Store->Check_Alarm(alarm, context), TAlarm_Check::Passed);
        // No path is set in this test. The check puts in the placeholder from the data folder,
        // drops the 4000 ms, as no sound is played, and replaces the typed description.
        QCOMPARE(alarm.Sound_Path, Data_Folder_Path + QStringLiteral("/data/port.mp3"));
        QCOMPARE(alarm.File_Duration, 0);
        QCOMPARE(alarm.Description, QStringLiteral("Control"));

        // A description given on purpose (the command line's --description) stays.
        alarm.Description = QStringLiteral("Gate");
        // Without this flag the next call would turn "Gate" into "Control", as the first call did
        // with "typed".
        context.Keep_Description = true;
        QCOMPARE(fixture.Store->Check_Alarm(alarm, context), TAlarm_Check::Passed);
        QCOMPARE(alarm.Description, QStringLiteral("Gate"));

        // A failed end check comes first: nothing is filled in.
        TTest_Alarm late = alarm;
        // The copy already carries the placeholder path from the calls above. It must be emptied,
        // or the last line could not tell whether this call had filled it in.
        late.Sound_Path.clear();
        // 120 s from 23:59:00 end at 00:01:00, past midnight.
        late.Control_Duration = 120;
        context.End_Check_Start = QTime(23, 59);
        QCOMPARE(fixture.Store->Check_Alarm(late, context), TAlarm_Check::End_After_Midnight);
        QVERIFY(late.Sound_Path.isEmpty());
    }

    // The proposal is the start of the minute after the latest end in the table, or 00:00 when the
    // table is empty. An end at 07:01:33 therefore gives 07:02.
    void Proposed_Start_data()
    {
        QTest::addColumn<QList<TTest_Alarm>>("alarms");
        QTest::addColumn<QTime>("proposed");

        QTest::newRow("empty table") << QList<TTest_Alarm>() << QTime(0, 0);
        // 90.5 s of sound round to 90, plus the 3 s delay: ends 07:01:33.
        TTest_Alarm sound;
        sound.File_Duration = 90500;
        TTest_Alarm earlier;
        earlier.Start.Time = QTime(6, 0);
        QTest::newRow("latest end 07:01:33") << QList<TTest_Alarm>{earlier, sound} << QTime(7, 2);
        // 58 s of control and 2 s of sound end at 08:01:00 exactly, without the delay. The
        // proposal still moves on to the next minute, 08:02, so it never falls on the very second
        // an alarm ends.
        TTest_Alarm control;
        control.Alarm_Type = TAlarm_Type::Control_Then_Sound;
        control.Start.Time = QTime(8, 0);
        control.File_Duration = 2000;
        control.Control_Duration = 58;
        QTest::newRow("control then sound, no delay") << QList<TTest_Alarm>{sound, control} << QTime(8, 2);
        // The minute after 23:59 is 00:00, so the proposal wraps round to the start of the day.
        TTest_Alarm late;
        late.Start.Time = QTime(23, 59, 30);
        QTest::newRow("wraps past midnight") << QList<TTest_Alarm>{late} << QTime(0, 0);
    }

    void Proposed_Start()
    {
        QFETCH(QList<TTest_Alarm>, alarms);
        QFETCH(QTime, proposed);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        const int other = fixture.Add_Table(QStringLiteral("Term 2"));
        // An alarm at 22:00 in another table is later than the ends in the first three rows. If it
        // were taken into account, even the empty table would no longer give 00:00.
        TTest_Alarm in_other_table;
        in_other_table.Start.Time = QTime(22, 0);
        QVERIFY(fixture.Add_Alarm(other, in_other_table) > 0);
        for (const TTest_Alarm& alarm : alarms) {
            // A yes is lined up before each add, so that a question from the store cannot keep the
            // alarm from being stored.
            fixture.Prompts.Answer_Yes_No(true);
            QVERIFY(fixture.Add_Alarm(table, alarm) > 0);
        }
        QCOMPARE(fixture.Store->Get_Max_FinishTime(table), proposed);
    }

    void Add_And_Change_Report_The_Id()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        // Another program's row between two adds must not be taken for ours.
        const TSave_Result first = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(alarm));
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into tbl_time (profile_id, run_time) values (%1, '01:00:00')").arg(table));
        alarm.Start.Time = QTime(9, 0);
        const TSave_Result second = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(alarm));
        QCOMPARE(first.Outcome, TSave_Outcome::Stored);
        QCOMPARE(second.Outcome, TSave_Outcome::Stored);
        // The row is looked up by the id that was reported and must hold this alarm's 09:00, not
        // the 01:00 of the row put in between.
        QCOMPARE(fixture.Value(QStringLiteral("select run_time from tbl_time where id = %1").arg(second.Id)),
                 QStringLiteral("09:00:00"));
        // The row in between took the id after the first one, which leaves the second add two
        // further on.
        QCOMPARE(second.Id, first.Id + 2);

        // Declined at the overlap question: nothing stored, the editor stays open.
        fixture.Prompts.Answer_Yes_No(false);
        // The alarm still starts at 09:00, where the one just stored lies, and that brings up the
        // question.
        const TSave_Result declined = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(alarm));
        QCOMPARE(declined.Outcome, TSave_Outcome::Declined);
        QVERIFY(!declined.Closes_Editor());

        alarm.Description = QStringLiteral("changed");
        // Noon is clear of the 09:00 alarm, so the change goes through without a question.
        alarm.Start.Time = QTime(12, 0);
        const TSave_Result changed = fixture.Edit_Alarm(first.Id, false, alarm);
        // A change reports the id of the alarm it changed; it does not store a new one.
        QCOMPARE(changed.Id, first.Id);
        QVERIFY(changed.Stored());
        QCOMPARE(fixture.Store->Current_Alarm().Description, QStringLiteral("changed"));
    }

    // The one call both faces make: the checks, the full weekdays, then the add or the
    // change. A caller that bypasses the editor is refused as the editor would refuse.
    void Checked_Add_And_Change_Refuse_Before_Writing()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        alarm.Alarm_Type = TAlarm_Type::Sound_Then_Control;
        alarm.ControlPort_Number = 1;
        alarm.Outputs = {true, true};
        TAlarm_Check_Context context;
        context.End_Check_Start = alarm.Start.Time;
        // Counts how often the store calls back. The count stays put when a save is refused and
        // goes up by one with each save that is stored, so the callback is never run for a save
        // that the checks stop.
        int released = 0;
        const auto release = [&released](const TNotices&) { ++released; };

        const TSave_Result refused = Told(fixture.Prompts, fixture.Store->Check_And_Add_Alarm(alarm, context, release));
        QCOMPARE(refused.Outcome, TSave_Outcome::Refused);
        QCOMPARE(refused.Check, TAlarm_Check::Control_Port_Output);
        QVERIFY(!refused.Closes_Editor());
        QCOMPARE(released, 0);
        // Row and sound file are both looked for. If the sound were copied before the checks, a
        // refusal would leave a file in Songs that no alarm owns.
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("0"));
        QVERIFY(QDir(Data_Folder_Path + QStringLiteral("/Songs")).entryList(QDir::Files).isEmpty());
        // The face tells the operator; the store has said nothing.
        QVERIFY(fixture.Prompts.Messages().isEmpty());

        // Port 1 is now only switched and the sound plays on output 2, so the same alarm passes.
        alarm.Outputs = {false, true};
        const TSave_Result added = Told(fixture.Prompts, fixture.Store->Check_And_Add_Alarm(alarm, context, release));
        QVERIFY(added.Stored());
        QCOMPARE(released, 1);
        // Selecting the alarm makes it the one that Current_Alarm returns below.
        QVERIFY(fixture.Store->Select_Alarm(added.Id));

        // Changing into the refused form changes nothing.
        TAlarm changed = fixture.Store->Current_Alarm();
        // Output 2 is still ticked from the add, so moving the control port to 2 makes the two
        // clash again.
        changed.ControlPort_Number = 2;
        const TSave_Result change_refused = Told(fixture.Prompts, fixture.Store->Check_And_Change_Alarm(false, changed, context, release));
        QCOMPARE(change_refused.Outcome, TSave_Outcome::Refused);
        QCOMPARE(change_refused.Check, TAlarm_Check::Control_Port_Output);
        QCOMPARE(released, 1);
        QCOMPARE(fixture.Value(QStringLiteral("select controlport_number from tbl_time where id = %1").arg(added.Id)),
                 QStringLiteral("1"));

        changed.Outputs = {true, false};
        QVERIFY(Told(fixture.Prompts, fixture.Store->Check_And_Change_Alarm(false, changed, context, release)).Stored());
        QCOMPARE(released, 2);
        // The columns are joined without a separator: port 2, then -1 for output 1 switched on,
        // then 0 for output 2 switched off, which reads 2-10.
        QCOMPARE(fixture.Value(QStringLiteral("select controlport_number || output1 || output2 from tbl_time where id = %1")
                                   .arg(added.Id)),
                 QStringLiteral("2-10"));
    }

    // Stores an alarm with telling values in its fields and reads it back. The weekdays and
    // outputs are uneven patterns, with the last output ticked, so that an array read in the wrong
    // order or cut short is noticed.
    void Current_Alarm_Reads_Every_Field()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        alarm.Alarm_Type = TAlarm_Type::Sound_Then_Control;
        alarm.Task_Name = QStringLiteral("Break");
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
        alarm.File_Duration = 2042;
        alarm.Start = TAlarm_Time::Prayer(Asr, -10);
        alarm.Lesson_End = TAlarm_Time::Prayer(Maghrib, 5);
        alarm.ControlPort_Number = 2;
        alarm.Control_Duration = 75;
        alarm.Days = {false, true, false, false, true, false, true};
        alarm.Outputs = {true, false, false, false, false, false, false, true};
        alarm.Is_Alarm_Lesson = alarm.Has_Priority = alarm.Is_Display_Off = true;
        const int id = fixture.Add_Alarm(table, alarm);
        QVERIFY(fixture.Store->Select_Alarm(id));

        const TAlarm read = fixture.Store->Current_Alarm();
        QCOMPARE(read.Id, id);
        QCOMPARE(read.Profile_Id, table);
        QCOMPARE(read.Alarm_Type, alarm.Alarm_Type);
        QCOMPARE(read.Task_Name, alarm.Task_Name);
        QCOMPARE(read.File_Name, QStringLiteral("tone_2000ms.wma"));
        QCOMPARE(read.Extension, QStringLiteral("wma"));
        QCOMPARE(read.File_Duration, 2042);
        QVERIFY(read.Start == alarm.Start);
        QVERIFY(read.Lesson_End == alarm.Lesson_End);
        // The minus sign has to survive the database: read back as +10, the alarm would start ten
        // minutes after Asr, twenty minutes late.
        QCOMPARE(read.Start.Signed_Offset(), -10);
        QCOMPARE(read.ControlPort_Number, 2);
        QCOMPARE(read.Control_Duration, 75);
        QVERIFY(read.Days == alarm.Days);
        QVERIFY(read.Outputs == alarm.Outputs);
        QVERIFY(read.Is_Alarm_Lesson && read.Has_Priority && read.Is_Display_Off);
        // An id that no row has is answered with false, so a caller must look at the result before
        // it uses Current_Alarm.
        QVERIFY(!fixture.Store->Select_Alarm(id + 100));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(TTest_Alarm_Checks)
#include "test_alarm_checks.moc"
