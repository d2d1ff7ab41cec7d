#pragma once
// The alarm editor: the panel over the list where one alarm is added or changed, with
// its sound bar (the file, its preview player and its length). The window's editor
// rules show and fill its controls; here they are made and named.

#include <QFrame>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
class TMedia_Player_Bar;
class TRadio_Group;

// The controls the window's editor and sound handlers work on.
struct TAlarm_Editor_Controls
{
    QComboBox* ComboBox_AlarmType = nullptr;
    QLineEdit* Edit_TaskName = nullptr;
    TRadio_Group* RadioGroup_Alarm_Start = nullptr;
    QTimeEdit* DateTimePicker_RunTime = nullptr;
    QComboBox* ComboBox_Run_Hour = nullptr;
    QComboBox* ComboBox_Run_Minute = nullptr;
    QLabel* Label_Minute = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label_AlarmFinish = nullptr;
    QCheckBox* CheckBox_Is_AlarmLesson = nullptr;
    TRadio_Group* RadioGroup_Lesson_End = nullptr;
    QTimeEdit* DateTimePicker_LessonFinish = nullptr;
    QComboBox* ComboBox_LessonFinish_Hour = nullptr;
    QComboBox* ComboBox_LessonFinish_Minute = nullptr;
    QCheckBox* CheckBox_Has_Priority = nullptr;
    QCheckBox* CheckBox_displayOff = nullptr;

    // The sound bar
    QGroupBox* GroupBox_Sound = nullptr;
    QLineEdit* Edit_FileName = nullptr;
    TMedia_Player_Bar* MediaPlayer_AddEdit = nullptr;
    QPushButton* Button_Browse = nullptr;
    // Opens the sound in an audio editor.
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* Edit_Description = nullptr;
    QLabel* Label_Audio_Duration = nullptr;
    QLabel* Label_PortNumber = nullptr;
    QComboBox* ComboBox_Control_PortNumber = nullptr;

    QGroupBox* GroupBox_Control = nullptr;
    QTimeEdit* DateTimePicker_ControlTime = nullptr;
    QCheckBox* CheckBox_V1 = nullptr;
    QCheckBox* CheckBox_V2 = nullptr;
    QCheckBox* CheckBox_V3 = nullptr;
    QCheckBox* CheckBox_V4 = nullptr;
    QCheckBox* CheckBox_V5 = nullptr;
    QCheckBox* CheckBox_V6 = nullptr;
    QCheckBox* CheckBox_V7 = nullptr;
    QCheckBox* CheckBox_O1 = nullptr;
    QCheckBox* CheckBox_O2 = nullptr;
    QCheckBox* CheckBox_O3 = nullptr;
    QCheckBox* CheckBox_O4 = nullptr;
    QCheckBox* CheckBox_O5 = nullptr;
    QCheckBox* CheckBox_O6 = nullptr;
    QCheckBox* CheckBox_O7 = nullptr;
    QCheckBox* CheckBox_O8 = nullptr;
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;

    // Saturday to Friday.
    QList<QCheckBox*> Editor_Day_Boxes() const;
    // Outputs 1 to 8.
    QList<QCheckBox*> Editor_Output_Boxes() const;
};

class TAlarm_Editor : public QFrame, private TAlarm_Editor_Controls
{
    Q_OBJECT
public:
    explicit TAlarm_Editor(QWidget* parent);

    const TAlarm_Editor_Controls& Controls() const { return *this; }
    void Set_Captions(bool arabic);

private:
    // The sound bar: the file with its preview player, its description and length, and
    // the control output that goes with it.
    void Create_Sound_Bar();

    QLabel* Label_AlarmType = nullptr;
    QLabel* Label_TaskName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox_Output = nullptr;
};
