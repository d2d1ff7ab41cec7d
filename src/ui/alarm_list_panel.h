#pragma once
// The alarm list: the grid of the active table's alarms with its pop-up menu, and
// below it the strip with the progress of a clock job, the list player and the row of
// alarm buttons. The grid follows the list query's current row and moves it.

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class TAlarm_List_Model;
class TMedia_Player_Bar;
class TPanel;
class TQuery;

// The controls the window's list, sound and busy-state handlers work on.
struct TAlarm_List_Controls
{
    QTableView* DBGrid1 = nullptr;
    TAlarm_List_Model* Grid_Model = nullptr;
    QPushButton* Button_Add = nullptr;
    QPushButton* Button_Edit = nullptr;
    QPushButton* Button_Delete = nullptr;
    QPushButton* Button_DeleteAll = nullptr;
    QLabel* Label_ProgressFiles = nullptr;
    QProgressBar* ProgressBar_files = nullptr;
    QLabel* Label_ProgressData = nullptr;
    QProgressBar* ProgressBar_Data = nullptr;
    TMedia_Player_Bar* MediaPlayer_Play = nullptr;
    QMenu* PopupMenu_Main = nullptr;
    QAction* N_Priority = nullptr;
    QAction* N_DisplayOff = nullptr;
    QAction* N_Play = nullptr;
    QAction* N_Stop = nullptr;
};

class TAlarm_List_Panel : public QWidget, private TAlarm_List_Controls
{
    Q_OBJECT
public:
    TAlarm_List_Panel(TQuery& list_query, QWidget* parent);

    const TAlarm_List_Controls& Controls() const { return *this; }
    void Set_Captions(bool arabic);
    // The designed geometry inside the list view, before Qt's layouts have run.
    void Set_Designed_Geometry(const QRect& area);
    // The list's part of the layout pass: the button row, centred when it fits.
    void Place_Button_Row();
    // Moves the strip's controls, placed by coordinates, to their mirror positions.
    void Mirror();

private:
    void Create_Grid(TQuery& list_query);
    void Create_Buttons_Strip();
    void Create_Popup_Menu();

    TPanel* Panel_Buttons_Container = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel_Buttons = nullptr;
    QAction* N2 = nullptr;
};
