#pragma once
// Data folders under the data root: listing, testing and creating them.

#include "store/store_result.h"
#include "core/desktop.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDateTime;

// Names of the sub-folders of `root_path` in the file system's listing order, without
// ".", "..", hidden and system folders.
QStringList List_Data_Folders(const QString& root_path);

// A data folder holds data/Bell_Periods.mdb, data/port.mp3 and a Profiles folder
// (letter case not counting). A Songs folder is not required.
bool Is_Valid_Data_Folder(const QString& folder_path);

// Why a name the operator typed cannot name a data folder.
enum class TFolder_Name_Refusal {
    None,
    // Empty or blank, "." or "..", or holding a path separator or a control character.
    Not_One_Name,
    // Begins with ".": such a folder is hidden from the list, and hidden names are the
    // program's own work folders and files (".jaras-new-…", an archive's work name ...).
    Hidden,
    // The name of the program's own file in the data root (Config.ini).
    Reserved,
};
// The one rule for every name of a data folder, whoever gives it (creation, import,
// rename, restore; the window and the command line).
TFolder_Name_Refusal Folder_Name_Refusal(const QString& name);
// A name the operator typed for a data folder: non-empty, one folder name, no path, not
// hidden, not the program's own.
bool Is_Acceptable_Folder_Name(const QString& name);
// The operator's message for a name that Folder_Name_Refusal refuses, saying why, in
// the current language.
QString Folder_Name_Refused_Message(const QString& name);

enum class TCreate_Folder_Result { Created, Bad_Name, Already_Exists, Failed };
// A refused or failed creation carries the operator's sentence (Describe_Create_Folder_Result)
// and, for a failure, its cause for the details line.
using TCreate_Folder_Outcome = TStore_Result<TCreate_Folder_Result>;

// Creates an empty data folder under `root_path`: database, data/port.mp3, Profiles and
// Songs. Either the whole folder appears or nothing does. First removes the hidden
// folders that an earlier creation, killed half-way, left in the root.
TCreate_Folder_Outcome Create_Data_Folder(const QString& root_path, const QString& name);
// The operator's message for a refused or failed creation, in the current language.
QString Describe_Create_Folder_Result(TCreate_Folder_Result result, const QString& name, const QString& root_path);

// Removes the hidden folders in which new data folders are built (".jaras-new-…") or
// were being deleted (".jaras-deleting-…") that carry this program's marker and that
// nobody has touched for an hour before `now`; returns how many. A hidden folder without
// the marker stays, whatever its name or age.
int Remove_Abandoned_Building_Folders(const QString& root_path, const QDateTime& now);

class TDesktop;
class TPrompts;
class TProgress_Indicator;

// True when the root holds a folder or file of this name, letter case not counting.
bool Data_Folder_Name_Taken(const QString& root_path, const QString& name);

// Copies `source` into `destination_parent` under its own name. A file that already
// exists there is replaced only when the operator says Yes; a No keeps it and is not a
// failure. `progress`, when given, follows the files copied. Stops at the first file or
// folder that could not be copied or made, and says which and why.
TCopy_Outcome Copy_Folder_Tree(const QString& source, const QString& destination_parent, TPrompts& prompts,
                               TProgress_Indicator* progress = nullptr);
// How many files a folder tree holds, to judge whether its copy deserves a progress window.
int Count_Tree_Files(const QString& folder);

// ---- Import, export, rename and delete of data folders ----

enum class TFolder_Result {
    Done,
    Not_Data_Folder,
    Bad_Name,
    Name_Taken,
    Declined,
    Inside_Source,
    Failed,
    // A rename whose settings could not be saved: renamed back, or (Not_Remembered) not.
    Undone,
    Not_Remembered,
    // A delete refused: the root holds no other data folder.
    Last_Folder,
    // A delete that the desktop reported done, with the folder still there.
    Still_There,
};
// A rename or delete that did not finish says in Details what is left where; a rename
// whose settings could not be saved says in Text what happened to the folder and why.
using TFolder_Outcome = TStore_Result<TFolder_Result>;

// The operator's sentence for a folder copy that failed: the file or folder, where it was
// going, and why (the disk named when it is full or read-only), in the current language.
QString Describe_Copy_Failure(const TCopy_Outcome& outcome);
QString Import_Failed_Message(const QString& name, const TCopy_Outcome& outcome);
QString Export_Failed_Message(const QString& folder_path, const QString& destination, const TCopy_Outcome& outcome);

