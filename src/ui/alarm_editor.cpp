// Construction of the alarm editor panel; its rules are in alarm_editor_rules.cpp. Here
// it gets every control with the visibility of a new, sound-only alarm with a fixed
// start and no lesson. Captions are the designed Arabic ones; the language pass
// replaces them.

#include "ui/alarm_editor.h"

#include "ui/control_factory.h"
#include "ui/media_player_bar.h"
#include "ui/panels.h"
#include "ui/radio_group.h"
#include "ui/window_captions.h"
#include "ui/window_placement.h"
#include "core/texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Pixels of the whole panel. Of the 994 across, the outer margins take 28 and the gap between the
// columns 18, which leaves about 948 for the two columns together.
constexpr int Editor_Width = 994;
constexpr int Editor_Height = 475;
constexpr int Player_Width = 85;

// The row comes back without a parent, so the caller must add it to another layout, which then
// owns it.
QHBoxLayout* Editor_Row(int spacing = 6)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// The choices of both prayer-time boxes, the alarm's start and the lesson's end. Their order is
// fixed by position: Set_Captions() renames the items by index from a list of its own, so the two
// lists must change together.
const QStringList& Prayer_Times()
{
    static const QStringList names = {QStringLiteral(u"وقت الفجر"), QStringLiteral(u"وقت شروق الشمس"),
                                      QStringLiteral(u"وقت الظهر"), QStringLiteral(u"وقت العصر"),
                                      QStringLiteral(u"وقت المغرب"), QStringLiteral(u"وقت العشاء")};
    return names;
}
}  // namespace

