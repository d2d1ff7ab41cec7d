#pragma once
// The options of "alarm add" and "alarm edit" applied to one alarm value, encoded as
// the editor hands it to the store: a prayer-relative time holds the anchor index as
// its hour and the offset's size as its minute, with the sign in a flag of its own.

#include "cli/cli_command.h"
#include "store/alarm.h"

#include <QString>
#include <QStringList>

// What the options say beyond the alarm's own fields.
struct TAlarm_Options
{
    // "alarm add": the table to add to; empty for the active one.
    QString Table;
    // The sound file to store, when --sound was given.
    QString Sound;
    bool Description_Given = false;
};

// "all", or a comma-separated list of weekdays (sat, sun, mon, tue, wed, thu, fri) or of
// outputs (1 .. 8). An empty list ticks nothing. False with `error` naming `option`.
bool Read_Day_List(const QString& option, const QString& text, BooleanArray& days, QString& error);
bool Read_Output_List(const QString& option, const QString& text, OutputArray& outputs, QString& error);

// The value and flag options: "alarm add" takes `adding`, "alarm edit" the others too.
QStringList Alarm_Value_Options();
QStringList Alarm_Flag_Options(bool adding);

// Applies every option given to `alarm`: a new alarm (`adding`, starting from the
// defaults of a new alarm) or a stored one. False with `error` (a usage error) when an
// option is malformed, out of range, missing, or does not go with the others.
bool Apply_Alarm_Options(const TCommand_Arguments& parsed, bool adding, TAlarm& alarm, TAlarm_Options& options,
                         QString& error);
