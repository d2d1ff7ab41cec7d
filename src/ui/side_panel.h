#pragma once
// The side bar beside the alarm list: the data folder, the alarm table with the list's
// filters, and the programming of the clock, each in a panel that collapses.

#include "ui/alarm_list_filters.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCategory_Panel;
class TCategory_Panel_Group;
class TRadio_Group;

// The controls the window's folder, table and clock handlers work on.
struct TSide_Panel_Controls
{
    // Data folder
    QComboBox* ComboBox_Data = nullptr;
    QPushButton* Button_DataImport = nullptr;
    QPushButton* Button_DataExport = nullptr;
    QPushButton* Button_DataRename = nullptr;
    QPushButton* Button_DataDelete = nullptr;
    QPushButton* Button_DataBackup = nullptr;
    QPushButton* Button_DataRestore = nullptr;

    // Alarm table
    QComboBox* ComboBox_Groups = nullptr;
    QPushButton* Button_NewGroup = nullptr;
    QPushButton* Button_EditGroup = nullptr;
    QPushButton* Button_DeleteGroup = nullptr;
    QPushButton* Button_SortGroup = nullptr;

    // Programming
    QPushButton* Button_SetTimeDate = nullptr;
    QPushButton* Button_CreatingFiles = nullptr;
    QPushButton* Button_Programming = nullptr;
    // Opens the settings dialog.
    QPushButton* Button2 = nullptr;
    QPushButton* Button_Location = nullptr;
    QPushButton* Button_DayView = nullptr;
    // Opens the record of clock jobs and what changed since the last programming.
    QPushButton* Button_History = nullptr;
    QLineEdit* Edit_Ip = nullptr;
    QPushButton* BitBtn_Connect = nullptr;
    QLabel* Image_WiFi = nullptr;
    TRadio_Group* RadioGroup_Type = nullptr;
    QComboBox* ComboBox_PanelNo = nullptr;
    QPushButton* Button_GenerateText = nullptr;
};

class TSide_Panel : public QWidget, private TSide_Panel_Controls
{
    Q_OBJECT
public:
    explicit TSide_Panel(QWidget* parent);

    const TSide_Panel_Controls& Controls() const { return *this; }
    // The list's filters, shown in the alarm table panel.
    TAlarm_List_Filters* List_Filters() const { return Filters; }
    void Set_Captions(bool arabic);

private:
    void Create_Data_Folder_Panel();
    void Create_Alarm_Table_Panel();
    void Create_Programming_Panel();
    void Set_Tab_Order();

    TCategory_Panel_Group* CategoryPanelGroup1 = nullptr;
    TCategory_Panel* CategoryPanel1 = nullptr;
    TCategory_Panel* CategoryPanel2 = nullptr;
    TCategory_Panel* CategoryPanel3 = nullptr;
    TAlarm_List_Filters* Filters = nullptr;
};