// Builds the panel from the top down: two columns side by side, then the buttons beneath them. The
// order matters in places: a control has to exist before it is put in a layout, chained for the
// Tab key or hidden, and the starting visibility is set only when both columns are complete.
TAlarm_Editor::TAlarm_Editor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_AddEdit"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(Editor_Width, Editor_Height);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(10);
    auto* columns = Editor_Row(18);
    // The columns take all the spare height, so the button row stays at the bottom edge.
    outer->addLayout(columns, 1);

    // ---- Alarm column (at the right in Arabic) ----
    auto* alarm_column = new QVBoxLayout;
    alarm_column->setSpacing(8);
    columns->addLayout(alarm_column, 1);

    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(8);
    Label_AlarmType = Make_Label(this, "Label_AlarmType", QStringLiteral(u"نوع التنبيه :"));
    // The position of an item is what identifies the alarm type: 0 sound only, 1 control only, 2
    // control then sound, 3 sound then control. Set_Captions() relies on the same order when it
    // swaps the words.
    ComboBox_AlarmType = Make_Combo_Box(this, "ComboBox_AlarmType",
                                        {QStringLiteral(u"تنبيه صوتي فقط"), QStringLiteral(u"منفذ تحكم فقط"),
                                         QStringLiteral(u"منفذ تحكم ثم تشغيل الملف الصوتي"),
                                         QStringLiteral(u"تشيغل الملف الصوتي ثم منفذ التحكم")});
    Label_TaskName = Make_Label(this, "Label_TaskName", QStringLiteral(u"اسم التنبيه :"));
    Edit_TaskName = Make_Edit(this, "Edit_TaskName");
    heading->addWidget(Label_AlarmType, 0, 0);
    heading->addWidget(ComboBox_AlarmType, 0, 1);
    heading->addWidget(Label_TaskName, 1, 0);
    heading->addWidget(Edit_TaskName, 1, 1);
    // Spare width goes to the two inputs, and the labels stay as narrow as their text.
    heading->setColumnStretch(1, 1);
    alarm_column->addLayout(heading);

    RadioGroup_Alarm_Start = new TRadio_Group(QStringLiteral("RadioGroup_Alarm_Start"),
                                              QStringLiteral(u"بدء التنبيه / الدرس "),
                                              {QStringLiteral(u"ثابت"), QStringLiteral(u"نسبي")}, 2, this);
    // Index 0 is the fixed start, in step with the relative controls being hidden at the end of
    // the constructor.
    RadioGroup_Alarm_Start->Set_Item_Index(0);
    // The cast is unchecked: TRadio_Group has to keep a QGridLayout as its layout. The row below
    // is placed in that grid's row 1, across two columns, so that it stands under the choices.
    auto* start_box = static_cast<QGridLayout*>(RadioGroup_Alarm_Start->layout());
    // Both ways of giving a start share this row: the time picker for a fixed one, a prayer time
    // with a minute offset for a relative one. Hidden widgets take no room in a layout, so
    // whichever pair is showing moves to the front of the row.
    auto* start_row = Editor_Row();
    DateTimePicker_RunTime = Make_Time_Edit(RadioGroup_Alarm_Start, "DateTimePicker_RunTime", QStringLiteral("HH:mm"));
    ComboBox_Run_Hour = Make_Combo_Box(RadioGroup_Alarm_Start, "ComboBox_Run_Hour", Prayer_Times());
    // Made without items, so it has no current choice (index -1) until Fill_Choices() has run. The
    // offsets from -59 to 59 make 119 items, counting 0.
    ComboBox_Run_Minute = Make_Combo_Box(RadioGroup_Alarm_Start, "ComboBox_Run_Minute");
    Label_Minute = Make_Label(RadioGroup_Alarm_Start, "Label_Minute", QStringLiteral(u"دقيقة"));
    start_row->addWidget(DateTimePicker_RunTime);
    start_row->addWidget(ComboBox_Run_Hour);
    start_row->addWidget(ComboBox_Run_Minute);
    start_row->addWidget(Label_Minute);
    start_row->addStretch(1);
    start_box->addLayout(start_row, 1, 0, 1, 2);
    alarm_column->addWidget(RadioGroup_Alarm_Start);

    auto* finish_row = Editor_Row();
    Label5 = Make_Label(this, "Label5", QStringLiteral(u"وقت انتهاء التنبيه :"));
    // The dash stands for an end that is not worked out yet. Set_Captions() leaves this label
    // alone, so a change of language does not wipe an end already shown.
    Label_AlarmFinish = Make_Label(this, "Label_AlarmFinish", QStringLiteral("-"));
    finish_row->addWidget(Label5);
    finish_row->addWidget(Label_AlarmFinish);
    finish_row->addStretch(1);
    alarm_column->addLayout(finish_row);

    CheckBox_Is_AlarmLesson = Make_Check_Box(this, "CheckBox_Is_AlarmLesson", QStringLiteral(u"إظهار التنبيه على اللوحة"));
    alarm_column->addWidget(CheckBox_Is_AlarmLesson);
    RadioGroup_Lesson_End = new TRadio_Group(QStringLiteral("RadioGroup_Lesson_End"), QStringLiteral(u" انتهاء الدرس "),
                                             {QStringLiteral(u"ثابت"), QStringLiteral(u"نسبي")}, 2, this);
    RadioGroup_Lesson_End->Set_Item_Index(0);
    auto* end_row = Editor_Row();
    // These three controls are hidden one by one later, besides their group. A widget hidden by
    // itself stays hidden when its parent is shown, so showing the group alone would bring up its
    // choices without any of them.
    DateTimePicker_LessonFinish
        = Make_Time_Edit(RadioGroup_Lesson_End, "DateTimePicker_LessonFinish", QStringLiteral("HH:mm"));
    ComboBox_LessonFinish_Hour = Make_Combo_Box(RadioGroup_Lesson_End, "ComboBox_LessonFinish_Hour", Prayer_Times());
    ComboBox_LessonFinish_Minute = Make_Combo_Box(RadioGroup_Lesson_End, "ComboBox_LessonFinish_Minute");
    // A signed offset reads with its sign in front, as the time pickers read left to
    // right: mirrored, "-10" would show as "10-".
    for (QComboBox* minutes : {ComboBox_Run_Minute, ComboBox_LessonFinish_Minute})
        minutes->setLayoutDirection(Qt::LeftToRight);
    end_row->addWidget(DateTimePicker_LessonFinish);
    end_row->addWidget(ComboBox_LessonFinish_Hour);
    end_row->addWidget(ComboBox_LessonFinish_Minute);
    end_row->addStretch(1);
    // Same place as in the start group, row 1 across both columns, and the same demand on the
    // layout's type.
    static_cast<QGridLayout*>(RadioGroup_Lesson_End->layout())->addLayout(end_row, 1, 0, 1, 2);
    alarm_column->addWidget(RadioGroup_Lesson_End);
    auto* flags_row = Editor_Row(12);
    CheckBox_Has_Priority = Make_Check_Box(this, "CheckBox_Has_Priority", QStringLiteral(u"أولوية في الظهور على اللوحة"));
    CheckBox_displayOff = Make_Check_Box(this, "CheckBox_displayOff", Display_Off_Caption(true));
    flags_row->addWidget(CheckBox_Has_Priority);
    flags_row->addWidget(CheckBox_displayOff);
    flags_row->addStretch(1);
    alarm_column->addLayout(flags_row);
    // Takes up the height left over, so the controls stay together at the top instead of spreading
    // down the column.
    alarm_column->addStretch(1);

    // ---- Sound, control, days and outputs column ----
    auto* output_column = new QVBoxLayout;
    output_column->setSpacing(8);
    columns->addLayout(output_column, 1);

    // Has to run before the next line, which needs GroupBox_Sound, and before the starting
    // visibility is set, since that hides the port label and port box made in there.
    Create_Sound_Bar();
    output_column->addWidget(GroupBox_Sound);

    auto* control_and_outputs = Editor_Row(8);
    GroupBox_Control = Make_Group_Box(this, "GroupBox_Control", QStringLiteral(u" مدة التحكم "));
    auto* control_row = new QHBoxLayout(GroupBox_Control);
    // A length of time rather than a time of day, so it has seconds, which the start and lesson
    // end pickers leave out.
    DateTimePicker_ControlTime
        = Make_Time_Edit(GroupBox_Control, "DateTimePicker_ControlTime", QStringLiteral("HH:mm:ss"));
    control_row->addWidget(DateTimePicker_ControlTime);
    control_row->addStretch(1);
    control_and_outputs->addWidget(GroupBox_Control, 1);

    GroupBox_Output = Make_Group_Box(this, "GroupBox_Output", QStringLiteral(u"مخارج التحكم"));
    auto* outputs = new QHBoxLayout(GroupBox_Output);
    // Holds the addresses of the members, not their values, because the members are still null
    // here and the loop fills them. Index 2, for example, creates CheckBox_O3 with the caption "3"
    // and hides it.
    QCheckBox** output_boxes[] = {&CheckBox_O1, &CheckBox_O2, &CheckBox_O3, &CheckBox_O4,
                                  &CheckBox_O5, &CheckBox_O6, &CheckBox_O7, &CheckBox_O8};
    for (int output = 0; output < 8; ++output) {
        const QByteArray name = "CheckBox_O" + QByteArray::number(output + 1);
        *output_boxes[output] = Make_Check_Box(GroupBox_Output, name.constData(), QString::number(output + 1));
        // The clock has two outputs; boxes 3 to 8 keep the stored columns' values.
        (*output_boxes[output])->setVisible(output < 2);
        // The hidden boxes are laid out as well; they take no room, so the visible two stand side
        // by side.
        outputs->addWidget(*output_boxes[output]);
    }
    outputs->addStretch(1);
    control_and_outputs->addWidget(GroupBox_Output, 1);
    output_column->addLayout(control_and_outputs);

    GroupBox2 = Make_Group_Box(this, "GroupBox2", QStringLiteral(u"أيام التشغيل"));
    auto* days = new QGridLayout(GroupBox2);
    // Read by index 0 to 6 below, so the list must hold at least seven names, in the order of the
    // boxes.
    const QStringList day_names = Week_Day_Names(true);
    QCheckBox** day_boxes[]
        = {&CheckBox_V1, &CheckBox_V2, &CheckBox_V3, &CheckBox_V4, &CheckBox_V5, &CheckBox_V6, &CheckBox_V7};
    for (int day = 0; day < 7; ++day) {
        const QByteArray name = "CheckBox_V" + QByteArray::number(day + 1);
        *day_boxes[day] = Make_Check_Box(GroupBox2, name.constData(), day_names[day]);
        // Four days to a row: day 3 lands in row 0, column 3, day 4 starts row 1 at column 0, and
        // day 6 ends it at column 2.
        days->addWidget(*day_boxes[day], day / 4, day % 4);
    }
    output_column->addWidget(GroupBox2);
    output_column->addStretch(1);

    // ---- OK and Cancel ----
    auto* buttons = Editor_Row(10);
    Button_Ok = Make_Button(this, "Button_Ok", QStringLiteral(u"موافق"));
    Button_Cancel = Make_Button(this, "Button_Cancel", QStringLiteral(u"إلغاء الأمر"));
    for (QPushButton* button : {Button_Ok, Button_Cancel})
        button->setMinimumSize(110, 32);
    // This stretch and the one after the buttons share the spare width equally, which keeps the
    // pair in the middle.
    buttons->addStretch(1);
    buttons->addWidget(Button_Ok);
    buttons->addWidget(Button_Cancel);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    Chain_Tab_Order({ComboBox_AlarmType, Edit_TaskName});
    // Works only after the loop above has created the day boxes, as the list is read from the
    // members. Its last entry is CheckBox_V7, so the Tab key goes from the days to OK and then to
    // Cancel, past the output boxes.
    Chain_Tab_Order({Editor_Day_Boxes().constLast(), Button_Ok, Button_Cancel});

    // A new sound-only alarm with a fixed start and no lesson.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ComboBox_Run_Hour, ComboBox_Run_Minute, Label_Minute, GroupBox_Control, ComboBox_Control_PortNumber,
             Label_PortNumber, RadioGroup_Lesson_End, DateTimePicker_LessonFinish, ComboBox_LessonFinish_Hour,
             ComboBox_LessonFinish_Minute, CheckBox_Has_Priority, CheckBox_displayOff})
        hidden->hide();

    // Designed centred in the designed main panel; the layout pass centres it again.
    move(181, 60);
    // Disabling the panel disables every control inside it, so it takes no typing or clicks until
    // it is enabled as a whole.
    setEnabled(false);
    // Comes last, when all the controls exist and have their starting values.
    Connect_Rules();
}

