/*
 * Builds a main window on a temporary data root and gives tests the means to reach its controls
 * and fill its store. The constructor prepares the folder, the configuration, the environment and
 * the fixed time before it creates the window, because the window is to start from them. Editor_Of
 * and Filters_Of collect controls by objectName. Add_Table and Add_Alarm write through the
 * window's own store, and Refresh then brings the window up to date with it. Setup that cannot be
 * completed throws, so a test stops there instead of going on with a null pointer or a missing
 * alarm.
 */
#include "window_fixture.h"

#include "support/fixtures.h"
#include "core/program_values.h"
#include "ui/media_player_bar.h"
#include "ui/panel_number.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <stdexcept>

namespace {
// The control's type is deduced from the field, so a call names only the field and the objectName.
// findChild searches all levels below the part and matches the type too: a control with the right
// name but another class also counts as missing and throws.
template <class Control> void Find_Named(const QWidget* part, Control*& field, const char* name)
{
    field = part->findChild<Control*>(QString::fromLatin1(name));
    if (!field)
        throw std::runtime_error(std::string("no control ") + name);
}
}  // namespace

QDateTime Saturday_Morning()
{
    // Seconds and milliseconds are not zero, so a test can tell whether code drops or keeps them.
    return QDateTime(QDate(2024, 1, 6), QTime(10, 34, 56, 500));
}

// The pointers are borrowed: the controls belong to the window, and the returned structure must
// not be used after it is gone. The first name not found throws, so the caller never gets a partly
// filled structure.
TAlarm_Editor_Controls Editor_Of(const TForm_Alarm& window)
{
    const QWidget* part = window.Alarm_Editor;
    TAlarm_Editor_Controls controls;
    Find_Named(part, controls.ComboBox_AlarmType, "ComboBox_AlarmType");
    Find_Named(part, controls.Edit_TaskName, "Edit_TaskName");
    Find_Named(part, controls.RadioGroup_Alarm_Start, "RadioGroup_Alarm_Start");
    Find_Named(part, controls.DateTimePicker_RunTime, "DateTimePicker_RunTime");
    Find_Named(part, controls.ComboBox_Run_Hour, "ComboBox_Run_Hour");
    Find_Named(part, controls.ComboBox_Run_Minute, "ComboBox_Run_Minute");
    Find_Named(part, controls.Label_Minute, "Label_Minute");
    Find_Named(part, controls.Label5, "Label5");
    Find_Named(part, controls.Label_AlarmFinish, "Label_AlarmFinish");
    Find_Named(part, controls.CheckBox_Is_AlarmLesson, "CheckBox_Is_AlarmLesson");
    Find_Named(part, controls.RadioGroup_Lesson_End, "RadioGroup_Lesson_End");
    Find_Named(part, controls.DateTimePicker_LessonFinish, "DateTimePicker_LessonFinish");
    Find_Named(part, controls.ComboBox_LessonFinish_Hour, "ComboBox_LessonFinish_Hour");
    Find_Named(part, controls.ComboBox_LessonFinish_Minute, "ComboBox_LessonFinish_Minute");
    Find_Named(part, controls.CheckBox_Has_Priority, "CheckBox_Has_Priority");
    Find_Named(part, controls.CheckBox_displayOff, "CheckBox_displayOff");
    Find_Named(part, controls.GroupBox_Sound, "GroupBox_Sound");
    Find_Named(part, controls.Edit_FileName, "Edit_FileName");
    Find_Named(part, controls.MediaPlayer_AddEdit, "MediaPlayer_AddEdit");
    Find_Named(part, controls.Button_Browse, "Button_Browse");
    Find_Named(part, controls.SpeedButton1, "SpeedButton1");
    Find_Named(part, controls.Edit_Description, "Edit_Description");
    Find_Named(part, controls.Label_Audio_Duration, "Label_Audio_Duration");
    Find_Named(part, controls.Label_PortNumber, "Label_PortNumber");
    Find_Named(part, controls.ComboBox_Control_PortNumber, "ComboBox_Control_PortNumber");
    Find_Named(part, controls.GroupBox_Control, "GroupBox_Control");
    Find_Named(part, controls.DateTimePicker_ControlTime, "DateTimePicker_ControlTime");
    Find_Named(part, controls.CheckBox_V1, "CheckBox_V1");
    Find_Named(part, controls.CheckBox_V2, "CheckBox_V2");
    Find_Named(part, controls.CheckBox_V3, "CheckBox_V3");
    Find_Named(part, controls.CheckBox_V4, "CheckBox_V4");
    Find_Named(part, controls.CheckBox_V5, "CheckBox_V5");
    Find_Named(part, controls.CheckBox_V6, "CheckBox_V6");
    Find_Named(part, controls.CheckBox_V7, "CheckBox_V7");
    Find_Named(part, controls.CheckBox_O1, "CheckBox_O1");
    Find_Named(part, controls.CheckBox_O2, "CheckBox_O2");
    Find_Named(part, controls.CheckBox_O3, "CheckBox_O3");
    Find_Named(part, controls.CheckBox_O4, "CheckBox_O4");
    Find_Named(part, controls.CheckBox_O5, "CheckBox_O5");
    Find_Named(part, controls.CheckBox_O6, "CheckBox_O6");
    Find_Named(part, controls.CheckBox_O7, "CheckBox_O7");
    Find_Named(part, controls.CheckBox_O8, "CheckBox_O8");
    Find_Named(part, controls.Button_Ok, "Button_Ok");
    Find_Named(part, controls.Button_Cancel, "Button_Cancel");
    return controls;
}

