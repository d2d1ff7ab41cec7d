#pragma once
// Work folders: hidden folders in which this program builds something (a new data
// folder, an export, a backup archive) beside its final place, renamed there only when
// every file was copied and written out. Each carries a marker file written the moment
// it is made, naming its purpose, its own name and its time. Only a folder that carries
// its marker is ever removed as an abandoned work folder: a folder that merely looks like
// one (a hidden name of the same shape, made by the operator or another program) is
// never touched, whatever its name or age.

#include "core/desktop.h"

#include <QString>

class QDateTime;

// What a work folder is for: it decides the folder's hidden name and is written in its marker.
enum class TWork_Purpose {
    // A data folder being created, imported or restored, in the data root.
    New_Data_Folder,
    // An export's copy, in its destination.
    Export,
    // A backup archive being written, beside the archive's place.
    Backup_Archive,
    // A data folder renamed aside in the data root while its tree is deleted.
    Deleted_Data_Folder,
};

// The start of the hidden names of work folders for `purpose` (".jaras-new-" ...).
QString Work_Folder_Prefix(TWork_Purpose purpose);

// Creates a new, empty, hidden folder for `purpose` in `parent` (its prefix and six
// random characters), with its marker inside; its path, or empty text with the system's
// error number in `error` (nothing is left behind then).
QString Make_Hidden_Work_Folder(const QString& parent, TWork_Purpose purpose, int& error);

// Marks the existing folder `folder` (already under its hidden name for `purpose`) as a
// work folder of this program, replacing a stale marker of ours inside it: 0 or the
// system's error number.
int Mark_Work_Folder(const QString& folder, TWork_Purpose purpose);

// The marker's file name inside a work folder.
QString Work_Marker_Name();

// Removes the marker from a work folder that was renamed into place as `final_path`. A
// marker that stays behind (the program killed between the rename and this call) is
// harmless: it names the work folder's own hidden name, which the folder no longer has,
// so it never makes that folder removable, and backups leave hidden files out.
void Remove_Work_Marker(const QString& final_path);

// Whether `path` is a work folder of this program: a folder (not a link) holding a
// marker of ours that names this very folder.
bool Is_Own_Work_Folder(const QString& path);

// Removes the work folders for `purpose` in `parent` that carry their marker and that
// nobody has touched for an hour before `now` (neither the folder nor anything directly
// in it changed): what a run killed half-way left. Returns how many.
int Remove_Abandoned_Work_Folders(const QString& parent, TWork_Purpose purpose, const QDateTime& now);

// The outcome as the operator should read it: a path inside the work copy `work_path` is
// shown where the finished copy would have been, `final_path`.
TCopy_Outcome Shown_At(TCopy_Outcome outcome, const QString& work_path, const QString& final_path);

// Removes a work folder with everything in it when it goes out of scope, unless the work
// was moved into place (Release).
class TWork_Folder
{
public:
    explicit TWork_Folder(QString path) : Path(std::move(path)) {}
    ~TWork_Folder();
    TWork_Folder(const TWork_Folder&) = delete;
    TWork_Folder& operator=(const TWork_Folder&) = delete;
    void Release() { Path.clear(); }

private:
    QString Path;
};
