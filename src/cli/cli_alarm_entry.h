#pragma once
// The options of "alarm add" read into one alarm, encoded as the editor hands it to the
// store: a prayer-relative time holds the anchor index as its hour and the offset's size
// as its minute, with the sign in a flag of its own.

#include "cli_command.h"
#include "store/remarks.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

struct TAlarm_Entry
{
    QString Table;  // empty: the active table
    QTime Run_Time;
    bool Start_Relative = false;
    bool Start_Negative = false;
    // Anchor index × 60 + signed offset, to compare a relative start with a relative end.
    int Start_Key = 0;
    int Alarm_Type = 0;
    QString Sound;  // empty for a control-only alarm
    QString Description;
    bool Description_Given = false;
    QString Task_Name;
    int Port = 1;
    int Control_Seconds = 0;
    BooleanArray Days{true, true, true, true, true, true, true};
    std::array<bool, 8> Outputs{};
    bool Lesson = false;
    QTime Lesson_End = QTime(0, 0);
    bool End_Relative = false;
    bool End_Negative = false;
    int End_Key = 0;
    bool Priority = false;
    bool Display_Off = false;
};

// The value and flag options "alarm add" takes.
QStringList Alarm_Value_Options();
QStringList Alarm_Flag_Options();

// Reads the options into `entry`. False with `error` (a usage error) when an option is
// malformed, out of range, missing, or does not go with the others.
bool Read_Alarm_Entry(const TCommand_Arguments& parsed, TAlarm_Entry& entry, QString& error);
