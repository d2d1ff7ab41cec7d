#pragma once
// Programming the clock from the command line: what the window's programming button does,
// with the progress bar's positions on stderr and the outcome text on stdout or stderr.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Program_Commands();

int Run_Program(TCli_Context& context, const QStringList& args);
