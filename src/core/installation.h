#pragma once
// Where this installation keeps its data and its installation settings.

#include <QString>

// Whether the program keeps its data beside itself in `program_folder`: the folder is
// writable (a portable copy, the build tree) and not part of the system's read-only /usr
// tree (an installed program). A folder whose permissions let nobody write counts as
// read-only even for root, who could write there all the same.
bool Keeps_Data_Beside_Program(const QString& program_folder);

// The user's data location for Jaras: QStandardPaths::AppDataLocation of the application
// "jaras" whichever of the programs asks (usually ~/.local/share/jaras). No trailing
// separator; the folder need not exist yet.
QString User_Data_Folder();

// The folder that holds the program's own data: All_Data and Profiles/Data.txt. It is
// the program's folder where Keeps_Data_Beside_Program says so, else User_Data_Folder().
// Both jaras and jaras-cli ask here, so they always agree. No trailing separator; the
// folder need not exist yet.
QString Program_Data_Folder();

// The data root: the folder named by the environment variable JARAS_DATA_ROOT, else
// All_Data in Program_Data_Folder(). Always ends with a path separator; created by
// whoever first makes a data folder in it.
QString Default_Data_Root();

// The database password of this installation. It comes from the environment variable
// JARAS_DATABASE_PASSWORD or from the key Database/Password of jaras.conf beside the
// program; it is never written to the source, a log or the screen.
QString Database_Password();
