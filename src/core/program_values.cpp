/*
 * Defines the program-wide values; the starting values here and those in Reset_Program_Values()
 * have to stay the same.
 */
#include "core/program_values.h"

QString Data_Root_Path;
QString Data_Folder_Name;
QString Data_Folder_Path;
bool Is_Arabic = true;
int Sound_Delay = 0;
QString Device_Message;

void Reset_Program_Values()
{
    Data_Root_Path.clear();
    Data_Folder_Name.clear();
    Data_Folder_Path.clear();
    Is_Arabic = true;
    Sound_Delay = 0;
    Device_Message.clear();
}
