#pragma once
// Commands on the data folders of the data root: listing them and creating an empty one.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Folder_Commands();

int Run_Folders(TCli_Context& context, const QStringList& args);
int Run_Init(TCli_Context& context, const QStringList& args);
