#pragma once
// Commands on single alarms of an alarm table: adding and changing one as the editor
// does, and deleting one.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Alarm_Commands();

int Run_Alarm_Add(TCli_Context& context, const QStringList& args);
int Run_Alarm_Edit(TCli_Context& context, const QStringList& args);
int Run_Alarm_Delete(TCli_Context& context, const QStringList& args);
