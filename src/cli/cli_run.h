#pragma once
// The whole command line, callable in-process: jaras-cli's main() forwards to it, and
// tests call it with their own streams.

#include "cli/cli_command.h"

#include <QList>
#include <QStringList>

class QTextStream;

// Every command, in the order --help lists them. Each family of commands adds its list here.
QList<TCli_Command> Command_Table();

// Runs the command line `args` (without the program name). Returns the exit status.
// `seams` replaces the USB adapter and the computer's clock, for tests.
int Run_Cli(const QStringList& args, QTextStream& out, QTextStream& err, const TCli_Seams& seams = {});
