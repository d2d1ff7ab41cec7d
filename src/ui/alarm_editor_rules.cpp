// The alarm editor's own work: an alarm into and out of its controls, the showing rules
// that follow its alarm type, relative times and lesson flag, the control port rule,
// the end shown while typing, the Enter key's walk to OK and the Escape key's Cancel.

#include "ui/alarm_editor.h"

#include "ui/media_player_bar.h"
#include "ui/radio_group.h"
#include "core/program_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

namespace {
// A picker holds less than this many seconds, so it both folds a longer control duration into
// range and marks the first end that no longer falls on the alarm's own day.
constexpr int Seconds_Per_Day = 86400;
// The minute boxes hold -59 .. 59: the item index of offset 0.
constexpr int Zero_Minute_Item = 59;
// The dynamic property that marks the end label valid (1) or past midnight (0).
constexpr const char* Tag = "tag";

// Seconds since midnight, from 0 to 86399. A picker at 07:30:15 gives 25200 + 1800 + 15 = 27015.
int Seconds_Of(const QTimeEdit* picker)
{
    const QTime time = picker->time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// QTime wraps at midnight, so 86400 would come out as 00:00:00. A caller that must tell the next
// day apart has to compare with Seconds_Per_Day first.
QString Clock_Text(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

void Set_Visible(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

// A start or lesson end as the editor shows it: the fixed picker, or anchor and minute boxes.
TAlarm_Time Encoded_Time(const TRadio_Group* mode, const QTimeEdit* picker, const QComboBox* anchor,
                         const QComboBox* minute)
{
    // Only item 1 means a relative time; a group without a choice (-1) counts as fixed. The minute
    // box gives its offset by position: item 44 is 44 - 59 = -15 minutes.
    if (mode->Item_Index() == 1)
        return TAlarm_Time::Prayer(std::max(anchor->currentIndex(), 0), minute->currentIndex() - Zero_Minute_Item);
    // The seconds are dropped, so a picker at 07:30:45 yields 07:30:00.
    const QTime time = picker->time();
    return TAlarm_Time::Fixed(QTime(time.hour(), time.minute(), 0));
}

void Show_Encoded_Time(const TAlarm_Time& time, TRadio_Group* mode, QTimeEdit* picker, QComboBox* anchor,
                       QComboBox* minute)
{
    // The picker is set for a relative time too, because the end calculation reads the start
    // picker even while it is hidden.
    picker->setTime(time.Time);
    // A fixed time leaves the anchor and minute boxes at their earlier choice. For a relative one,
    // an offset of -15 selects item 44, the reverse of Encoded_Time.
    if (time.Relative) {
        anchor->setCurrentIndex(time.Anchor());
        minute->setCurrentIndex(time.Signed_Offset() + Zero_Minute_Item);
    }
    mode->Set_Item_Index(time.Relative ? 1 : 0);
}
}  // namespace

// Needs every control to have been created already, since it connects them and installs the event
// filter on them.
void TAlarm_Editor::Connect_Rules()
{
    connect(Button_Ok, &QPushButton::clicked, this, &TAlarm_Editor::Ok_Clicked);
    connect(Button_Cancel, &QPushButton::clicked, this, &TAlarm_Editor::Cancel_Clicked);
    // The editor is a panel of the window, not a dialog, so nothing closes it on Escape
    // by itself. While it is open (a hidden or disabled panel's shortcut does not fire),
    // Escape anywhere in the window is its Cancel, by the same button and the same path.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("Shortcut_Escape"));
    connect(escape, &QShortcut::activated, Button_Cancel, &QPushButton::click);
    connect(Button_Browse, &QPushButton::clicked, this, &TAlarm_Editor::Browse_Clicked);
    connect(SpeedButton1, &QToolButton::clicked, this, &TAlarm_Editor::Edit_Sound_Clicked);
    connect(RadioGroup_Alarm_Start, &TRadio_Group::Clicked, this, &TAlarm_Editor::RadioGroup_Alarm_StartClick);
    // The lesson end's mode shares the lesson box's handler, because that handler chooses between
    // the end picker and the anchor and minute boxes.
    connect(RadioGroup_Lesson_End, &TRadio_Group::Clicked, this, &TAlarm_Editor::CheckBox_Is_AlarmLessonClick);
    // The toggled signal also comes when Show_Alarm sets a box from code, so the showing rules
    // follow a loaded alarm as they follow a click.
    for (QCheckBox* box : {CheckBox_Is_AlarmLesson, CheckBox_Has_Priority, CheckBox_displayOff})
        connect(box, &QCheckBox::toggled, this, &TAlarm_Editor::CheckBox_Is_AlarmLessonClick);
    // This signal comes only when the index really changes. Prepare_For_Opening therefore calls
    // the handler itself, for an alarm type equal to the one already shown.
    connect(ComboBox_AlarmType, &QComboBox::currentIndexChanged, this, &TAlarm_Editor::ComboBox_AlarmTypeChange);
    connect(ComboBox_Control_PortNumber, &QComboBox::currentIndexChanged, this,
            &TAlarm_Editor::ComboBox_Control_PortNumberChange);
    for (QTimeEdit* picker : {DateTimePicker_ControlTime, DateTimePicker_RunTime, DateTimePicker_LessonFinish})
        connect(picker, &QTimeEdit::timeChanged, this, &TAlarm_Editor::DateTimePicker_ControlTimeChange);
    // These are the controls Editor_Enter_Key knows. A control added to its moves must be added
    // here as well, or its key presses never reach the filter.
    for (QWidget* control : std::initializer_list<QWidget*>{
             DateTimePicker_RunTime, DateTimePicker_LessonFinish, Edit_TaskName, Edit_Description, CheckBox_V1,
             CheckBox_V2, CheckBox_V3, CheckBox_V4, CheckBox_V5, CheckBox_V6, CheckBox_V7, CheckBox_O1, CheckBox_O2,
             CheckBox_O3, CheckBox_O4, CheckBox_O5, CheckBox_O6, CheckBox_O7, CheckBox_O8, Button_Ok, Button_Cancel})
        control->installEventFilter(this);
    // Until the first end calculation the label counts as not valid, so the property holds a
    // number from the start.
    Label_AlarmFinish->setProperty(Tag, 0);
}

void TAlarm_Editor::Fill_Choices()
{
    // The type and port boxes must have their items by now: choosing item 0 of an empty combo box
    // leaves it without a choice.
    ComboBox_AlarmType->setCurrentIndex(0);
    ComboBox_Control_PortNumber->setCurrentIndex(0);
    // The order of the 119 items carries the meaning: item 0 is -59, item 59 is 0 and item 118 is
    // 59. Encoded_Time and Show_Encoded_Time convert by position and never read the text.
    QStringList minutes;
    for (int minute = -59; minute <= 59; ++minute)
        minutes << QString::number(minute);
    for (QComboBox* box : {ComboBox_Run_Minute, ComboBox_LessonFinish_Minute}) {
        // Emptied first, so that a repeated call does not append a second set and leave 238 items.
        box->clear();
        box->addItems(minutes);
        box->setCurrentIndex(Zero_Minute_Item);
    }
}

// ---- The Enter key ----

bool TAlarm_Editor::eventFilter(QObject* watched, QEvent* event)
{
    // The Enter key moves the focus and still reaches the control, except on the buttons
    // it has pressed.
    if (event->type() == QEvent::KeyPress && Editor_Enter_Key(watched, static_cast<QKeyEvent*>(event)->key()))
        return watched == Button_Ok || watched == Button_Cancel;
    // Any event that was not a handled Enter key goes on to the base class.
    return QFrame::eventFilter(watched, event);
}

// Returns true when the key moved the focus or pressed a button. Whether the event is then
// swallowed is the event filter's decision.
bool TAlarm_Editor::Editor_Enter_Key(QObject* watched, int key)
{
    // Qt reports the main keyboard's key as Key_Return and the keypad's as Key_Enter; both count.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Each row sends the controls on its left to the one on its right. Enter in the task name goes
    // to CheckBox_V1, then box by box to CheckBox_V7 and OK. An output box joins the same walk:
    // CheckBox_O3 leads to CheckBox_V4, and CheckBox_O7 and CheckBox_O8 join at CheckBox_V2 and
    // CheckBox_V3.
    const QList<QPair<QList<QObject*>, QWidget*>> moves = {
        {{DateTimePicker_RunTime, DateTimePicker_LessonFinish}, Button_Browse},
        {{Edit_TaskName, Edit_Description}, CheckBox_V1},
        {{CheckBox_V1, CheckBox_O1, CheckBox_O7}, CheckBox_V2},
        {{CheckBox_V2, CheckBox_O2, CheckBox_O8}, CheckBox_V3},
        {{CheckBox_V3, CheckBox_O3}, CheckBox_V4},
        {{CheckBox_V4, CheckBox_O4}, CheckBox_V5},
        {{CheckBox_V5, CheckBox_O5}, CheckBox_V6},
        {{CheckBox_V6, CheckBox_O6}, CheckBox_V7},
        {{CheckBox_V7}, Button_Ok},
    };
    // The Enter key walks the operator to OK; there it presses it, as it presses Cancel.
    if (watched == Button_Ok || watched == Button_Cancel) {
        // click() runs the same connections as the mouse and does nothing on a disabled button.
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    // No control stands in two rows, so the first match is the only one.
    for (const auto& [from, to] : moves) {
        if (from.contains(watched)) {
            to->setFocus();
            return true;
        }
    }
    return false;
}

// ---- An alarm in and out ----

void TAlarm_Editor::Clear(const QTime& start)
{
    // Only the duration, the texts and the start are reset; alarm type, port, days, outputs and
    // flags stay as shown. The duration goes first because setting the start may recalculate the
    // end at once.
    F_Duration = 0;
    Edit_FileName->clear();
    Edit_Description->clear();
    Edit_TaskName->clear();
    DateTimePicker_RunTime->setTime(start);
    // Called directly, since a start equal to the one already shown sends no timeChanged.
    CheckBox_Is_AlarmLessonClick();
    DateTimePicker_ControlTimeChange();
}

// Loads everything but the sound path: the file box is emptied here, and Set_Sound_File or
// Show_Placeholder_Sound fills it.
void TAlarm_Editor::Show_Alarm(const TAlarm& alarm)
{
    // Set before the controls, whose change signals recalculate the end from it.
    F_Duration = alarm.File_Duration;
    Edit_FileName->clear();
    Edit_Description->setText(alarm.Description);
    Edit_TaskName->setText(alarm.Task_Name);
    // A picker cannot hold a day or more, so only the remainder is shown: 90000 seconds appear as
    // 01:00:00.
    DateTimePicker_ControlTime->setTime(QTime(0, 0).addSecs(alarm.Control_Duration % Seconds_Per_Day));
    ComboBox_AlarmType->setCurrentIndex(int(alarm.Alarm_Type));
    CheckBox_Is_AlarmLesson->setChecked(alarm.Is_Alarm_Lesson);
    CheckBox_Has_Priority->setChecked(alarm.Has_Priority);
    CheckBox_displayOff->setChecked(alarm.Is_Display_Off);
    // Any stored number other than 2 selects the first port, which Alarm() reads back as 1.
    ComboBox_Control_PortNumber->setCurrentIndex(alarm.ControlPort_Number == 2 ? 1 : 0);
    Show_Encoded_Time(alarm.Start, RadioGroup_Alarm_Start, DateTimePicker_RunTime, ComboBox_Run_Hour,
                      ComboBox_Run_Minute);
    Show_Encoded_Time(alarm.Lesson_End, RadioGroup_Lesson_End, DateTimePicker_LessonFinish,
                      ComboBox_LessonFinish_Hour, ComboBox_LessonFinish_Minute);
    const QList<QCheckBox*> days = Editor_Day_Boxes();
    for (int i = 0; i < 7; ++i)
        days[i]->setChecked(alarm.Days[i]);
    // Ticked after the type and the port: a change of either reruns the port rule, which rewrites
    // these boxes and would otherwise overwrite the alarm's own outputs.
    const QList<QCheckBox*> outputs = Editor_Output_Boxes();
    for (int i = 0; i < 8; ++i)
        outputs[i]->setChecked(alarm.Outputs[i]);
    // The signals above come only for values that changed, so both rules run once more on the
    // complete alarm.
    CheckBox_Is_AlarmLessonClick();
    DateTimePicker_ControlTimeChange();
}

TAlarm TAlarm_Editor::Alarm() const
{
    TAlarm alarm;
    // A box without a choice (-1) is taken as type 0, and nothing above 3 reaches the enum.
    alarm.Alarm_Type = TAlarm_Type(std::clamp(ComboBox_AlarmType->currentIndex(), 0, 3));
    alarm.Task_Name = Edit_TaskName->text();
    alarm.Description = Edit_Description->text();
    alarm.Sound_Path = Edit_FileName->text();
    // The length comes from F_Duration, not from the path, so whoever sets a new sound must set
    // its duration too.
    alarm.File_Duration = F_Duration;
    alarm.Start = Encoded_Time(RadioGroup_Alarm_Start, DateTimePicker_RunTime, ComboBox_Run_Hour, ComboBox_Run_Minute);
    // Encoded whether or not the alarm is a lesson: the hidden end controls supply it.
    alarm.Lesson_End = Encoded_Time(RadioGroup_Lesson_End, DateTimePicker_LessonFinish, ComboBox_LessonFinish_Hour,
                                    ComboBox_LessonFinish_Minute);
    alarm.ControlPort_Number = ComboBox_Control_PortNumber->currentIndex() + 1;
    alarm.Control_Duration = Seconds_Of(DateTimePicker_ControlTime);
    const QList<QCheckBox*> days = Editor_Day_Boxes();
    for (int i = 0; i < 7; ++i)
        alarm.Days[i] = days[i]->isChecked();
    const QList<QCheckBox*> outputs = Editor_Output_Boxes();
    for (int i = 0; i < 8; ++i)
        alarm.Outputs[i] = outputs[i]->isChecked();
    alarm.Is_Alarm_Lesson = CheckBox_Is_AlarmLesson->isChecked();
    alarm.Has_Priority = CheckBox_Has_Priority->isChecked();
    alarm.Is_Display_Off = CheckBox_displayOff->isChecked();
    return alarm;
}

// Keeps the picker's seconds, which Alarm() drops, and answers for a relative start as well.
QTime TAlarm_Editor::Fixed_Start() const
{
    return DateTimePicker_RunTime->time();
}

// Missing choices are filled in before the handlers run, because those read the type, port and
// start mode. The direct calls bring the panel into line even when no index changed.
void TAlarm_Editor::Prepare_For_Opening()
{
    for (QComboBox* box : {ComboBox_AlarmType, ComboBox_Control_PortNumber, ComboBox_Run_Hour, ComboBox_LessonFinish_Hour}) {
        if (box->currentIndex() < 0)
            box->setCurrentIndex(0);
    }
    if (RadioGroup_Alarm_Start->Item_Index() < 0)
        RadioGroup_Alarm_Start->Set_Item_Index(0);
    RadioGroup_Alarm_StartClick();
    // Also recalculates the end and reruns the port rule, so the control port's box is locked
    // before the panel is used.
    ComboBox_AlarmTypeChange();
    ComboBox_AlarmType->setFocus();
}

// ---- The sound and the focus ----

void TAlarm_Editor::Set_Sound_File(const QString& path)
{
    Edit_FileName->setText(path);
}

QString TAlarm_Editor::Sound_File() const
{
    return Edit_FileName->text();
}

void TAlarm_Editor::Set_Description(const QString& description)
{
    Edit_Description->setText(description);
}

// Takes milliseconds, unlike the pickers' values, and refreshes the duration and end labels.
void TAlarm_Editor::Set_Sound_Duration(int milliseconds)
{
    F_Duration = milliseconds;
    DateTimePicker_ControlTimeChange();
}

// Replaces path, duration and description together; the alarm's other settings stay as the
// operator left them.
void TAlarm_Editor::Show_Placeholder_Sound(const TAlarm& alarm)
{
    Edit_FileName->setText(alarm.Sound_Path);
    F_Duration = alarm.File_Duration;
    Edit_Description->setText(alarm.Description);
}

void TAlarm_Editor::Focus_Description()
{
    Edit_Description->setFocus();
}

// Returns false for a result that has no field here to go to, leaving the focus where it was.
bool TAlarm_Editor::Focus_Refused_Field(TAlarm_Check check)
{
    switch (check) {
    case TAlarm_Check::No_Description:
        Edit_Description->setFocus();
        return true;
    case TAlarm_Check::Lesson_End_Not_After_Start:
        ComboBox_LessonFinish_Hour->setFocus();
        return true;
    case TAlarm_Check::No_Weekday:
    case TAlarm_Check::No_Room_On_Any_Day:
        CheckBox_V1->setFocus();
        return true;
    // The port rule may have locked the first output box, and a disabled box cannot take the
    // focus.
    case TAlarm_Check::No_Output:
        (CheckBox_O1->isEnabled() ? CheckBox_O1 : CheckBox_O2)->setFocus();
        return true;
    default:
        return false;
    }
}

// ---- Showing rules, port rule and end ----

void TAlarm_Editor::RadioGroup_Alarm_StartClick()
{
    // Compared with 1 rather than 0, so that a group without a choice shows the fixed picker, as
    // Encoded_Time reads it.
    const bool fixed = RadioGroup_Alarm_Start->Item_Index() != 1;
    Set_Visible({DateTimePicker_RunTime, Label5, Label_AlarmFinish}, fixed);
    Set_Visible({ComboBox_Run_Hour, ComboBox_Run_Minute, Label_Minute}, !fixed);
}

// Changes visibility only. Ticks on the hidden priority and display boxes remain, and Alarm()
// still reads them.
void TAlarm_Editor::CheckBox_Is_AlarmLessonClick()
{
    const bool lesson = CheckBox_Is_AlarmLesson->isChecked();
    const bool relative_end = RadioGroup_Lesson_End->Item_Index() == 1;
    Set_Visible({RadioGroup_Lesson_End, CheckBox_Has_Priority, CheckBox_displayOff}, lesson);
    // A lesson shows one of the two ways to enter its end, any other alarm neither.
    DateTimePicker_LessonFinish->setVisible(lesson && !relative_end);
    Set_Visible({ComboBox_LessonFinish_Hour, ComboBox_LessonFinish_Minute}, lesson && relative_end);
}

void TAlarm_Editor::ComboBox_AlarmTypeChange()
{
    switch (ComboBox_AlarmType->currentIndex()) {
    case int(TAlarm_Type::Sound):
        GroupBox_Sound->show();
        Set_Visible({GroupBox_Control, ComboBox_Control_PortNumber, Label_PortNumber}, false);
        break;
    case int(TAlarm_Type::Control):
        GroupBox_Control->show();
        GroupBox_Sound->hide();
        break;
    case int(TAlarm_Type::Control_Then_Sound):
    case int(TAlarm_Type::Sound_Then_Control):
        Set_Visible({GroupBox_Sound, GroupBox_Control, ComboBox_Control_PortNumber, Label_PortNumber}, true);
        break;
    default:
        // A box without a choice leaves the panel as it is.
        break;
    }
    // Both the end and the locked output depend on the type, so they are refreshed after every
    // change of it.
    DateTimePicker_ControlTimeChange();
    ComboBox_Control_PortNumberChange();
}

void TAlarm_Editor::ComboBox_Control_PortNumberChange()
{
    const QList<QCheckBox*> boxes = Editor_Output_Boxes();
    // A scratch alarm carries the type, port and ticks to the shared rule; nothing else in it is
    // filled from the panel.
    TAlarm alarm;
    alarm.Alarm_Type = Alarm_Type_From_Stored(std::max(ComboBox_AlarmType->currentIndex(), 0));
    alarm.ControlPort_Number = ComboBox_Control_PortNumber->currentIndex() + 1;
    // All eight are enabled first, which frees the box locked for the previous port or type.
    for (int i = 0; i < 8; ++i) {
        boxes[i]->setEnabled(true);
        alarm.Outputs[i] = boxes[i]->isChecked();
    }
    // A type without a control port stops here, with every box enabled and its tick untouched.
    if (!Is_Control_Port_Type(alarm.Alarm_Type))
        return;
    Apply_Control_Port_Rule(alarm);
    // The rule worked on the scratch alarm, so its result has to be copied back to the boxes.
    for (int i = 0; i < 8; ++i)
        boxes[i]->setChecked(alarm.Outputs[i]);
    // The control port is switched, never played on: its box stays off.
    boxes[int(Control_Port_Output(alarm.ControlPort_Number))]->setEnabled(false);
}

// Recalculates the duration and end labels from the two pickers, F_Duration and the alarm type. It
// only reads the pickers' times, so it cannot set itself off again.
void TAlarm_Editor::DateTimePicker_ControlTimeChange()
{
    // Always the fixed-start picker, also while a relative start hides it.
    const int start = Seconds_Of(DateTimePicker_RunTime);
    const int control = Seconds_Of(DateTimePicker_ControlTime);
    DateTimePicker_RunTime->setProperty(Tag, start);
    DateTimePicker_ControlTime->setProperty(Tag, control);
    Label_Audio_Duration->setText(Clock_Text(Sound_Seconds(F_Duration)));
    // Start and control time go in as seconds, the sound's length as milliseconds.
    const int end = Alarm_End_Seconds(Alarm_Type_From_Stored(ComboBox_AlarmType->currentIndex()), start, F_Duration,
                                      control, Sound_Delay);
    // An end of 86399 shows 23:59:59; 86400 is already the next day and shows dashes.
    const bool valid = end < Seconds_Per_Day;
    Label_AlarmFinish->setText(valid ? Clock_Text(end) : QStringLiteral("--:--:--"));
    Label_AlarmFinish->setProperty(Tag, valid ? 1 : 0);
}
