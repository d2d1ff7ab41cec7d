// The alarm editor in the window, pressed as the operator presses it: the checks with
// their messages and where the focus goes, the visibility and port rules, the end shown
// while typing, the Enter key, adding and changing alarms end to end, and a sound that a
// full or read-only disk cannot take.

#include "window_fixture.h"

#include "support/crowded_schedule.h"
#include "support/mounted_disk.h"

#include "core/program_values.h"
#include "ui/media_player_bar.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include <functional>

namespace {

// The fixtures macro must expand to a string literal, as it is joined to the file name at compile
// time. The two sounds differ in extension, which lets a test see which one is stored.
const QString Tone = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
const QString Wma = QStringLiteral(JARAS_TEST_FIXTURES "/tone_2000ms.wma");

using TSetup = std::function<void(TForm_Alarm&)>;

// The editor as a sound is chosen: file, description and length, as the file chooser leaves them.
void Choose_Sound(TForm_Alarm& window, int length_ms = 1500)
{
    Editor_Of(window).Edit_FileName->setText(Tone);
    Editor_Of(window).Edit_Description->setText(QStringLiteral("bell"));
    // The length is given apart from the file, so the same short tone can stand for a sound of
    // 90000 ms when a test needs an end past midnight.
    window.Alarm_Editor->Set_Sound_Duration(length_ms);
}

// Clears the whole group before ticking, so the result does not depend on earlier ticks. Indexes
// count from 0: {0, 1} ticks the first two boxes, and {} leaves the group empty.
void Tick(const QList<QCheckBox*>& boxes, std::initializer_list<int> ticked)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
    for (int index : ticked)
        boxes[index]->setChecked(true);
}

// Index 0 is Saturday, stored as day1, and index 6 is Friday, stored as day7. The order of this
// list gives the indexes passed to Tick their meaning.
QList<QCheckBox*> Days(TForm_Alarm& w)
{
    return {Editor_Of(w).CheckBox_V1, Editor_Of(w).CheckBox_V2, Editor_Of(w).CheckBox_V3, Editor_Of(w).CheckBox_V4,
            Editor_Of(w).CheckBox_V5, Editor_Of(w).CheckBox_V6, Editor_Of(w).CheckBox_V7};
}

// Index n is output n + 1, so {0} means output 1.
QList<QCheckBox*> Outputs(TForm_Alarm& w)
{
    return {Editor_Of(w).CheckBox_O1, Editor_Of(w).CheckBox_O2, Editor_Of(w).CheckBox_O3, Editor_Of(w).CheckBox_O4,
            Editor_Of(w).CheckBox_O5, Editor_Of(w).CheckBox_O6, Editor_Of(w).CheckBox_O7, Editor_Of(w).CheckBox_O8};
}

// A sound alarm on Saturday through output 1 that passes every check.
void Valid_Alarm(TForm_Alarm& w)
{
    // The type comes first because the types with a control port change the ticks and locks of
    // outputs 1 and 2. The outputs are ticked at the end, so that the final state is output 1
    // alone.
    Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(0);
    Editor_Of(w).RadioGroup_Alarm_Start->Set_Item_Index(0);
    Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(7, 0));
    Editor_Of(w).CheckBox_Is_AlarmLesson->setChecked(false);
    Choose_Sound(w);
    Tick(Days(w), {0});
    Tick(Outputs(w), {0});
}

// An anchor is an index into the prayer box, where 2 is Dhuhr and 3 is Asr; an offset is in
// minutes and may be negative. Offsets are chosen by their text, so unless the box is editable
// they must be among the texts it offers.
void Relative_Lesson(TForm_Alarm& w, int start_anchor, int start_offset, int end_anchor, int end_offset)
{
    Editor_Of(w).RadioGroup_Alarm_Start->Set_Item_Index(1);
    Editor_Of(w).ComboBox_Run_Hour->setCurrentIndex(start_anchor);
    Editor_Of(w).ComboBox_Run_Minute->setCurrentText(QString::number(start_offset));
    Editor_Of(w).CheckBox_Is_AlarmLesson->setChecked(true);
    Editor_Of(w).RadioGroup_Lesson_End->Set_Item_Index(1);
    Editor_Of(w).ComboBox_LessonFinish_Hour->setCurrentIndex(end_anchor);
    Editor_Of(w).ComboBox_LessonFinish_Minute->setCurrentText(QString::number(end_offset));
}

// Asks whether the control would be visible if its window were shown, so the answer does not
// depend on the window being on screen. A hidden parent between the two makes it false.
bool Shown(const QWidget* control)
{
    return control->isVisibleTo(control->window());
}

}  // namespace

// Lets the test tables carry a function as a column, which addColumn and QFETCH need a metatype
// for. It must stand at global scope.
Q_DECLARE_METATYPE(TSetup)

class TTest_Alarm_Editor : public QObject
{
    Q_OBJECT

