#pragma once
// "export": the alarm list handed to an office program, as the window's two export
// buttons do, written to a file of the operator's choice.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Export_Commands();

int Run_Export(TCli_Context& context, const QStringList& args);
