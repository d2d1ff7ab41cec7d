#pragma once
// Backup of a data folder into one .zip archive and its restore as a new data folder.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Backup_Commands();

int Run_Folder_Backup(TCli_Context& context, const QStringList& args);
int Run_Folder_Restore(TCli_Context& context, const QStringList& args);
