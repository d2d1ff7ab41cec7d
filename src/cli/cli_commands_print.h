#pragma once
// The week's timetable of one alarm table, or of every one, written as a PDF.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Print_Commands();

int Run_Print(TCli_Context& context, const QStringList& args);

// Whether the command line runs a command that paints pages, which needs Qt's GUI
// application (fonts) though no window opens.
bool Command_Paints_Pages(const QStringList& args);
