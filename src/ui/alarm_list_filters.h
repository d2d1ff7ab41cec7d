#pragma once
// The alarm list's filters (weekdays, outputs, lesson flags) with the list's tools beside
// them: the column chooser and the two exports. The side panel shows them under the
// alarm table box; the window's list handlers read and set the boxes.

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QToolButton;

// The boxes and buttons the window's list handlers work on.
struct TAlarm_List_Filter_Controls
{
    QCheckBox* CheckBox_All = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox_AllOutput = nullptr;
    QCheckBox* CheckBox_1 = nullptr;
    QCheckBox* CheckBox_2 = nullptr;
    QCheckBox* CheckBox_3 = nullptr;
    QCheckBox* CheckBox_4 = nullptr;
    QCheckBox* CheckBox_5 = nullptr;
    QCheckBox* CheckBox_6 = nullptr;
    QCheckBox* CheckBox_7 = nullptr;
    QCheckBox* CheckBox_8 = nullptr;
    QCheckBox* CheckBox_Is_AlarmLesson_Filter = nullptr;
    QCheckBox* CheckBox_Has_Priority_Filter = nullptr;
    QCheckBox* CheckBox_DisplayOff_Filter = nullptr;
    // The column chooser.
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton_Word = nullptr;
    QToolButton* SpeedButton5 = nullptr;

    // Saturday to Friday.
    QList<QCheckBox*> Day_Filter_Boxes() const;
    // Outputs 1 to 8.
    QList<QCheckBox*> Output_Filter_Boxes() const;
};

class TAlarm_List_Filters : public QWidget, private TAlarm_List_Filter_Controls
{
    Q_OBJECT
public:
    explicit TAlarm_List_Filters(QWidget* parent);

    const TAlarm_List_Filter_Controls& Controls() const { return *this; }
    void Set_Captions(bool arabic);

private:
    QGroupBox* GroupBox1 = nullptr;
};
