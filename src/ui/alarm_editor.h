#pragma once
// The alarm editor: the panel over the list where one alarm is added or changed, with
// its sound bar (the file, its preview player and its length). It moves an alarm into
// and out of its controls and keeps their showing rules (alarm type, relative times,
// lesson flag, control port, the end shown while typing) to itself; the window sees an
// alarm, a few fields it must reach after a store's answer, and the buttons' presses.

#include "store/alarm.h"
#include "store/remarks.h"

#include <QFrame>
#include <QList>
#include <QTime>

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

// The editor's named controls, held by the editor alone.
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

    void Set_Captions(bool arabic);
    // The choices the window fills once it is created: the minute offsets -59 .. 59 at
    // 0, the first alarm type and the first control port.
    void Fill_Choices();

    // ---- Moving an alarm in and out ----
    // Empties the editor for a new alarm that is proposed to start at `start`.
    void Clear(const QTime& start);
    // Shows a stored alarm; its sound is not chosen anew, so the file box stays empty.
    void Show_Alarm(const TAlarm& alarm);
    // The alarm the controls describe, its times encoded; its table is the caller's.
    TAlarm Alarm() const;
    // The fixed-start picker, also while a relative start hides it.
    QTime Fixed_Start() const;
    // Every box with a choice, and the rules applied, as the opened editor needs them;
    // the focus goes to the alarm type.
    void Prepare_For_Opening();

    // ---- The sound ----
    void Set_Sound_File(const QString& path);
    QString Sound_File() const;
    void Set_Description(const QString& description);
    // The sound's length in milliseconds; setting it shows it and the alarm's end again.
    void Set_Sound_Duration(int milliseconds);
    int Sound_Duration() const { return F_Duration; }
    // The sound the store put in for a control-only alarm, taken as if chosen; the end
    // shown stays as it is until the next change.
    void Show_Placeholder_Sound(const TAlarm& alarm);
    // The preview player of the chosen or stored sound.
    TMedia_Player_Bar* Player() const { return MediaPlayer_AddEdit; }

    // ---- Focus ----
    void Focus_Description();
    // The field that a refused check asks the operator to correct; false when the check
    // names none here (a missing sound is chosen, not typed).
    bool Focus_Refused_Field(TAlarm_Check check);

signals:
    void Ok_Clicked();
    void Cancel_Clicked();
    void Browse_Clicked();
    // The sound is to be opened in an audio editor.
    void Edit_Sound_Clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The sound bar: the file with its preview player, its description and length, and
    // the control output that goes with it.
    void Create_Sound_Bar();
    void Connect_Rules();
    // The Enter key walks the operator through the fields to OK; true when it moved.
    bool Editor_Enter_Key(QObject* watched, int key);

    // ---- Showing rules, under the product's handler names ----
    void RadioGroup_Alarm_StartClick();
    void CheckBox_Is_AlarmLessonClick();
    void ComboBox_AlarmTypeChange();
    void ComboBox_Control_PortNumberChange();
    // The end computation.
    void DateTimePicker_ControlTimeChange();

    // The chosen or stored sound's length in milliseconds.
    int F_Duration = 0;

    QLabel* Label_AlarmType = nullptr;
    QLabel* Label_TaskName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox_Output = nullptr;
};