// Builds the sound group as a grid of captions and fields: the file in row 0, its description in
// row 1, its length in row 2 and the control output in row 3. It fills members that the
// constructor uses right afterwards, and is meant to run once, as a second call would build
// another group over the first.
void TAlarm_Editor::Create_Sound_Bar()
{
    GroupBox_Sound = Make_Group_Box(this, "GroupBox_Sound", QStringLiteral(u" الملف الصوتي "));
    auto* sound = new QGridLayout(GroupBox_Sound);
    sound->setHorizontalSpacing(6);
    Label1 = Make_Label(GroupBox_Sound, "Label1", QStringLiteral(u"حدد مكان الملف :"));
    Edit_FileName = Make_Edit(GroupBox_Sound, "Edit_FileName");
    // The path cannot be typed in, only set by the program; the operator can still select and copy
    // it.
    Edit_FileName->setReadOnly(true);
    MediaPlayer_AddEdit = new TMedia_Player_Bar(QStringLiteral("MediaPlayer_AddEdit"), GroupBox_Sound);
    MediaPlayer_AddEdit->setFixedWidth(Player_Width);
    // The preview player touches the file box: left of it in Arabic, right of it in English.
    auto* file_row = Editor_Row(0);
    file_row->addWidget(Edit_FileName, 1);
    file_row->addWidget(MediaPlayer_AddEdit);
    Button_Browse = Make_Button(GroupBox_Sound, "Button_Browse", QStringLiteral("..."));
    Button_Browse->setFixedWidth(32);
    SpeedButton1 = Make_Speed_Button(GroupBox_Sound, "SpeedButton1", style()->standardIcon(QStyle::SP_MediaVolume));
    // The row has no spacing of its own, so that the player can touch the file box. The gap before
    // the browse button is therefore put in by hand, and the two buttons after it stand edge to
    // edge.
    file_row->addSpacing(6);
    file_row->addWidget(Button_Browse);
    file_row->addWidget(SpeedButton1);
    sound->addWidget(Label1, 0, 0);
    sound->addLayout(file_row, 0, 1);
    Label2 = Make_Label(GroupBox_Sound, "Label2", QStringLiteral(u"حدد اسم الملف :"));
    Edit_Description = Make_Edit(GroupBox_Sound, "Edit_Description");
    sound->addWidget(Label2, 1, 0);
    sound->addWidget(Edit_Description, 1, 1);
    Label6 = Make_Label(GroupBox_Sound, "Label6", QStringLiteral(u"مدة الصوت :"));
    Label_Audio_Duration = Make_Label(GroupBox_Sound, "Label_Audio_Duration", QStringLiteral("-"));
    sound->addWidget(Label6, 2, 0);
    sound->addWidget(Label_Audio_Duration, 2, 1);
    Label_PortNumber = Make_Label(GroupBox_Sound, "Label_PortNumber", QStringLiteral(u"رقم مخرج التحكم :"));
    // Item 0 is output 1 and item 1 is output 2, the same two outputs that have visible boxes in
    // the outputs group. The digits read alike in both languages, so Set_Captions() changes only
    // the label beside them.
    ComboBox_Control_PortNumber
        = Make_Combo_Box(GroupBox_Sound, "ComboBox_Control_PortNumber", {QStringLiteral("1"), QStringLiteral("2")});
    auto* port_row = Editor_Row();
    port_row->addWidget(ComboBox_Control_PortNumber);
    port_row->addStretch(1);
    sound->addWidget(Label_PortNumber, 3, 0);
    sound->addLayout(port_row, 3, 1);
    sound->setColumnStretch(1, 1);
}