// Works like Editor_Of, but searches only below List_Filters, so a control of the same name
// elsewhere in the window is not picked up. CheckBox1 to CheckBox7 are the days and CheckBox_1 to
// CheckBox_8 the outputs; mixing up the two spellings would fill the wrong field without an error.
TAlarm_List_Filter_Controls Filters_Of(const TForm_Alarm& window)
{
    const QWidget* part = window.List_Filters;
    TAlarm_List_Filter_Controls controls;
    Find_Named(part, controls.CheckBox_All, "CheckBox_All");
    Find_Named(part, controls.CheckBox1, "CheckBox1");
    Find_Named(part, controls.CheckBox2, "CheckBox2");
    Find_Named(part, controls.CheckBox3, "CheckBox3");
    Find_Named(part, controls.CheckBox4, "CheckBox4");
    Find_Named(part, controls.CheckBox5, "CheckBox5");
    Find_Named(part, controls.CheckBox6, "CheckBox6");
    Find_Named(part, controls.CheckBox7, "CheckBox7");
    Find_Named(part, controls.CheckBox_AllOutput, "CheckBox_AllOutput");
    Find_Named(part, controls.CheckBox_1, "CheckBox_1");
    Find_Named(part, controls.CheckBox_2, "CheckBox_2");
    Find_Named(part, controls.CheckBox_3, "CheckBox_3");
    Find_Named(part, controls.CheckBox_4, "CheckBox_4");
    Find_Named(part, controls.CheckBox_5, "CheckBox_5");
    Find_Named(part, controls.CheckBox_6, "CheckBox_6");
    Find_Named(part, controls.CheckBox_7, "CheckBox_7");
    Find_Named(part, controls.CheckBox_8, "CheckBox_8");
    Find_Named(part, controls.CheckBox_Is_AlarmLesson_Filter, "CheckBox_Is_AlarmLesson_Filter");
    Find_Named(part, controls.CheckBox_Has_Priority_Filter, "CheckBox_Has_Priority_Filter");
    Find_Named(part, controls.CheckBox_DisplayOff_Filter, "CheckBox_DisplayOff_Filter");
    Find_Named(part, controls.SpeedButton2, "SpeedButton2");
    Find_Named(part, controls.SpeedButton_Word, "SpeedButton_Word");
    Find_Named(part, controls.SpeedButton5, "SpeedButton5");
    return controls;
}

void Use_Data_Root(const QString& root)
{
    // The variable is set before the program values are reset, so whatever reads the root from
    // then on finds the new one. It holds for the whole process: a second fixture redirects the
    // first one as well.
    qputenv("JARAS_DATA_ROOT", root.toUtf8());
    Reset_Program_Values();
    Panel_Number = 0;
}

// The other members, Data_Module included, are already constructed when this body runs; only the
// window is made after the data root is in place. If a step throws, those members are still
// destroyed.
TWindow_Fixture::TWindow_Fixture(bool arabic, bool show)
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder");
    Root = Make_Data_Root(Dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
    // The first line is the language and the second the data folder, which must match the one
    // created above. The name is appended with no separator, so Root has to end with one.
    Write_File(Root + QStringLiteral("Config.ini"), arabic ? "ar\r\nDefault\r\n" : "en\r\nDefault\r\n");
    Use_Data_Root(Root);
    Time.Time = Saturday_Morning();
    Window = std::make_unique<TForm_Alarm>(Data_Module, Prompts, Desktop, Time);
    // Set before Form_Create, so that a connection made during creation already goes through the
    // test's dialer.
    Window->Clock_Link.Dialer = &Dialer;
    Window->Form_Create();
    if (show)
        Window->show();
}

// With no owner the search starts at the main window; a dialog is passed as owner to search only
// below it. The press is a simulated mouse event, so it takes the control's normal event path
// instead of calling a handler directly.
void TWindow_Fixture::Click(const char* name, QWidget* owner) const
{
    QWidget* control = Find<QWidget>(name, owner);
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    QTest::mouseClick(control, Qt::LeftButton);
}

int TWindow_Fixture::Add_Table(const QString& name)
{
    Window->db->AddNewConfiguration(name, TTable_Activation::Left_As_Is);
    // The id comes from a second lookup by name, so each test table needs a name of its own.
    return Window->db->Find_Profile_Id(name);
}

int TWindow_Fixture::Add_Alarm(int profile_id, const QTime& start)
{
    TAlarm alarm;
    alarm.Profile_Id = profile_id;
    alarm.Start = TAlarm_Time::Fixed(start);
    alarm.Days.fill(true);
    alarm.Outputs[0] = true;
    // The fixtures folder is a string literal set at build time, joined to the file name by the
    // compiler. The stored duration below, 1500, agrees with the tone's name.
    alarm.Sound_Path = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
    alarm.Description = QStringLiteral("bell");
    alarm.File_Duration = 1500;
    // Writes to the store only. A test that looks at the list afterwards calls Refresh first.
    const TSave_Result result = Window->db->Insert_Into_DB_Lessons(alarm);
    if (!result.Stored())
        throw std::runtime_error("alarm not stored");
    return result.Id;
}

void TWindow_Fixture::Refresh()
{
    // The table box is refilled before the list. The filter handler is then called directly, which
    // refills the list without changing a tick.
    Window->Refresh_Alarm_Tables();
    Window->CheckBox1Click();
}
