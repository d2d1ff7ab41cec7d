#pragma once
// The file side of the store: copying, renaming and removing the sound files that go
// with database rows. Every call says what happened (the system's error number), so no
// failed copy or folder goes unnoticed.

#include <QString>

struct TFile_Outcome
{
    // 0, or the system's error number (errno) of the step that failed.
    int Error = 0;
    // A copy failed on reading its source, not on writing the copy: the fault is the
    // chosen file's, not the destination disk's.
    bool In_Source = false;
    bool Ok() const { return Error == 0; }
};

// The outcome of the latest of a change's file steps, each passed through it: after a
// step fails, it says which failure to tell the operator about.
struct TLast_File_Step
{
    TFile_Outcome Outcome;
    bool operator()(const TFile_Outcome& outcome)
    {
        Outcome = outcome;
        return outcome.Ok();
    }
};

// Copies `from` to exactly `to` (replaced when present) through a fixed buffer, however
// large the file, and syncs it. On failure `to` is removed again. A stored file is copied to a work name first and renamed in, so a
// crash or a full disk never leaves half a copy under its stored name.
TFile_Outcome Copy_Synced(const QString& from, const QString& to);
// Copies `from` to a new file `to` with the source's permission bits, without syncing
// it (the caller syncs once for many copies, see Sync_File_System). A `to` that exists
// is never written (EEXIST). On failure `to` is removed again.
TFile_Outcome Copy_Unsynced(const QString& from, const QString& to);
// Makes `to` a second name (hard link) of the file `from` when both lie on one file
// system, else copies it as Copy_Unsynced does. The content is the same either way; a
// link writes no data and its later removal frees none, which on a disk that discards
// freed blocks saves most of a preparation's time.
TFile_Outcome Link_Or_Copy(const QString& from, const QString& to);
// Writes everything of the file system that holds `path` to disk (the data and names of
// every file copied there): one sync for a whole preparation instead of one per file.
TFile_Outcome Sync_File_System(const QString& path);
// Renames `from` to `to` in one step, replacing a file named `to`.
TFile_Outcome Rename_Replacing(const QString& from, const QString& to);
// Removes a file, clearing a read-only flag first. A file that is not there counts as removed.
TFile_Outcome Remove_File(const QString& path);
// Creates an empty file, replacing one of that name.
TFile_Outcome Create_Empty_File(const QString& path);
// Creates `path` and its parents when missing.
TFile_Outcome Make_Folder(const QString& path);
// Writes a folder's entries to disk, so renames inside it survive a power cut before
// the database change that relies on them does.
void Sync_Folder(const QString& folder);

// Work names inside a data folder's Songs/, hidden, each telling the store what to do
// with the file when the change that made it was killed halfway (see Tidy_Stored_Files):
// ".<id>.<ext>.new"  a copy on its way in: removed;
// ".<stored name>.deleted"  a stored file moved aside by a delete: back when its row
//     is still there, else removed;
// ".<stored name>.<new ext>.<fingerprint>.old"  the old file of a replaced sound (".none"
//     when it had none): the change counts as done when the row's fingerprint is the
//     one written here, else the old file goes back.
QString New_Work_Name(int id, const QString& extension);
QString Deleted_Work_Name(const QString& stored_name);
QString Old_Work_Name(const QString& stored_name, const QString& new_extension, const QString& fingerprint, bool had_file);
