#pragma once
// A failed statement or connection. The store does not catch these: they travel to
// the handler that started the work, which shows `Text` to the operator and keeps
// `Details` apart (a details line on the command line, a "Details" section in a box).

#include <QString>

#include <stdexcept>

// Why the database failed, in the terms the operator can act on: what a statement met,
// and what the checks at connecting found (database_check.h), one kind for both.
enum class TDatabase_Failure {
    // Nothing failed: what a check finds on a usable database.
    None,
    Other,
    // Another program holds the database's lock beyond the busy wait.
    In_Use,
    Disk_Full,
    // The file, its folder or the disk does not allow changes.
    Read_Only,
    Damaged,
    // The disk reported an input/output error.
    Disk_Error,
    // The file could not be opened at all (vanished, no permission).
    Cannot_Open,
    // A statement was run while no database was open.
    Not_Connected,

    // Found by the checks at connecting; a refused connection's error carries the kind
    // above that each falls under (Failure_Of in database_check.h).
    Missing,
    // The path names a folder, not a file.
    Is_Folder,
    Access_File,
    Not_Sqlite,
    Wrong_Schema,
    // Made by a later version of the program (PRAGMA user_version above ours): it may
    // be read, but a change from here could undo what that version relies on.
    Newer_Schema,
    Read_Only_File,
    Read_Only_Folder,
};

class TDatabase_Error : public std::runtime_error
{
public:
    // `text` is the operator's sentence in the current language; `details` what the
    // database engine reported and the statement, never shown in place of `text`.
    explicit TDatabase_Error(const QString& text, const QString& details = {},
                             TDatabase_Failure failure = TDatabase_Failure::Other)
        : std::runtime_error(text.toStdString()), Text(text), Details(details), Failure(failure)
    {
    }
    QString Text;
    QString Details;
    TDatabase_Failure Failure;
};
