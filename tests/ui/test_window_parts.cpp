// The window's parts on their own, through the methods the window uses: an alarm shown
// in the editor comes back out unchanged, and the list's filters report the boxes the
// operator ticked and say when they change.

#include "ui/alarm_editor.h"
#include "ui/alarm_list_filters.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

// Lets a TAlarm travel in a QVariant, which is how a data row carries it from addColumn to QFETCH.
Q_DECLARE_METATYPE(TAlarm)

namespace {

// A flag adds its word only when set: a time of 00:10:00 with both flags reads "00:10:00 relative
// negative", so a lost flag shows up in the comparison.
QString Time_Text(const TAlarm_Time& time)
{
    return QStringLiteral("%1%2%3")
        .arg(time.Time.toString(QStringLiteral("hh:mm:ss")), time.Relative ? QStringLiteral(" relative") : QString(),
             time.Negative ? QStringLiteral(" negative") : QString());
}

// One character for each box in array order, the first box leftmost: seven days with the first and
// fourth ticked give 1001000.
template <std::size_t N> QString Ticks(const std::array<bool, N>& boxes)
{
    QString text;
    for (bool ticked : boxes)
        text += ticked ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Every field the editor carries, so that a failure names the field that changed.
QString Alarm_Text(const TAlarm& alarm)
{
    // Both sides of the editor's comparison pass through this text, so a field missing from the
    // list would change unnoticed. A field added to the editor has to be added here as well.
    return QStringList{QString::number(int(alarm.Alarm_Type)),
                       alarm.Task_Name,
                       alarm.Description,
                       alarm.Sound_Path,
                       QString::number(alarm.File_Duration),
                       Time_Text(alarm.Start),
                       Time_Text(alarm.Lesson_End),
                       QString::number(alarm.ControlPort_Number),
                       QString::number(alarm.Control_Duration),
                       Ticks(alarm.Days),
                       Ticks(alarm.Outputs),
                       QString::number(int(alarm.Is_Alarm_Lesson)),
                       QString::number(int(alarm.Has_Priority)),
                       QString::number(int(alarm.Is_Display_Off))}
        .join(QStringLiteral(" | "));
}

// The common base of the editor's rows. Each row changes its own copy, and fields not set here
// keep the values a new TAlarm has.
TAlarm Sound_Alarm()
{
    TAlarm alarm;
    alarm.Task_Name = QStringLiteral("Break");
    alarm.Description = QStringLiteral("bell");
    alarm.File_Duration = 1500;
    alarm.Start = TAlarm_Time::Fixed(QTime(7, 15));
    alarm.Lesson_End = TAlarm_Time::Fixed(QTime(7, 15));
    alarm.Days = {true, false, false, true, false, false, false};
    alarm.Outputs = {true, false, false, false, false, false, false, false};
    return alarm;
}

}  // namespace

// Tests each part without the main window, built with no parent and never shown. Input goes in
// through the part's own methods or through boxes found by objectName; results are read back
// through its getters and counted with signal spies.
class TTest_Window_Parts : public QObject
{
    Q_OBJECT

private slots:
    void Editor_Gives_Back_The_Alarm_It_Shows_data()
    {
        QTest::addColumn<TAlarm>("alarm");
        QTest::newRow("sound at a fixed time") << Sound_Alarm();

        TAlarm lesson = Sound_Alarm();
        // The start has a negative offset and the end a positive one, so both signs have to
        // survive the way through the editor.
        lesson.Start = TAlarm_Time::Prayer(Asr, -10);
        lesson.Lesson_End = TAlarm_Time::Prayer(Isha, 5);
        lesson.Is_Alarm_Lesson = true;
        lesson.Has_Priority = true;
        lesson.Is_Display_Off = true;
        lesson.Days.fill(true);
        QTest::newRow("lesson between two prayers") << lesson;

        TAlarm control = Sound_Alarm();
        control.Alarm_Type = TAlarm_Type::Control_Then_Sound;
        // Port 2, duration 90 and output 1 are all different, so values that change places in the
        // editor show in the text.
        control.ControlPort_Number = 2;
        control.Control_Duration = 90;
        control.Lesson_End = TAlarm_Time::Fixed(QTime(8, 45));
        control.Is_Alarm_Lesson = true;
        QTest::newRow("control on port 2, then the sound on output 1") << control;

        // The clock has two outputs; the hidden boxes keep what the store holds.
        TAlarm hidden_outputs = Sound_Alarm();
        // Index 2 is output 3 and index 7 is output 8; output 1 stays ticked beside them as a
        // visible one.
        hidden_outputs.Outputs = {true, false, true, false, false, false, false, true};
        QTest::newRow("outputs 3 and 8 kept") << hidden_outputs;
    }

    void Editor_Gives_Back_The_Alarm_It_Shows()
    {
        QFETCH(TAlarm, alarm);
        TAlarm_Editor editor(nullptr);
        // Has to come before Show_Alarm, because a combo box can only select an entry it already
        // holds.
        editor.Fill_Choices();

        editor.Show_Alarm(alarm);

        QCOMPARE(Alarm_Text(editor.Alarm()), Alarm_Text(alarm));
        // The fixed-start picker holds the encoded start, relative or not.
        QCOMPARE(editor.Fixed_Start(), alarm.Start.Time);
    }

    void Filters_Report_The_Ticked_Boxes()
    {
        TAlarm_List_Filters filters(nullptr);
        const QSignalSpy changed(&filters, &TAlarm_List_Filters::Changed);
        // An underscore tells the two groups apart: CheckBox2 is a day, CheckBox_1 an output. Each
        // box must start clear, since setChecked emits nothing when the state stays the same, and
        // the count of five below expects one signal for each box.
        for (const char* name : {"CheckBox2", "CheckBox7", "CheckBox_1", "CheckBox_8", "CheckBox_Is_AlarmLesson_Filter"})
            filters.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);

        QCOMPARE(Ticks(filters.Days()), QStringLiteral("0100001"));
        // Output 8's box is hidden, and still filters.
        QCOMPARE(Ticks(filters.Outputs()), QStringLiteral("10000001"));
        QVERIFY(filters.Lessons_Only());
        QVERIFY(!filters.Priority_Only());
        QVERIFY(!filters.Display_Off_Only());
        QCOMPARE(changed.count(), 5);
    }

    void All_Days_And_Outputs_Tick_Every_Box()
    {
        TAlarm_List_Filters filters(nullptr);
        // Both spies are in place before the first call, so the single signal expected of each
        // covers all three calls together, not just the Follow call of its own group.
        const QSignalSpy all_days(&filters, &TAlarm_List_Filters::All_Days_Changed);
        const QSignalSpy all_outputs(&filters, &TAlarm_List_Filters::All_Outputs_Changed);

        filters.Show_Everything();
        filters.Follow_All_Days();
        filters.Follow_All_Outputs();

        QVERIFY(filters.All_Days() && filters.All_Outputs());
        QCOMPARE(all_days.count(), 1);
        QCOMPARE(all_outputs.count(), 1);
        QCOMPARE(Ticks(filters.Days()), QStringLiteral("1111111"));
        QCOMPARE(Ticks(filters.Outputs()), QStringLiteral("11111111"));
        // While every day is listed, a single day cannot be cleared.
        QVERIFY(!filters.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->isEnabled());
    }
};

QTEST_MAIN(TTest_Window_Parts)
#include "test_window_parts.moc"
