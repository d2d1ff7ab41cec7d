#pragma once
// Commands on the settings the window keeps in its settings dialog and language
// buttons: the data folder's sound delay and the interface language of Config.ini.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Settings_Commands();

int Run_Lang(TCli_Context& context, const QStringList& args);
int Run_Delay(TCli_Context& context, const QStringList& args);
