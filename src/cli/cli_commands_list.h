#pragma once
// Commands on the alarm list as the window shows it: listing under the filter boxes'
// choices, toggling a lesson alarm's panel flags, and the list's column visibility.

#include "cli/cli_command.h"
#include "store/alarm.h"

#include <QList>

class TCli_Store;

// The filter boxes as the command line gives them.
struct TList_Filter
{
    BooleanArray Days;
    OutputArray Outputs;
    bool Lessons = false;
    bool Priority = false;
    bool Display_Off = false;
};

// The options of "alarm list" that choose the table and the filters; "export" takes them too.
QStringList List_Filter_Value_Options();
QStringList List_Filter_Flag_Options();
// The filter boxes from --days, --outputs, --lessons, --priority and --display-off; as the
// window shows them at start for those not given. False with a usage error text.
bool Read_Filter(const TCommand_Arguments& parsed, TList_Filter& filter, QString& error);
// Lists the alarms of the table under the filter, as the window's list does.
void Filter_List(TCli_Store& store, const TList_Filter& filter, int profile_id);

QList<TCli_Command> List_Commands();

int Run_Alarm_List(TCli_Context& context, const QStringList& args);
int Run_Alarm_Flag(TCli_Context& context, const QStringList& args);
int Run_Columns(TCli_Context& context, const QStringList& args);
int Run_Columns_Show(TCli_Context& context, const QStringList& args);
int Run_Columns_Hide(TCli_Context& context, const QStringList& args);