    // A window in English with one table, the editor open for a new alarm.
    static std::unique_ptr<TWindow_Fixture> Open_For_Adding(int& table)
    {
        // The caller gets ownership of the window and must keep the fixture for as long as it uses
        // references into it. The id of the new table comes back through the parameter.
        auto fixture = std::make_unique<TWindow_Fixture>(false);
        table = fixture->Add_Table(QStringLiteral("Term 1"));
        fixture->Refresh();
        // The expected ends count on this delay of 3 s. It is set before the editor opens, so
        // nothing shown there is worked out with another value.
        Sound_Delay = 3;
        fixture->Click("Button_Add");
        return fixture;
    }

private slots:
    // Qt Test calls this before the test of the same name and then runs that test once for each
    // row. A row changes the valid alarm just enough to fail one check.
    void Checks_Messages_And_Focus_data()
    {
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<int>("lessons_in_table");
        QTest::addColumn<QString>("message");
        // An empty focus means that the row makes no claim about where the focus goes.
        QTest::addColumn<QString>("focus");

        // 23:59:00 plus 90 s is 00:00:30 on the next day, so the end is too late even before any
        // delay is added.
        QTest::newRow("end past midnight") << TSetup([](TForm_Alarm& w) {
            Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(23, 59));
            Choose_Sound(w, 90000);
        }) << 0 << "Alarm end must not be more than 23:59:59" << "";
        // The picker gets its time before the start is switched to relative, so it still holds
        // 23:59 once hidden. The row expects the same refusal as for a fixed start.
        QTest::newRow("relative start, hidden picker past midnight") << TSetup([](TForm_Alarm& w) {
            Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(23, 59));
            Choose_Sound(w, 90000);
            Editor_Of(w).RadioGroup_Alarm_Start->Set_Item_Index(1);
        }) << 0 << "Alarm end must not be more than 23:59:59" << "";
        QTest::newRow("no file") << TSetup([](TForm_Alarm& w) { Editor_Of(w).Edit_FileName->clear(); }) << 0
                                 << "Choose file location" << "";
        QTest::newRow("no description") << TSetup([](TForm_Alarm& w) { Editor_Of(w).Edit_Description->clear(); }) << 0
                                        << "Enter file name" << "Edit_Description";
        // Asr comes after Dhuhr, but the end's offset is 75 minutes lower than the start's (30
        // against -45). The row expects this to be refused, with the focus on the anchor of the
        // end.
        QTest::newRow("lesson Dhuhr+30 to Asr-45") << TSetup([](TForm_Alarm& w) { Relative_Lesson(w, 2, 30, 3, -45); })
                                                   << 0 << "Lesson end must be bigger than lesson Start"
                                                   << "ComboBox_LessonFinish_Hour";
        QTest::newRow("no weekday") << TSetup([](TForm_Alarm& w) { Tick(Days(w), {}); }) << 0
                                    << "Choose the days of running the file" << "CheckBox_V1";
        QTest::newRow("control without output") << TSetup([](TForm_Alarm& w) {
            Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(1);
            Tick(Outputs(w), {});
        }) << 0 << "You must select at least one sound output" << "CheckBox_O1";
        // Port 1 unticks and disables output 1 and leaves output 2 ticked, so output 2 must be
        // cleared by hand to have none left. The focus then goes to output 2, as a disabled box
        // cannot take it.
        QTest::newRow("port 1 locks output 1: focus on output 2") << TSetup([](TForm_Alarm& w) {
            Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(2);
            Editor_Of(w).ComboBox_Control_PortNumber->setCurrentIndex(0);
            Editor_Of(w).CheckBox_O2->setChecked(false);
        }) << 0 << "You must select at least one sound output" << "CheckBox_O2";
        // The 24 lesson alarms put in the table beforehand are the most allowed, so this one would
        // be the 25th. Its own times, 07:00 to 07:45, are in order, which leaves the count as the
        // reason for refusal.
        QTest::newRow("25th lesson alarm") << TSetup([](TForm_Alarm& w) {
            Editor_Of(w).CheckBox_Is_AlarmLesson->setChecked(true);
            Editor_Of(w).RadioGroup_Lesson_End->Set_Item_Index(0);
            Editor_Of(w).DateTimePicker_LessonFinish->setTime(QTime(7, 45));
        }) << 24 << "The count of alarms viewed on panel (Lesson Alarms) must not exceed 24" << "";
    }

    void Checks_Messages_And_Focus()
    {
        QFETCH(TSetup, setup);
        QFETCH(int, lessons_in_table);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        // Rows are written straight to the table, past the store's checks, with -1 as the stored
        // form of true. The editor is already open by now, so the count has to be taken when OK is
        // pressed.
        for (int i = 0; i < lessons_in_table; ++i)
            fixture->Data_Module.Exec_Temp_Query(
                QStringLiteral("insert into tbl_time (profile_id, run_time, is_alarm_lesson) values (%1, '05:00:00', -1)").arg(table));
        Valid_Alarm(w);
        // Runs after the valid alarm is filled in, so what the row breaks is not overwritten.
        setup(w);
        // Without a file the chooser opens: the operator cancels it.
        if (message == QLatin1String("Choose file location"))
            fixture->Prompts.Answer_Path(QString());

        fixture->Click("Button_Ok");
        // Comparing the whole list also proves that checking stopped at the first failure: a
        // second message would fail the test.
        QCOMPARE(fixture->Prompts.Messages(), QStringList{message});
        // In the row without a file this shows that the chooser did open, since its queued answer
        // would otherwise be left over.
        QVERIFY(fixture->Prompts.All_Answers_Used());
        QVERIFY(fixture->Prompts.Unexpected.isEmpty());
        // focusWidget() gives the child that holds the focus within this window, so the comparison
        // does not need the window to be active.
        if (!focus.isEmpty())
            QCOMPARE(w.focusWidget()->objectName(), focus);
        // Nothing stored; the editor stays open with what was entered.
        QCOMPARE(fixture->Value(QStringLiteral("select count(*) from tbl_time")), QString::number(lessons_in_table));
        QVERIFY(Shown(w.Alarm_Editor));
        QVERIFY(!Shown(Named<QWidget>(w, "Panel_View")));
    }

    void Visibility_data()
    {
        // Types are indexes of the type box: 0 sound, 1 control, 2 control then sound, 3 sound
        // then control. For start and end modes, 0 is a fixed time and 1 is relative to a prayer.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start_mode");
        QTest::addColumn<bool>("lesson");
        QTest::addColumn<int>("end_mode");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");

        // With no lesson ticked, both ways of entering a lesson end stay hidden whatever the end
        // mode is, and so do the priority and display-off boxes.
        QTest::newRow("sound, fixed start, no lesson")
            << 0 << 0 << false << 0
            << QStringList{"GroupBox_Sound", "DateTimePicker_RunTime", "Label5", "Label_AlarmFinish", "GroupBox2", "GroupBox_Output"}
            << QStringList{"GroupBox_Control", "ComboBox_Control_PortNumber", "Label_PortNumber", "ComboBox_Run_Hour",
                           "ComboBox_Run_Minute", "Label_Minute", "RadioGroup_Lesson_End", "DateTimePicker_LessonFinish",
                           "ComboBox_LessonFinish_Hour", "ComboBox_LessonFinish_Minute", "CheckBox_Has_Priority",
                           "CheckBox_displayOff"};
        // Control alone has a control group but no port box. A relative start also hides the label
        // with the alarm's end.
        QTest::newRow("control, relative start")
            << 1 << 1 << false << 0 << QStringList{"GroupBox_Control", "ComboBox_Run_Hour", "ComboBox_Run_Minute", "Label_Minute"}
            << QStringList{"GroupBox_Sound", "ComboBox_Control_PortNumber", "DateTimePicker_RunTime", "Label5",
                           "Label_AlarmFinish"};
        QTest::newRow("control then sound, fixed lesson end")
            << 2 << 0 << true << 0
            << QStringList{"GroupBox_Sound", "GroupBox_Control", "ComboBox_Control_PortNumber", "Label_PortNumber",
                           "RadioGroup_Lesson_End", "DateTimePicker_LessonFinish", "CheckBox_Has_Priority", "CheckBox_displayOff"}
            << QStringList{"ComboBox_LessonFinish_Hour", "ComboBox_LessonFinish_Minute"};
        QTest::newRow("sound then control, relative lesson end")
            << 3 << 0 << true << 1
            << QStringList{"GroupBox_Sound", "GroupBox_Control", "ComboBox_LessonFinish_Hour", "ComboBox_LessonFinish_Minute"}
            << QStringList{"DateTimePicker_LessonFinish"};
    }

    void Visibility()
    {
        QFETCH(int, type);
        QFETCH(int, start_mode);
        QFETCH(bool, lesson);
        QFETCH(int, end_mode);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);

        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(type);
        Editor_Of(w).RadioGroup_Alarm_Start->Set_Item_Index(start_mode);
        // The end mode is set before the lesson box is ticked, so ticking it has to bring up the
        // controls of the mode already chosen.
        Editor_Of(w).RadioGroup_Lesson_End->Set_Item_Index(end_mode);
        Editor_Of(w).CheckBox_Is_AlarmLesson->setChecked(lesson);
        // The name is passed as the failure text, because the test goes through many controls in
        // one loop and the line alone would not tell which one failed.
        for (const QString& name : shown)
            QVERIFY2(Shown(fixture->Find<QWidget>(qPrintable(name))), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!Shown(fixture->Find<QWidget>(qPrintable(name))), qPrintable(name));
    }

    // The port locks the output of the same number, but just for the two types that combine sound
    // and control. The steps build on each other: ticks and port carry over from one to the next,
    // so their order matters.
    void Port_Rule()
    {
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        Tick(Outputs(w), {0});
        const auto state = [&w] {
            return QStringLiteral("%1%2 %3%4")
                .arg(int(Editor_Of(w).CheckBox_O1->isChecked()))
                .arg(int(Editor_Of(w).CheckBox_O1->isEnabled()))
                .arg(int(Editor_Of(w).CheckBox_O2->isChecked()))
                .arg(int(Editor_Of(w).CheckBox_O2->isEnabled()));
        };
        // Ticked and enabled, as "checked enabled" per output.
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(2);
        // Port 1 takes output 1, which loses its tick and is disabled. Output 2 is ticked in its
        // place, though the test started with output 1 alone.
        QCOMPARE(state(), QStringLiteral("00 11"));
        Editor_Of(w).ComboBox_Control_PortNumber->setCurrentIndex(1);
        // Moving to port 2 reverses the pair: output 1 is enabled and ticked again, output 2 is
        // cleared and disabled.
        QCOMPARE(state(), QStringLiteral("11 00"));
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(0);
        // A type without a port enables both outputs but does not restore the tick that output 2
        // lost.
        QCOMPARE(state(), QStringLiteral("11 01"));
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(3);
        // The port box still holds port 2 from before, so returning to a combined type locks
        // output 2 again without a new choice.
        QCOMPARE(state(), QStringLiteral("11 00"));
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(1);
        QCOMPARE(state(), QStringLiteral("11 01"));
    }

    void End_Shown_While_Typing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("sound_ms");
        QTest::addColumn<int>("control_s");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("end");
        // The label's tag tells whether an end is shown: 1 with a time, 0 with dashes.
        QTest::addColumn<int>("tag");

        // 23:59:00 plus 30 s of sound plus 3 s of delay gives 23:59:33, still within the day.
        QTest::newRow("23:59 + 30 s + 3 s delay") << 0 << QTime(23, 59) << 30000 << 0 << "00:00:30" << "23:59:33" << 1;
        QTest::newRow("23:59 + 90 s") << 0 << QTime(23, 59) << 90000 << 0 << "00:01:30" << "--:--:--" << 0;
        // 2600 ms is rounded to 3 s, not cut to 2, and the delay of 3 s brings the end to
        // 07:00:06.
        QTest::newRow("2600 ms shows 3 s") << 0 << QTime(7, 0) << 2600 << 0 << "00:00:03" << "07:00:06" << 1;
        // The sound's length is still displayed, but the end is counted from the 10 s of control
        // alone.
        QTest::newRow("control only: no sound, no delay") << 1 << QTime(7, 0) << 90000 << 10 << "00:01:30" << "07:00:10" << 1;
        // 90500 ms counts as 90 s here, so the end is 90 + 10 = 100 s after 07:00:00, at 07:01:40.
        // The next row has the same lengths with the sound first and adds the delay: 103 s, at
        // 07:01:43.
        QTest::newRow("control then sound: no delay") << 2 << QTime(7, 0) << 90500 << 10 << "00:01:30" << "07:01:40" << 1;
        QTest::newRow("sound then control: delay") << 3 << QTime(7, 0) << 90500 << 10 << "00:01:30" << "07:01:43" << 1;
    }

    void End_Shown_While_Typing()
    {
        QFETCH(int, type);
        QFETCH(QTime, start);
        QFETCH(int, sound_ms);
        QFETCH(int, control_s);
        QFETCH(QString, duration);
        QFETCH(QString, end);
        QFETCH(int, tag);

        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        w.Alarm_Editor->Set_Sound_Duration(sound_ms);
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(type);
        // The control picker holds a length as a time of day, so 10 s is entered as 00:00:10.
        Editor_Of(w).DateTimePicker_ControlTime->setTime(QTime(0, 0).addSecs(control_s));
        Editor_Of(w).DateTimePicker_RunTime->setTime(start);
        // Nothing has been confirmed by now: the labels must have followed the edits themselves.
        QCOMPARE(Editor_Of(w).Label_Audio_Duration->text(), duration);
        QCOMPARE(Editor_Of(w).Label_AlarmFinish->text(), end);
        QCOMPARE(Editor_Of(w).Label_AlarmFinish->property("tag").toInt(), tag);
    }

    void Enter_Key_Moves_The_Focus_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("start picker") << "DateTimePicker_RunTime" << "Button_Browse";
        QTest::newRow("alarm name") << "Edit_TaskName" << "CheckBox_V1";
        QTest::newRow("description") << "Edit_Description" << "CheckBox_V1";
        QTest::newRow("Saturday") << "CheckBox_V1" << "CheckBox_V2";
        // From output 2 the focus goes to the third weekday box, not to output 3.
        QTest::newRow("output 2") << "CheckBox_O2" << "CheckBox_V3";
        QTest::newRow("Thursday") << "CheckBox_V6" << "CheckBox_V7";
        QTest::newRow("Friday") << "CheckBox_V7" << "Button_Ok";
        // On OK, Enter presses it: the alarm is stored and the list has the focus again.
        QTest::newRow("OK") << "Button_Ok" << "Button_Add";
    }

    void Enter_Key_Moves_The_Focus()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        // The alarm has to be valid for the row that starts on OK, where Enter stores it. In the
        // other rows it makes a wrongly triggered OK visible, since that would store a row.
        Valid_Alarm(w);
        QWidget* control = fixture->Find<QWidget>(qPrintable(from));
        control->setFocus();
        // The key is sent to the control itself, so the control's own handling of Enter is what is
        // tested.
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(w.focusWidget()->objectName(), to);
        QCOMPARE(fixture->Value(QStringLiteral("select count(*) from tbl_time")), from == QLatin1String("Button_Ok") ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void Adding_Round_Trip()
    {
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        QVERIFY(!Shown(w.Clock_Bars->Language_Buttons()));
        // An empty table proposes midnight.
        QCOMPARE(Editor_Of(w).DateTimePicker_RunTime->time(), QTime(0, 0));

        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(3);
        // Index 1 is port 2, stored as controlport_number 2. That port keeps output 2 off, so the
        // two outputs are stored as -1 and 0 although the test ticks none itself.
        Editor_Of(w).ComboBox_Control_PortNumber->setCurrentIndex(1);
        Editor_Of(w).Edit_TaskName->setText(QStringLiteral("Break"));
        // A relative time is stored with the anchor as its hour and the offset without its sign as
        // its minutes. Anchor 3 with -10 becomes 03:10:00 with the negative flag set; anchor 4
        // with 5 becomes 04:05:00 with it clear.
        Relative_Lesson(w, 3, -10, 4, 5);
        Editor_Of(w).CheckBox_Has_Priority->setChecked(true);
        Editor_Of(w).DateTimePicker_ControlTime->setTime(QTime(0, 1, 5));
        // Sunday and Friday, so day1, day2 and day7 read back as 0, -1 and -1.
        Tick(Days(w), {1, 6});
        // The answer is queued before the click because the chooser asks for it while the click is
        // being handled.
        fixture->Prompts.Answer_Path(Wma);
        fixture->Click("Button_Browse");
        // Browsing fills the description with the file's name without its extension.
        QCOMPARE(Editor_Of(w).Edit_Description->text(), QStringLiteral("tone_2000ms"));
        fixture->Click("Button_Ok");

        QVERIFY2(fixture->Prompts.Messages().isEmpty(), qPrintable(fixture->Prompts.Messages().join('\n')));
        QVERIFY(fixture->Prompts.Unexpected.isEmpty());
        // Joins the columns into one text, with -1 for true and 0 for false, so -1-10 means true,
        // true, false. The 65 is the control length of 00:01:05 in seconds. A null in any column
        // would make the whole text null and fail the comparison.
        QCOMPARE(fixture->Value(QStringLiteral(
                     "select alarm_type || '|' || task_name || '|' || description || '|' || run_time || '|' || "
                     "is_lesson_start_relative || is_lesson_start_negative || '|' || lesson_finish_time || '|' || "
                     "is_lesson_end_relative || is_lesson_end_negative || '|' || is_alarm_lesson || has_priority || "
                     "is_display_off || '|' || controlport_number || '|' || control_duration || '|' || "
                     "day1 || day2 || day7 || '|' || output1 || output2 || '|' || file_name || '|' || profile_id "
                     "from tbl_time")),
                 QStringLiteral("3|Break|tone_2000ms|03:10:00|-1-1|04:05:00|-10|-1-10|2|65|0-1-1|-10|tone_2000ms.wma|%1").arg(table));
        const int id = fixture->Value(QStringLiteral("select id from tbl_time")).toInt();
        // The copy is named after the alarm's id and keeps the sound's extension, while file_name
        // holds the name the operator chose.
        QVERIFY(QFileInfo::exists(Data_Folder_Path + QStringLiteral("/Songs/%1.wma").arg(id)));
        // The length is measured from the file, so a range around 2000 ms is accepted instead of
        // an exact value.
        const int length = fixture->Value(QStringLiteral("select file_duration from tbl_time")).toInt();
        QVERIFY2(length > 1900 && length < 2200, qPrintable(QString::number(length)));
        // The editor closed, the list shows the new alarm selected and counts it.
        QVERIFY(!Shown(w.Alarm_Editor));
        QVERIFY(Shown(Named<QWidget>(w, "Panel_View")) && Shown(w.Clock_Bars->Language_Buttons()));
        QCOMPARE(w.db->Current_Alarm().Id, id);
        QCOMPARE(Named<QLabel>(w, "Label_SearchResult")->text(), QStringLiteral("Files Count : 1"));
    }

    void Control_Only_Alarm_Gets_The_Placeholder()
    {
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        TForm_Alarm& w = *fixture->Window;
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(1);
        Editor_Of(w).DateTimePicker_ControlTime->setTime(QTime(0, 0, 20));
        Tick(Days(w), {0});
        // A control alarm also needs an output, so output 2 is ticked; file and description are
        // left empty on purpose.
        Tick(Outputs(w), {1});
        fixture->Click("Button_Ok");
        // No prompt of any kind may appear, so neither a missing file nor a missing description is
        // held against a control-only alarm.
        QVERIFY(fixture->Prompts.Asked.isEmpty());
        QCOMPARE(fixture->Value(QStringLiteral("select description || '|' || file_name || '|' || file_duration from tbl_time")),
                 QStringLiteral("Control|port.mp3|0"));
        // The next new alarm is proposed a minute after this one's 20 s of control.
        fixture->Click("Button_Add");
        // The first alarm starts at 00:00:00 and ends at 00:00:20, and the proposal is the next
        // full minute, 00:01.
        QCOMPARE(Editor_Of(w).DateTimePicker_RunTime->time(), QTime(0, 1));
        // Read left to right although the window was built right to left.
        QCOMPARE(Editor_Of(w).DateTimePicker_RunTime->text(), QStringLiteral("00:01"));
        // The placeholder's name and description belong to the stored alarm and must not turn up
        // in the next new one.
        QVERIFY(Editor_Of(w).Edit_FileName->text().isEmpty() && Editor_Of(w).Edit_Description->text().isEmpty());
    }

    void Cancel_Stores_Nothing()
    {
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        // Everything entered would pass the checks, so Cancel is the one reason for the table to
        // stay empty.
        Valid_Alarm(*fixture->Window);
        fixture->Click("Button_Cancel");
        QCOMPARE(fixture->Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("0"));
        QVERIFY(!Shown(fixture->Window->Alarm_Editor));
    }

    void Declined_Overlap_Keeps_The_Editor_Open()
    {
        int table = 0;
        const auto fixture = Open_For_Adding(table);
        // Starts at 07:00 in the same table, as the valid alarm does, which brings up the overlap
        // question that is answered with No.
        fixture->Add_Alarm(table, QTime(7, 0));
        TForm_Alarm& w = *fixture->Window;
        Valid_Alarm(w);
        fixture->Prompts.Answer_Yes_No(false);
        fixture->Click("Button_Ok");
        QCOMPARE(fixture->Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("1"));
        QVERIFY(Shown(w.Alarm_Editor));
        QCOMPARE(Editor_Of(w).Edit_Description->text(), QStringLiteral("bell"));
    }

    void Editing_Round_Trip()
    {
        TWindow_Fixture fixture(false);
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TAlarm alarm;
        alarm.Profile_Id = table;
        alarm.Start = TAlarm_Time::Prayer(3, -10);
        alarm.Lesson_End = TAlarm_Time::Prayer(4, -5);
        alarm.Is_Alarm_Lesson = true;
        alarm.Alarm_Type = TAlarm_Type::Control_Then_Sound;
        alarm.ControlPort_Number = 2;
        alarm.Outputs[0] = true;
        // The third flag is the third weekday, which the editor must show as CheckBox_V3 and no
        // tick on CheckBox_V1.
        alarm.Days = {false, false, true, false, false, false, false};
        alarm.Description = QStringLiteral("old");
        alarm.Sound_Path = Tone;
        alarm.File_Duration = 1500;
        // Stored through the store, not typed in, so what the editor shows next comes from the
        // database. The list must be refreshed before Button_Edit can work on this row.
        const int id = fixture.Window->db->Insert_Into_DB_Lessons(alarm).Id;
        fixture.Refresh();
        TForm_Alarm& w = *fixture.Window;

        fixture.Click("Button_Edit");
        QVERIFY(Shown(w.Alarm_Editor));
        QCOMPARE(Editor_Of(w).RadioGroup_Alarm_Start->Item_Index(), 1);
        QCOMPARE(Editor_Of(w).ComboBox_Run_Hour->currentIndex(), 3);
        QCOMPARE(Editor_Of(w).ComboBox_Run_Minute->currentText(), QStringLiteral("-10"));
        QCOMPARE(Editor_Of(w).ComboBox_LessonFinish_Minute->currentText(), QStringLiteral("-5"));
        QCOMPARE(Editor_Of(w).ComboBox_AlarmType->currentIndex(), 2);
        QCOMPARE(Editor_Of(w).ComboBox_Control_PortNumber->currentIndex(), 1);
        QVERIFY(Editor_Of(w).CheckBox_V3->isChecked() && !Editor_Of(w).CheckBox_V1->isChecked());
        // The stored port 2 must lock output 2 when the alarm is loaded, just as when the operator
        // picks the port.
        QVERIFY(Editor_Of(w).CheckBox_O1->isChecked() && !Editor_Of(w).CheckBox_O2->isEnabled());
        QCOMPARE(Editor_Of(w).Edit_Description->text(), QStringLiteral("old"));
        // An empty file field stands for keeping the stored sound. Pressing OK with it empty must
        // leave the file name and its length of 1500 ms as they were.
        QVERIFY(Editor_Of(w).Edit_FileName->text().isEmpty());
        QCOMPARE(w.Alarm_Editor->Sound_Duration(), 1500);
        // The stored sound waits in the editor's player.
        QCOMPARE(QFileInfo(Editor_Of(w).MediaPlayer_AddEdit->File_Name()).fileName(), QStringLiteral("%1.mp3").arg(id));

        // One of 24 lesson alarms stays a lesson alarm.
        for (int i = 0; i < 23; ++i)
            fixture.Data_Module.Exec_Temp_Query(
                QStringLiteral("insert into tbl_time (profile_id, run_time, is_alarm_lesson) values (%1, '05:00:00', -1)").arg(table));
        Editor_Of(w).Edit_Description->setText(QStringLiteral("new"));
        // Going from -10 to 15 must change the stored minutes to 03:15:00 and also clear the
        // negative flag.
        Editor_Of(w).ComboBox_Run_Minute->setCurrentText(QStringLiteral("15"));
        // The 23 added rows and this alarm make 24, the limit. OK passes because the alarm being
        // changed is not counted a second time.
        fixture.Click("Button_Ok");
        QVERIFY2(fixture.Prompts.Asked.isEmpty(), qPrintable(fixture.Prompts.Messages().join('\n')));
        QCOMPARE(fixture.Value(QStringLiteral("select description || '|' || run_time || '|' || is_lesson_start_negative || '|' || "
                                              "file_name || '|' || file_duration from tbl_time where id = %1").arg(id)),
                 QStringLiteral("new|03:15:00|0|tone_1500ms.mp3|1500"));
        QVERIFY(!Shown(w.Alarm_Editor));
        QCOMPARE(w.db->Current_Alarm().Id, id);

        // A new sound replaces the stored one.
        fixture.Click("Button_Edit");
        fixture.Prompts.Answer_Path(Wma);
        fixture.Click("Button_Browse");
        fixture.Click("Button_Ok");
        QCOMPARE(fixture.Value(QStringLiteral("select file_name from tbl_time where id = %1").arg(id)), QStringLiteral("tone_2000ms.wma"));
        QVERIFY(QFileInfo::exists(Data_Folder_Path + QStringLiteral("/Songs/%1.wma").arg(id)));
        // The extension is part of the stored name, so the new sound does not overwrite the old
        // one: the mp3 has to be removed, or both would remain.
        QVERIFY(!QFileInfo::exists(Data_Folder_Path + QStringLiteral("/Songs/%1.mp3").arg(id)));
    }

    // The Songs folder on a real small disk that the new sound does not fit on, or bound
    // read-only: OK tells why in the window's language, and nothing changes.
    void Sound_The_Disk_Cannot_Take_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");

        // The %1 stays in the table and is filled with the Songs path when the test compares,
        // because that folder does not exist yet while the rows are built.
        const QString full_en = QStringLiteral("The disk that holds the sound files is full, so the alarm was not changed:\n"
                                               "%1\nFree some space on this disk, then try again.");
        const QString full_ar = QStringLiteral(u"القرص الذي يحتوي الملفات الصوتية ممتلئ، ولذلك لم يُعدَّل التنبيه:\n%1\n"
                                               u"أفرغ بعض المساحة على هذا القرص، ثم حاول مرة أخرى.");
        const QString read_only_en = QStringLiteral(
            "The disk that holds the sound files is read-only, so the alarm was not added:\n%1\n"
            "Make the disk writable (or ask the computer's administrator to), then try again.");
        const QString read_only_ar = QStringLiteral(
            u"القرص الذي يحتوي الملفات الصوتية للقراءة فقط، ولذلك لم يُضف التنبيه:\n%1\n"
            u"اجعل القرص قابلاً للكتابة (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.");
        QTest::newRow("new sound on a full disk, English") << false << true << false << full_en;
        QTest::newRow("new sound on a full disk, Arabic") << true << true << false << full_ar;
        QTest::newRow("new alarm, Songs read-only, English") << false << false << true << read_only_en;
        QTest::newRow("new alarm, Songs read-only, Arabic") << true << false << true << read_only_ar;
    }

    void Sound_The_Disk_Cannot_Take()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, full);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        TWindow_Fixture fixture(arabic);
        const QString songs = Data_Folder_Path + QStringLiteral("/Songs");
        QString why;
        // Declared after the fixture, so it is destroyed first, while the folder it is mounted on
        // is still there.
        std::unique_ptr<TMounted_Disk> disk;
        // Four pages: the stored mp3 (two) fits, the wma (three) does not.
        if (full && !(disk = TMounted_Disk::Small(songs, 16 * 1024, why)))
            QSKIP(qPrintable(why));
        // On the full-disk rows the small disk is already in place here, so the first alarm's
        // sound is stored on it and takes up its room.
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        fixture.Add_Alarm(table, QTime(7, 0));
        fixture.Refresh();
        // Made read-only after the first alarm is stored, as that alarm's own sound could not be
        // written otherwise.
        if (!full && !(disk = TMounted_Disk::Read_Only(songs, why)))
            QSKIP(qPrintable(why));
        // Puts all rows into one text, so a single comparison shows an added, lost or changed
        // alarm.
        const QString row = QStringLiteral("select group_concat(id || file_name || description || run_time) from tbl_time");
        const QString before = fixture.Value(row);
        TForm_Alarm& w = *fixture.Window;

        if (adding) {
            fixture.Click("Button_Add");
            Valid_Alarm(w);
            // Two hours after the stored alarm at 07:00, so no overlap question comes before the
            // disk's message.
            Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(9, 0));
        } else {
            fixture.Click("Button_Edit");
            fixture.Prompts.Answer_Path(Wma);
            fixture.Click("Button_Browse");
        }
        fixture.Click("Button_Ok");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message.arg(songs)});
        QCOMPARE(fixture.Value(row), before);
        // Hidden files are listed too, so a partly written copy left behind would fail the test.
        // The first alarm's sound must still be there.
        QCOMPARE(QDir(songs).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("1.mp3")});
    }

    // 15 tables hold 5461 alarms on Saturday together, none of them 512: the clock has no
    // room for one more that day, added or changed.
    void Weekday_Full_For_The_Clock()
    {
        TWindow_Fixture fixture(false);
        for (const QString& statement : Crowded_Schedule(15, 364, QStringLiteral("day1")))
            fixture.Data_Module.Exec_Temp_Query(statement);
        // 15 tables of 364 alarms make 5460; this one in table 2 brings Saturday to the limit of
        // 5461.
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("insert into tbl_time (profile_id, run_time, day1) values (2, '20:00:00', -1)"));
        fixture.Refresh();
        Sound_Delay = 3;
        TForm_Alarm& w = *fixture.Window;
        const QString refusal = QStringLiteral(
            "No alarm can be added to Saturday: it holds 5461 alarms of all tables, the most the clock takes in a day");
        // Reads Saturday and Sunday as one text: 0-1 means not on Saturday, but on Sunday.
        const auto days_of = [&fixture](int id) {
            return fixture.Value(QStringLiteral("select day1 || day2 from tbl_time where id = %1").arg(id));
        };

        fixture.Click("Button_Add");
        Valid_Alarm(w);
        // With Sunday chosen as well, the alarm is stored without Saturday, the refusal is shown
        // as a notice and the editor closes.
        Tick(Days(w), {0, 1});
        fixture.Click("Button_Ok");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{refusal});
        QVERIFY(!Shown(w.Alarm_Editor));
        const int id = w.db->Current_Alarm().Id;
        QCOMPARE(days_of(id), QStringLiteral("0-1"));

        fixture.Click("Button_Edit");
        // Ticks Saturday again on the stored alarm, so a change meets the same limit as an
        // addition.
        Tick(Days(w), {0, 1});
        fixture.Click("Button_Ok");
        // The prompts keep earlier messages, so the refusal is expected twice. The round brackets
        // matter: they ask for two copies of the text.
        QCOMPARE(fixture.Prompts.Messages(), QStringList(2, refusal));
        QVERIFY(!Shown(w.Alarm_Editor));
        QCOMPARE(days_of(id), QStringLiteral("0-1"));

        // Saturday alone: the editor stays open, says so, and nothing is stored.
        const QString count = fixture.Value(QStringLiteral("select count(*) from tbl_time"));
        // Forgets the two earlier refusals, so the next comparison sees this attempt alone.
        fixture.Prompts.Asked.clear();
        fixture.Click("Button_Add");
        Valid_Alarm(w);
        Tick(Days(w), {0});
        fixture.Click("Button_Ok");
        QCOMPARE(fixture.Prompts.Messages(),
                 (QStringList{refusal, QStringLiteral("None of the days chosen has room for the alarm; nothing was stored")}));
        QVERIFY(Shown(w.Alarm_Editor));
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), count);
    }

    void Adding_Needs_A_Table()
    {
        TWindow_Fixture fixture(true);
        fixture.Refresh();
        // Stands for the operator cancelling the prompt for a table name, after which the message
        // must appear and the editor must stay closed.
        fixture.Prompts.Answer_Input(QString(), false);
        fixture.Click("Button_Add");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل")});
        QVERIFY(!Shown(fixture.Window->Alarm_Editor));

        // Naming a table at the prompt goes on to the editor.
        fixture.Prompts.Answer_Input(QStringLiteral("Term 1"));
        fixture.Click("Button_Add");
        QVERIFY(Shown(fixture.Window->Alarm_Editor));
        // The table named at the prompt must also be the one selected in the window.
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), QStringLiteral("Term 1"));
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TTest_Alarm_Editor)
#include "test_alarm_editor.moc"
