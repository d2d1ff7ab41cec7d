#pragma once
// The record of clock jobs from the command line: "history" lists the jobs, newest first,
// and "diff" tells what changed since the clock was last programmed from this data
// folder, with an exit status a scheduled task can act on.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> History_Commands();

int Run_History(TCli_Context& context, const QStringList& args);
int Run_Diff(TCli_Context& context, const QStringList& args);
