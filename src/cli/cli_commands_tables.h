#pragma once
// Commands on the alarm tables of the current data folder: listing, creating, renaming,
// deleting with their alarms and sound files, and moving one to another position.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Table_Commands();

int Run_Tables(TCli_Context& context, const QStringList& args);
int Run_Table_Add(TCli_Context& context, const QStringList& args);
int Run_Table_Rename(TCli_Context& context, const QStringList& args);
int Run_Table_Delete(TCli_Context& context, const QStringList& args);
int Run_Table_Move(TCli_Context& context, const QStringList& args);
