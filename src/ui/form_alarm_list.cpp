// The alarm list: the filter boxes' refresh, today's highlight, the column chooser, the
// pop-up menu's panel flags and the two delete buttons.

#include "ui/form_alarm.h"

#include "ui/alarm_list_model.h"
#include "ui/form_check_list.h"
#include "core/texts.h"
#include "core/time_source.h"
#include "store/data_module.h"
#include "store/grid_columns.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace {

const QColor Plain_Column(Qt::white);
const QColor Today_Column(0xF3, 0xF7, 0xFC);

// The stored sound files of every alarm the list shows. The walk moves the list's
// cursor with the grid's signals held back, so the grid's selection never jumps.
QStringList Listed_Sound_Files(TRemarks& store, TQuery& list)
{
    const QSignalBlocker blocker(&list);
    const int current = list.Rec_No();
    QStringList files;
    for (int row = 0; row < list.Record_Count(); ++row) {
        list.Move_To(row);
        files << store.Sound_File();
    }
    if (current >= 0)
        list.Move_To(current);
    return files;
}

}  // namespace

void TForm_Alarm::Connect_List_Handlers()
{
    // Each refresh reports a database error and the window goes on.
    Connect_Signal(List_Filters, &TAlarm_List_Filters::Changed, &TForm_Alarm::CheckBox1Click);
    Connect_Signal(List_Filters, &TAlarm_List_Filters::All_Days_Changed, &TForm_Alarm::CheckBox_AllClick);
    Connect_Signal(List_Filters, &TAlarm_List_Filters::All_Outputs_Changed, &TForm_Alarm::CheckBox_AllOutputClick);

    const auto on_action = [this](QAction* action, void (TForm_Alarm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Run_Reporting_Errors([this, handler] { (this->*handler)(); }); });
    };
    on_action(N_Priority, &TForm_Alarm::N_PriorityClick);
    on_action(N_DisplayOff, &TForm_Alarm::N_DisplayOffClick);
    connect(PopupMenu_Main, &QMenu::aboutToShow, this,
            [this] { Run_Reporting_Errors([this] { PopupMenu_MainPopup(); }); });
    Connect_Click(Button_Delete, &TForm_Alarm::Button_DeleteClick);
    Connect_Click(Button_DeleteAll, &TForm_Alarm::Button_DeleteAllClick);
    Connect_Signal(List_Filters, &TAlarm_List_Filters::Choose_Columns_Clicked, &TForm_Alarm::SpeedButton2Click);
}

void TForm_Alarm::Show_Files_Count()
{
    Clock_Bars->Show_Files_Count(Lang_Text(QStringLiteral(u"عدد الملفات : "), QStringLiteral("Files Count : "))
                                     + QString::number(Data_Module.Query_Time.Record_Count()),
                                 Side_Panel->width());
    // Every change of the alarms or tables ends in a refreshed list: the clock state follows.
    Refresh_Clock_State_Later();
}

void TForm_Alarm::Highlight_Today_Column()
{
    // Monday 1 .. Sunday 7 becomes Saturday 0 .. Friday 6.
    const int today = First_Day_Column + (Time_Source.Now().date().dayOfWeek() + 1) % 7;
    for (int column = 0; column < Grid_Model->columnCount(); ++column)
        Grid_Model->Set_Column_Background(
            column, column == Alarm_Type_Column || column == today ? Today_Column : Plain_Column);
}

void TForm_Alarm::SpeedButton2Click()
{
    if (!Form_CheckList)
        return;
    // Modal to the window without a nested event loop: each tick is stored as it is made,
    // so nothing waits for the dialog to close.
    Form_CheckList->open();
}

void TForm_Alarm::PopupMenu_MainPopup()
{
    const TQuery& list = Data_Module.Query_Time;
    const bool lesson = db && list.Active() && !list.Eof()
                        && list.Field(QStringLiteral("is_alarm_lesson")).toInt() != 0;
    N_Priority->setVisible(lesson);
    N_DisplayOff->setVisible(lesson);
}

void TForm_Alarm::Toggle_Lesson_Flag(TLesson_Flag flag)
{
    TQuery& list = Data_Module.Query_Time;
    if (!db || !list.Active() || list.Eof())
        return;
    const QVariant id = list.Field(QStringLiteral("id"));
    if (!db->Invert_Lesson_Flag(flag))
        return;
    CheckBox1Click();
    // The alarm may no longer pass the filter (a flag filter is ticked): then the first row.
    if (!list.Locate(QStringLiteral("id"), id))
        list.First();
}

void TForm_Alarm::N_PriorityClick()
{
    Toggle_Lesson_Flag(TLesson_Flag::Priority);
}

void TForm_Alarm::N_DisplayOffClick()
{
    Toggle_Lesson_Flag(TLesson_Flag::Display_Off);
}

void TForm_Alarm::Button_DeleteClick()
{
    if (!db)
        return;
    // The list's player may hold the file open, and an open file cannot be deleted.
    const QString file = db->Sound_File();
    if (!file.isEmpty())
        Release_Sound_File(file);
    Show(Prompts, db->Delete().Notices);
    Show_Files_Count();
}

void TForm_Alarm::Button_DeleteAllClick()
{
    if (!db)
        return;
    for (const QString& file : Listed_Sound_Files(*db, Data_Module.Query_Time))
        Release_Sound_File(file);
    Show(Prompts, db->Delete_All());
    Show_Files_Count();
}