// The message for a folder that is not a data folder, for an import.
QString Not_Data_Folder_Message();
// The message for an import under a name the root already has.
QString Name_Taken_Message();

// Creates root/name from the data, Profiles and (when present) Songs folders of `source`,
// copied through the desktop. Refused first, with nothing created, when `source` is not a
// data folder or `name` is not one free folder name. The copy is built under a hidden
// name and renamed to `name` only when every file was copied and written out; Failed
// leaves nothing behind and fills `failure`. First removes the hidden folders that an
// earlier creation or import, killed half-way, left in the root.
TFolder_Result Import_Data_Folder(const QString& root_path, const QString& source, const QString& name,
                                  TDesktop& desktop, TProgress_Indicator* progress = nullptr,
                                  TCopy_Outcome* failure = nullptr);

// Copies the data folder `folder_path` into `destination`. When the destination already
// holds a folder of that name the operator is asked first (No default) and a No leaves
// both untouched. Refuses a destination inside the data folder itself. The copy is built
// under a hidden name in `destination` and, when whole and written out, renamed into
// place, or moved file by file into the existing folder, asking before each file it
// replaces. Failed removes the unfinished copy and fills `failure`.
TFolder_Result Export_Data_Folder(const QString& folder_path, const QString& destination, TPrompts& prompts,
                                  TDesktop& desktop, TProgress_Indicator* progress = nullptr,
                                  TCopy_Outcome* failure = nullptr);
// The message for an export into the data folder itself.
QString Export_Inside_Source_Message(const QString& folder_path);
// Whether exporting the data folder at `folder_path` into `destination` would copy it
// into itself or onto itself (Export_Data_Folder then refuses it). `destination` need not
// exist yet: asked before anything is made.
bool Export_Goes_Inside_Source(const QString& folder_path, const QString& destination);

// Renames root/old_name to root/new_name in place. Bad_Name for a new name that is not
// one folder name; Failed when a folder or file of the new name exists or the system
// refuses; Details then say what is left where.
TFolder_Outcome Rename_Data_Folder(const QString& root_path, const QString& old_name, const QString& new_name);
// The window's message for a failed rename: it closes so that the operator can finish by hand.
QString Rename_Failed_Message();
// The command line's message for a failed rename, naming the folder or file that took
// the new name when there is one.
QString Folder_Not_Renamed_Message(const QString& root_path, const QString& old_name, const QString& new_name);
// Renames as Rename_Data_Folder does, then has `remember` save the settings that name the
// new folder (it throws TDatabase_Error when it cannot). When they cannot be saved, the
// folder is renamed back (Undone), so that the settings and the folder agree and the next
// start opens it; only when that fails too does the folder keep its new name
// (Not_Remembered). Text then says both what happened to the folder and why the
// settings failed, Details the system's words.
TFolder_Outcome Rename_Data_Folder_Remembered(const QString& root_path, const QString& old_name,
                                              const QString& new_name,
                                              const std::function<void(const QString&)>& remember);
QString Rename_Not_Remembered_Message(const QString& old_name, const QString& new_name, bool undone,
                                      const QString& settings_failure);

// The question asked before a data folder is deleted.
QString Delete_Folder_Question(const QString& name);
// The window's message for a failed delete: it closes so that the operator can finish by hand.
QString Delete_Failed_Message();
// The command line's message for a failed delete.
QString Folder_Not_Deleted_Message(const QString& name);
QString Last_Folder_Message();
// Whether the root holds one data folder or none: the last data folder is never deleted,
// as a program without one cannot start.
bool Is_Last_Data_Folder(const QString& root_path);
// Deletes root/name for good through the desktop. Last_Folder, touching nothing, when it
// is the last data folder (Is_Last_Data_Folder); Failed when the desktop reports a
// failure, Still_There when it reported success but the folder is still there (Details
// then list what is left).
TFolder_Outcome Delete_Data_Folder(const QString& root_path, const QString& name, TDesktop& desktop);
// The data folder that becomes current once the current one is deleted: the first
// listed; empty when none is left.
QString Folder_After_Delete(const QString& root_path);

// Writes Config.ini with its language line as it stands (or "en") and `folder` as the
// current data folder: the command line's choice of folder, which must not change the
// language that --lang only borrows.
void Remember_Current_Folder(const QString& folder);
