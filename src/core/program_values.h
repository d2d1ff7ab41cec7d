#pragma once
// Program-wide values shared by every window and the store. They exist once per
// process, as the operator works in one data folder and one language at a time.

#include <QString>

// Root of all data folders, ending with a path separator.
extern QString Data_Root_Path;
// Name of the current data folder as listed in the data folder box.
extern QString Data_Folder_Name;
// Data_Root_Path + Data_Folder_Name, without a trailing separator.
extern QString Data_Folder_Path;
// Interface language: true for Arabic. True until Config.ini has been read.
extern bool Is_Arabic;
// Whole seconds the clock waits after a sound (settings row 1), read once at start. A
// programming run takes its value when it is compiled and carries it from there.
extern int Sound_Delay;
// Outcome text of the last clock job: written on the window thread from the outcome the
// job's end signal carries, shown there and emptied. Jobs never touch it.
extern QString Device_Message;

// Puts every value back to its state at program start (tests run many starts in one process).
void Reset_Program_Values();
