#pragma once
// Where this installation keeps its data and its installation settings.

#include <QString>

// The data root: the folder All_Data beside the program, or the folder named by the
// environment variable JARAS_DATA_ROOT. Always ends with a path separator.
QString Default_Data_Root();

// The database password of this installation. It comes from the environment variable
// JARAS_DATABASE_PASSWORD or from the key Database/Password of jaras.conf beside the
// program; it is never written to the source, a log or the screen.
QString Database_Password();
