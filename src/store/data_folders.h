#pragma once
// Data folders under the data root: listing, testing and creating them.

#include <QString>
#include <QStringList>

class QDateTime;

// Names of the sub-folders of `root_path` in the file system's listing order, without
// ".", "..", hidden and system folders.
QStringList List_Data_Folders(const QString& root_path);

// A data folder holds data/Bell_Periods.mdb, data/port.mp3 and a Profiles folder
// (letter case not counting). A Songs folder is not required.
bool Is_Valid_Data_Folder(const QString& folder_path);

// A name the operator typed for a data folder: non-empty, one folder name, no path.
bool Is_Acceptable_Folder_Name(const QString& name);

enum class TCreate_Folder_Result { Created, Bad_Name, Already_Exists, Failed };

// Creates an empty data folder under `root_path`: database, data/port.mp3, Profiles and
// Songs. Either the whole folder appears or nothing does. `detail` receives the cause
// of a failure, for the details line. First removes the hidden folders that an earlier
// creation, killed half-way, left in the root.
TCreate_Folder_Result Create_Data_Folder(const QString& root_path, const QString& name, QString* detail = nullptr);
// The operator's message for a refused or failed creation, in the current language.
QString Describe_Create_Folder_Result(TCreate_Folder_Result result, const QString& name, const QString& root_path);

// Removes the hidden folders in which new data folders are built (".jaras-new-…")
// that nobody has touched for an hour before `now`; returns how many.
int Remove_Abandoned_Building_Folders(const QString& root_path, const QDateTime& now);
