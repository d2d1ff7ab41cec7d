#pragma once
// Commands on the alarm list as the window shows it: listing under the filter boxes'
// choices, toggling a lesson alarm's panel flags, and the list's column visibility.

#include "cli_command.h"

#include <QList>

QList<TCli_Command> List_Commands();

int Run_Alarm_List(TCli_Context& context, const QStringList& args);
int Run_Alarm_Flag(TCli_Context& context, const QStringList& args);
int Run_Columns(TCli_Context& context, const QStringList& args);
int Run_Columns_Show(TCli_Context& context, const QStringList& args);
int Run_Columns_Hide(TCli_Context& context, const QStringList& args);
