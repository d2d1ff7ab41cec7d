#pragma once
// Commands that get the clock ready: preparing the numbered sound files for its flash
// memory, writing the schedule image as text, and testing the connection to it.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Clock_Commands();

int Run_Prepare(TCli_Context& context, const QStringList& args);
int Run_Dump(TCli_Context& context, const QStringList& args);
int Run_Connect(TCli_Context& context, const QStringList& args);
