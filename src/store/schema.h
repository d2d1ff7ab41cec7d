#pragma once
// The tables of a data folder's database and a new, empty data folder.

#include <QString>
#include <QStringList>

class TForm_DataModule;

// Schema version kept in PRAGMA user_version, for later migrations.
constexpr int Schema_Version = 1;

// The columns each table must have, in their order of creation.
QStringList Required_Columns(const QString& table);
QStringList Required_Tables();

// data/Bell_Periods.mdb inside a data folder, letter case of existing names respected.
QString Database_File_Path(const QString& data_folder_path);

// Writes a new database with the three tables, settings row 1 (sound delay "3") and
// row 21 (clock address "192.168.1.50"). Throws TDatabase_Error.
void Create_Database(const QString& path);

// Settings rows added without an id must never take the ids 1 and 21, which name the
// sound delay and the clock's address.
void Reserve_Setting_Ids(TForm_DataModule& data_module);
