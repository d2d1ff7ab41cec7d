#pragma once
// Commands on the alarms of an alarm table: adding one as the editor does, listing them
// as the window's list does with every filter box ticked, and deleting one.

#include "cli_command.h"

#include <QList>

QList<TCli_Command> Alarm_Commands();

int Run_Alarm_Add(TCli_Context& context, const QStringList& args);
int Run_Alarm_List(TCli_Context& context, const QStringList& args);
int Run_Alarm_Delete(TCli_Context& context, const QStringList& args);
