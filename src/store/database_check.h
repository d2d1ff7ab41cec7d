#pragma once
// Looks at a database file before the program connects to it, so that a missing,
// foreign or damaged file is reported in plain words instead of failing later.

#include <QString>

enum class TDatabase_Problem { None, Missing, Access_File, Not_Sqlite, Damaged, Wrong_Schema };

struct TDatabase_Check
{
    TDatabase_Problem Problem = TDatabase_Problem::None;
    // What was found: the engine's error text, or the table or column that is missing.
    QString Detail;
};

TDatabase_Check Check_Database_File(const QString& path);

// The operator's message for a problem, in the current language, naming the file.
QString Describe_Database_Problem(const TDatabase_Check& check, const QString& path);
