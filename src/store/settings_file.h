#pragma once
// Config.ini in the data root: line 1 the interface language ("ar" or "en"), line 2
// the current data folder. Two lines ended by CR LF, written in UTF-8 without a
// byte-order mark; read as UTF-8, or as Windows-1256 when an older installation wrote it.

#include <QString>
#include <QStringList>

class TForm_DataModule;

QString Config_File_Path();  // Data_Root_Path + "Config.ini"

// The lines of a settings file as a text list reads them; empty when the file is absent.
QStringList Read_Config_Lines(const QString& path);
// Replaces the file with these lines, each ended by CR LF, never leaving half a file.
// Throws TDatabase_Error with the operator's sentence when it cannot be written.
void Write_Config_Lines(const QString& path, const QStringList& lines);

// What start-up chooses from the settings file and the listed folders, without writing.
struct TSettings_Choice
{
    bool Arabic = false;
    // The entry of `folders` that becomes current, spelled as listed.
    QString Folder;
    // The file's content after start-up's repairs, and whether it must be written.
    QStringList Lines;
    bool Rewrite = false;
};
TSettings_Choice Choose_Settings(const QStringList& file_lines, const QStringList& folders);

// Start-up reading of Config.ini: sets the language and the current data folder,
// repairs the file when needed and connects. `folders` must not be empty.
void Load_Settings(TForm_DataModule& data_module, const QStringList& folders);
// Sets the language and writes the file anew with it and the current data folder.
void Save_Settings(bool arabic);