// A box's position here is the day's index in the name list, and Set_Captions() pairs the two by
// it. The pointers are null until the constructor has made the boxes.
QList<QCheckBox*> TAlarm_Editor_Controls::Editor_Day_Boxes() const
{
    return {CheckBox_V1, CheckBox_V2, CheckBox_V3, CheckBox_V4, CheckBox_V5, CheckBox_V6, CheckBox_V7};
}

// Position n holds output n + 1, including the boxes 3 to 8 that are not shown.
QList<QCheckBox*> TAlarm_Editor_Controls::Editor_Output_Boxes() const
{
    return {CheckBox_O1, CheckBox_O2, CheckBox_O3, CheckBox_O4, CheckBox_O5, CheckBox_O6, CheckBox_O7, CheckBox_O8};
}

// Changes words in place and nothing else: ticks, times, typed text and chosen items stay as they
// are, so it may run while an alarm is being edited. Items are renamed rather than the boxes
// refilled, because clearing a box would lose its choice and set off its change signals.
void TAlarm_Editor::Set_Captions(bool arabic)
{
    Label_AlarmType->setText(Lang_Text(arabic, u"نوع التنبيه :", "Alarm Type :"));
    // The choice is kept as an index, since the words are about to change: at index 2, "Control
    // then Audio" takes the place of the Arabic text for the same type. Setting that index again
    // below has no effect if it never moved.
    const int alarm_type = ComboBox_AlarmType->currentIndex();
    const QStringList alarm_types
        = arabic ? QStringList{QStringLiteral(u"تنبيه صوتي فقط"), QStringLiteral(u"منفذ تحكم فقط"),
                               QStringLiteral(u"منفذ تحكم ثم تشغيل الملف الصوتي"),
                               QStringLiteral(u"تشيغل الملف الصوتي ثم منفذ التحكم")}
                 : QStringList{QStringLiteral("Audio Only"), QStringLiteral("Control Only"),
                               QStringLiteral("Control then Audio"), QStringLiteral("Audio then Control")};
    // Stops at the shorter of the list and the box, so neither is read past its end.
    for (int i = 0; i < alarm_types.size() && i < ComboBox_AlarmType->count(); ++i)
        ComboBox_AlarmType->setItemText(i, alarm_types[i]);
    ComboBox_AlarmType->setCurrentIndex(alarm_type);
    Label_TaskName->setText(Lang_Text(arabic, u"اسم التنبيه :", "Alarm Name :"));
    // Shared by the start and the lesson end groups, with fixed first and relative second, as both
    // were created.
    const QStringList fixed_relative = arabic ? QStringList{QStringLiteral(u"ثابت"), QStringLiteral(u"نسبي")}
                                              : QStringList{QStringLiteral("Fixed"), QStringLiteral("Relative")};
    RadioGroup_Alarm_Start->setTitle(Lang_Text(arabic, u"بدء التنبيه / الدرس ", " Alarm / Lesson Start "));
    RadioGroup_Alarm_Start->Set_Item_Texts(fixed_relative);
    // Must follow the order of Prayer_Times() item for item. Index 4 is Maghrib in both; with the
    // order changed in one place only, a chosen prayer time would turn into another when the
    // language changes.
    const QStringList anchors
        = arabic ? QStringList{QStringLiteral(u"وقت الفجر"),  QStringLiteral(u"وقت شروق الشمس"),
                               QStringLiteral(u"وقت الظهر"),  QStringLiteral(u"وقت العصر"),
                               QStringLiteral(u"وقت المغرب"), QStringLiteral(u"وقت العشاء")}
                 : QStringList{QStringLiteral("Fajr"), QStringLiteral("Shuruq"),  QStringLiteral("Dhuhr"),
                               QStringLiteral("Asr"),  QStringLiteral("Maghrib"), QStringLiteral("Isha'")};
    // The minute boxes are left out, since their items are plain numbers.
    for (QComboBox* box : {ComboBox_Run_Hour, ComboBox_LessonFinish_Hour}) {
        for (int i = 0; i < anchors.size() && i < box->count(); ++i)
            box->setItemText(i, anchors[i]);
    }
    Label_Minute->setText(Lang_Text(arabic, u"دقيقة", "minute"));
    Label5->setText(Lang_Text(arabic, u"وقت انتهاء التنبيه :", "Alarm End :"));
    CheckBox_Is_AlarmLesson->setText(Lang_Text(arabic, u"إظهار التنبيه على اللوحة", "View On Panel"));
    CheckBox_Has_Priority->setText(Lang_Text(arabic, u"أولوية في الظهور على اللوحة", "Has Priority"));
    CheckBox_displayOff->setText(Display_Off_Caption(arabic));
    RadioGroup_Lesson_End->setTitle(Lang_Text(arabic, u" انتهاء الدرس ", " Lesson End "));
    RadioGroup_Lesson_End->Set_Item_Texts(fixed_relative);
    GroupBox_Sound->setTitle(Lang_Text(arabic, u" الملف الصوتي ", " Audio File "));
    Label1->setText(Lang_Text(arabic, u"حدد مكان الملف :", "Choose File :"));
    // This button is created with an icon and no caption, so its words go in the tooltip.
    SpeedButton1->setToolTip(Lang_Text(arabic, u"تحرير الملف الصوتي", "Edit the sound file"));
    Label2->setText(Lang_Text(arabic, u"حدد اسم الملف :", "Enter File Name :"));
    Label6->setText(Lang_Text(arabic, u"مدة الصوت :", "Audio Duration :"));
    Label_PortNumber->setText(Lang_Text(arabic, u"رقم مخرج التحكم :", "Control Output Number :"));
    GroupBox_Control->setTitle(Lang_Text(arabic, u" مدة التحكم ", " Control Duration "));
    const QStringList day_names = Week_Day_Names(arabic);
    const QList<QCheckBox*> day_boxes = Editor_Day_Boxes();
    // Relies on the names and the boxes running in the same order, one name for each of the seven
    // boxes.
    for (int day = 0; day < 7; ++day)
        day_boxes[day]->setText(day_names[day]);
    GroupBox2->setTitle(Lang_Text(arabic, u"أيام التشغيل", "Running Days"));
    GroupBox_Output->setTitle(Lang_Text(arabic, u"مخارج التحكم", "Control Outputs"));
    Button_Ok->setText(Lang_Text(arabic, u"موافق", "Ok"));
    Button_Cancel->setText(Lang_Text(arabic, u"إلغاء الأمر", "Cancel"));
    // The keys that press them: Enter walks the editor to OK and presses it there, and
    // Escape closes the editor as Cancel does.
    Button_Ok->setToolTip(Lang_Text(arabic, u"حفظ التنبيه (Enter)", "Save the alarm (Enter)"));
    Button_Cancel->setToolTip(Lang_Text(arabic, u"إغلاق المحرر دون حفظ (Esc)", "Close the editor without saving (Esc)"));
    // The editor is mostly hidden when the language changes: placed now all the same,
    // every control already stands where the new words put it.
    Remeasure_Combo_Boxes(*this);
}
