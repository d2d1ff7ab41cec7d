// The list's filters and tools. Captions are the designed Arabic ones; the language pass
// replaces them.

#include "ui/alarm_list_filters.h"

#include "ui/control_factory.h"
#include "ui/printer_icon.h"
#include "ui/window_captions.h"
#include "core/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The position in this list is the day's index everywhere: Days(), the captions and the
// constructor's own table count in the same order, so a change here must be made there too.
QList<QCheckBox*> TAlarm_List_Filter_Controls::Day_Filter_Boxes() const
{
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
}

// Output n stands at index n - 1, the index Outputs() writes to.
QList<QCheckBox*> TAlarm_List_Filter_Controls::Output_Filter_Boxes() const
{
    return {CheckBox_1, CheckBox_2, CheckBox_3, CheckBox_4, CheckBox_5, CheckBox_6, CheckBox_7, CheckBox_8};
}

// Builds the boxes first and connects them last. The captions stay Arabic until Set_Captions is
// called.
TAlarm_List_Filters::TAlarm_List_Filters(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Alarm_List_Filters"));
    // The list's tools stand in a strip beside the filters rather than in a row of
    // their own below them, which the side bar has no height for.
    auto* filters_and_tools = new QHBoxLayout(this);
    filters_and_tools->setContentsMargins(0, 0, 0, 0);
    filters_and_tools->setSpacing(4);

    // Two columns, the weekdays in one and the outputs and lesson flags in the other:
    // in one column the filters alone would push the programming buttons off a
    // laptop's screen.
    GroupBox1 = Make_Group_Box(this, "GroupBox1", QStringLiteral(u" عرض حسب "));
    auto* filters = new QGridLayout(GroupBox1);
    filters->setContentsMargins(6, 2, 6, 2);
    filters->setVerticalSpacing(0);
    filters->setHorizontalSpacing(6);
    CheckBox_All = Make_Check_Box(GroupBox1, "CheckBox_All", QStringLiteral(u"كل أيام الأسبوع"));
    filters->addWidget(CheckBox_All, 0, 0);
    const QStringList day_names = Week_Day_Names(true);
    // Addresses of the members, so that one loop can create each box and store it in its own named
    // pointer: day 0 fills CheckBox1.
    QCheckBox** day_boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7};
    for (int day = 0; day < 7; ++day) {
        // Kept in a local variable because constData() points into it and must stay valid during
        // the call.
        const QByteArray name = "CheckBox" + QByteArray::number(day + 1);
        *day_boxes[day] = Make_Check_Box(GroupBox1, name.constData(), day_names[day]);
        // Row 0 holds the "all days" box, so the seven days take rows 1 to 7.
        filters->addWidget(*day_boxes[day], day + 1, 0);
    }
    CheckBox_AllOutput = Make_Check_Box(GroupBox1, "CheckBox_AllOutput", QStringLiteral(u"المخارج"));
    filters->addWidget(CheckBox_AllOutput, 0, 1);
    auto* output_row = new QHBoxLayout;
    output_row->setContentsMargins(0, 0, 0, 0);
    output_row->setSpacing(6);
    QCheckBox** output_boxes[] = {&CheckBox_1, &CheckBox_2, &CheckBox_3, &CheckBox_4,
                                  &CheckBox_5, &CheckBox_6, &CheckBox_7, &CheckBox_8};
    for (int output = 0; output < 8; ++output) {
        // Only the underscore tells an output box's object name from a day box's: CheckBox_1
        // against CheckBox1.
        const QByteArray name = "CheckBox_" + QByteArray::number(output + 1);
        *output_boxes[output] = Make_Check_Box(GroupBox1, name.constData(), QString::number(output + 1));
        // The clock has two outputs; the boxes of outputs 3 to 8 exist for the filter only.
        (*output_boxes[output])->setVisible(output < 2);
        output_row->addWidget(*output_boxes[output]);
    }
    // Takes up the spare width, so the visible boxes stay together at the row's leading edge.
    output_row->addStretch(1);
    filters->addLayout(output_row, 1, 1);
    CheckBox_Is_AlarmLesson_Filter
        = Make_Check_Box(GroupBox1, "CheckBox_Is_AlarmLesson_Filter", QStringLiteral(u"الحصص فقط"));
    CheckBox_Has_Priority_Filter
        = Make_Check_Box(GroupBox1, "CheckBox_Has_Priority_Filter", QStringLiteral(u"أولوية في الظهور"));
    CheckBox_DisplayOff_Filter = Make_Check_Box(GroupBox1, "CheckBox_DisplayOff_Filter", Display_Off_Caption(true));
    // Rows 0 and 1 of this column hold the outputs' heading box and their row, so the three flags
    // take rows 2 to 4.
    int row = 2;
    for (QCheckBox* box : {CheckBox_Is_AlarmLesson_Filter, CheckBox_Has_Priority_Filter, CheckBox_DisplayOff_Filter})
        filters->addWidget(box, row++, 1);

    // The stretch of 1 gives the filters any extra width; the tool strip keeps its own.
    filters_and_tools->addWidget(GroupBox1, 1);
    auto* list_tools = new QVBoxLayout;
    list_tools->setSpacing(2);
    SpeedButton2 = Make_Speed_Button(this, "SpeedButton2", style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton_Word
        = Make_Speed_Button(this, "SpeedButton_Word", style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton5 = Make_Speed_Button(this, "SpeedButton5", style()->standardIcon(QStyle::SP_DialogSaveButton));
    // One text line of space brings the first button down past the height of the group box's
    // title.
    list_tools->addSpacing(GroupBox1->fontMetrics().height());
    list_tools->addWidget(SpeedButton2);
    // Pushes the export and print buttons to the bottom and leaves the column chooser at the top.
    list_tools->addStretch(1);
    list_tools->addWidget(SpeedButton_Word);
    list_tools->addWidget(SpeedButton5);
    SpeedButton_Print = Make_Speed_Button(this, "SpeedButton_Print", Printer_Icon());
    list_tools->addWidget(SpeedButton_Print);
    filters_and_tools->addLayout(list_tools);
    // Must stay last: connecting a pointer that is still null makes no connection, and Qt only
    // prints a warning.
    Connect_Boxes();
}

void TAlarm_List_Filters::Connect_Boxes()
{
    // A box set from code changes the list as a click would, so toggled rather than clicked.
    for (QCheckBox* box : Day_Filter_Boxes() + Output_Filter_Boxes()
                              + QList<QCheckBox*>{CheckBox_Is_AlarmLesson_Filter, CheckBox_Has_Priority_Filter,
                                                  CheckBox_DisplayOff_Filter})
        connect(box, &QCheckBox::toggled, this, &TAlarm_List_Filters::Changed);
    // The two "all" boxes have signals of their own and do not send Changed. It follows only if
    // Follow_All_Days or Follow_All_Outputs then alters a box.
    connect(CheckBox_All, &QCheckBox::toggled, this, &TAlarm_List_Filters::All_Days_Changed);
    connect(CheckBox_AllOutput, &QCheckBox::toggled, this, &TAlarm_List_Filters::All_Outputs_Changed);
    connect(SpeedButton2, &QToolButton::clicked, this, &TAlarm_List_Filters::Choose_Columns_Clicked);
    connect(SpeedButton_Word, &QToolButton::clicked, this, &TAlarm_List_Filters::Word_Export_Clicked);
    connect(SpeedButton5, &QToolButton::clicked, this, &TAlarm_List_Filters::Excel_Export_Clicked);
    connect(SpeedButton_Print, &QToolButton::clicked, this, &TAlarm_List_Filters::Print_Clicked);
}

// Reads the boxes as they stand, without asking All_Days(). The "all days" tick shows here only
// once Follow_All_Days has passed it on.
BooleanArray TAlarm_List_Filters::Days() const
{
    BooleanArray days{};
    const QList<QCheckBox*> boxes = Day_Filter_Boxes();
    for (int i = 0; i < 7; ++i)
        days[i] = boxes[i]->isChecked();
    return days;
}

// Like Days(), this reports the boxes alone; All_Outputs() has to be asked separately.
OutputArray TAlarm_List_Filters::Outputs() const
{
    OutputArray outputs{};
    const QList<QCheckBox*> boxes = Output_Filter_Boxes();
    for (int i = 0; i < 8; ++i)
        outputs[i] = boxes[i]->isChecked();
    return outputs;
}

bool TAlarm_List_Filters::Lessons_Only() const
{
    return CheckBox_Is_AlarmLesson_Filter->isChecked();
}

bool TAlarm_List_Filters::Priority_Only() const
{
    return CheckBox_Has_Priority_Filter->isChecked();
}

bool TAlarm_List_Filters::Display_Off_Only() const
{
    return CheckBox_DisplayOff_Filter->isChecked();
}

bool TAlarm_List_Filters::All_Days() const
{
    return CheckBox_All->isChecked();
}

bool TAlarm_List_Filters::All_Outputs() const
{
    return CheckBox_AllOutput->isChecked();
}

// A box that is already ticked sends no signal, so a second call in a row has no effect. The day
// and output boxes are not touched here; the Follow methods do that.
void TAlarm_List_Filters::Show_Everything()
{
    CheckBox_All->setChecked(true);
    CheckBox_AllOutput->setChecked(true);
}

// Each box that really changes sends its own Changed: with two days already ticked, ticking "all
// days" sends five. Clearing it unticks all seven days and unlocks them.
void TAlarm_List_Filters::Follow_All_Days()
{
    const bool all = All_Days();
    for (QCheckBox* box : Day_Filter_Boxes()) {
        box->setChecked(all);
        // While "all days" is ticked no single day can be cleared by hand, so the two cannot
        // disagree on screen.
        box->setEnabled(!all);
    }
}

// Reaches the hidden boxes of outputs 3 to 8 too. The boxes stay enabled, unlike the days, so one
// output can be cleared afterwards while All_Outputs() still returns true.
void TAlarm_List_Filters::Follow_All_Outputs()
{
    const bool all = All_Outputs();
    for (QCheckBox* box : Output_Filter_Boxes())
        box->setChecked(all);
}

// Changes words only, never a tick, so a language change sends no filter signal. The output boxes
// are left out because their captions are plain numbers.
void TAlarm_List_Filters::Set_Captions(bool arabic)
{
    GroupBox1->setTitle(Lang_Text(arabic, u"عرض حسب", "Filter By"));
    CheckBox_All->setText(Lang_Text(arabic, u"كل أيام الأسبوع", "All Days"));
    // The names must come in the order of Day_Filter_Boxes(), since they are matched by position.
    const QStringList day_names = Week_Day_Names(arabic);
    const QList<QCheckBox*> day_boxes = Day_Filter_Boxes();
    for (int day = 0; day < 7; ++day)
        day_boxes[day]->setText(day_names[day]);
    CheckBox_AllOutput->setText(Lang_Text(arabic, u"المخارج", "Output"));
    CheckBox_Is_AlarmLesson_Filter->setText(Lang_Text(arabic, u"الحصص فقط", "Lessons Only"));
    CheckBox_Has_Priority_Filter->setText(Lang_Text(arabic, u"أولوية في الظهور", "Has Priority"));
    CheckBox_DisplayOff_Filter->setText(Display_Off_Caption(arabic));
    SpeedButton_Word->setToolTip(
        Lang_Text(arabic, u"يستحسن أن يتم استعراض صفحة الوورد بنمط الويب - الأيقونة في الشريط السفلي لبرنامج الوورد",
                  "It is recommended that you preview the result file in WEB LAYOUT in the bottom tool tip of MS-WORD"));
    // The other picture buttons carry no words of their own; the hint says what they do.
    SpeedButton2->setToolTip(Lang_Text(arabic, u"اختيار الأعمدة المعروضة", "Choose the columns shown"));
    SpeedButton5->setToolTip(Lang_Text(arabic, u"تصدير الجدول إلى ملف إكسل", "Export the list to an Excel workbook"));
    // The print button's hint names its key: the window sets it (Set_Key_Tips).
}
