#pragma once
// The alarm list's filters (weekdays, outputs, lesson flags) with the list's tools beside
// them: the column chooser and the two exports. The side panel shows them under the
// alarm table box; the window's list refresh reads their values and hears their changes.

#include "store/alarm.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QToolButton;

// The filters' named boxes and buttons, held by the filters alone.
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
    // The week timetable's print preview.
    QToolButton* SpeedButton_Print = nullptr;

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

    void Set_Captions(bool arabic);
    // The window gives it its key.
    QToolButton* Print_Button() const { return SpeedButton_Print; }

    // ---- What the list shows ----
    // The ticked weekdays, Saturday to Friday.
    BooleanArray Days() const;
    // The ticked outputs 1 to 8; the hidden boxes count as well: they keep the filter of
    // outputs 3 to 8.
    OutputArray Outputs() const;
    bool Lessons_Only() const;
    bool Priority_Only() const;
    bool Display_Off_Only() const;
    bool All_Days() const;
    bool All_Outputs() const;

    // Ticks "all days" and "outputs", as the window's showing starts with everything listed.
    void Show_Everything();
    // Every day box takes the "all days" box's tick, and is locked while it is ticked.
    void Follow_All_Days();
    // Every output box takes the "outputs" box's tick.
    void Follow_All_Outputs();

signals:
    // A day, output or flag box was ticked or cleared, by the operator or from code.
    void Changed();
    void All_Days_Changed();
    void All_Outputs_Changed();
    void Choose_Columns_Clicked();
    void Word_Export_Clicked();
    void Excel_Export_Clicked();
    void Print_Clicked();

private:
    void Connect_Boxes();

    QGroupBox* GroupBox1 = nullptr;
};
