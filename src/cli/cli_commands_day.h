#pragma once
// Commands on what the clock will do on a day: the school's place, its prayer times,
// and the day's rings as the compiled image gives them.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Day_Commands();

int Run_Place(TCli_Context& context, const QStringList& args);
int Run_Prayers(TCli_Context& context, const QStringList& args);
int Run_Day(TCli_Context& context, const QStringList& args);
