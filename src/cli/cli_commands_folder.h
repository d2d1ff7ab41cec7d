#pragma once
// Commands that manage data folders as the window's data folder box does: switch, import,
// export, rename and delete.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Folder_Management_Commands();

// The listed spelling of a data folder named without regard to letter case; empty after
// telling the operator when there is none.
QString Find_Listed_Folder(TCli_Context& context, const QString& name);

int Run_Folder_Use(TCli_Context& context, const QStringList& args);
int Run_Folder_Import(TCli_Context& context, const QStringList& args);
int Run_Folder_Export(TCli_Context& context, const QStringList& args);
int Run_Folder_Rename(TCli_Context& context, const QStringList& args);
int Run_Folder_Delete(TCli_Context& context, const QStringList& args);
