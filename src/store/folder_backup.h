#pragma once
// Backup and restore of a data folder as one standard .zip: a consistent snapshot of its
// database, every stored sound, the folder's other files (the placeholder sound, the
// place, the job record ...) and a manifest with the SHA-256 of each member. The
// prepared sound folder is left out: it is made again from the rest. An archive is
// written under a work name and renamed when whole; a restore builds a new data folder
// under a hidden name, checks everything in it and renames it into place only then.

#include "store/backup_manifest.h"
#include "store/store_result.h"

#include <QDateTime>
#include <QString>

class TProgress_Indicator;

// The largest member a restore unpacks, and so the largest file a backup takes: far above
// any sound a school or mosque stores (an hour of speech is some 60 MB), far below what
// fills a disk by mistake. An archive that declares a larger member is refused before a
// byte is written.
constexpr qint64 Backup_Member_Limit = 1024LL * 1024 * 1024;

struct TBackup_Limits
{
    qint64 Member_Bytes = Backup_Member_Limit;
};

enum class TBackup_Result {
    Done,
    // The folder to back up is not a data folder.
    No_Folder,
    // The archive would be written inside the folder it backs up.
    Inside_Folder,
    // The database could not be copied (damaged, in use too long, not this program's).
    Database_Problem,
    // A file the data folder needs (the database, data/port.mp3, an alarm's stored sound,
    // the clock's job record) cannot go into an archive that a restore accepts: its name
    // is one a restore refuses, or it is larger than a restore takes.
    Program_File,
    // A file of the folder could not be read, or the archive could not be written.
    Failed,
};

struct TBackup_Outcome : TStore_Result<TBackup_Result>
{
    // What went into the archive.
    TBackup_Manifest Manifest;
};

// Writes the backup of the data folder `folder_path` to `archive_path`, replacing a file
// of that name only when whole (the faces ask first). Files of the folder whose names or
// sizes a restore would refuse are left out and listed in the manifest's Left_Out, unless
// the folder needs them (Program_File). The archive is written in a marked work folder
// beside its place (whose leftovers, an hour old, the next backup there removes), read
// back through the restore's own checks, and renamed into place only then. Text says why
// it failed, in the current language, Details what the system said.
TBackup_Outcome Backup_Data_Folder(const QString& folder_path, const QString& archive_path,
                                   TProgress_Indicator* progress = nullptr,
                                   const QDateTime& now = QDateTime::currentDateTimeUtc(),
                                   const TBackup_Limits& limits = {});

// The operator's sentences around a backup, in the current language.
QString Backup_Done_Message(const QString& archive_path, const TBackup_Manifest& manifest);
// Alarms whose stored sound was missing: the backup holds them without it.
QString Backup_Missing_Sounds_Warning(const TBackup_Manifest& manifest);
// The files and folders the backup left out, each with why; empty when none.
QString Backup_Left_Out_Warning(const TBackup_Manifest& manifest);
// Every warning of a finished backup, one paragraph each; empty when none.
QString Backup_Warnings(const TBackup_Manifest& manifest);
QString Replace_Archive_Question(const QString& archive_path);
// A name for the archive of `folder_name` made on `day`, e.g. "School 2026-12-18.zip".
QString Proposed_Backup_Name(const QString& folder_name, const QDate& day);

enum class TRestore_Result {
    Done,
    Cannot_Read,
    Not_Zip,
    // Cut short: a zip's beginning without its end.
    Truncated,
    // A zip, but not of a data folder (no manifest).
    Not_Backup,
    // A member whose name leaves the folder, a link, or a name given twice.
    Unsafe_Member,
    // A member that cannot be read back (bad checksum, encrypted).
    Damaged_Member,
    // A member whose size or SHA-256 is not the manifest's, or one missing or unlisted.
    Altered,
    // Made by a newer Jaras (archive layout or database schema).
    Newer_Version,
    // A member larger than a restore unpacks (Backup_Member_Limit).
    Too_Large,
    // The members together need more room than the data root's disk has free.
    No_Room,
    // No database, placeholder sound or Profiles folder.
    Not_Whole,
    Database_Problem,
    Sound_Missing,
    Bad_Name,
    Name_Taken,
    // Writing the new folder failed (full disk, no permission).
    Failed,
};

struct TRestore_Outcome : TStore_Result<TRestore_Result>
{
    TBackup_Manifest Manifest;
    // The new data folder's name.
    QString Name;
};

// Reads the archive's manifest and checks its member list against it (names, kinds,
// sizes, none larger than the limit) without unpacking anything: the window proposes the
// folder's name from it.
TRestore_Outcome Inspect_Backup(const QString& archive_path, const TBackup_Limits& limits = {});

// Reads the whole archive as a restore does, writing nothing: Inspect_Backup, then every
// member's bytes against its declared size and SHA-256. Done when a restore of this
// version would accept what it reads.
TRestore_Outcome Verify_Backup(const QString& archive_path, const TBackup_Limits& limits = {});

// Restores the archive as the new data folder `name` (empty: the name it was backed up
// under) in `root_path`. Never over an existing folder or file: a taken name is refused
// as an import refuses it. Before a byte is written, each member's declared size is held
// against the limit and their sum against the free room of the root's disk; a member is
// written only up to its declared size. Every refusal and failure leaves nothing in the
// root.
TRestore_Outcome Restore_Data_Folder(const QString& root_path, const QString& archive_path, const QString& name,
                                     TProgress_Indicator* progress = nullptr, const TBackup_Limits& limits = {});
