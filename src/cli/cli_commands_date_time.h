#pragma once
// The clock's date and time from the command line: reading its status as the date dialog
// shows it, setting it from the computer's clock with the calendar settings, and the
// Hijri date that a shift makes it show.

#include "cli/cli_command.h"

#include <QList>

QList<TCli_Command> Date_Time_Commands();

int Run_Status(TCli_Context& context, const QStringList& args);
int Run_Set_Time(TCli_Context& context, const QStringList& args);
int Run_Hijri(TCli_Context& context, const QStringList& args);
