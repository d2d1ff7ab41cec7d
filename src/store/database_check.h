#pragma once
// Looks at a database file before and right after the program connects to it, so that
// a missing, foreign, locked, read-only or damaged file is reported in plain words
// instead of failing later, and so that one kind is never taken for another: a lock or
// a journal left by a killed writer is not damage.

#include "database_error.h"

#include <QString>

struct sqlite3;

enum class TDatabase_Problem {
    None,
    Missing,
    // The path names a folder, not a file.
    Is_Folder,
    Access_File,
    Not_Sqlite,
    Damaged,
    Wrong_Schema,
    // Made by a later version of the program (PRAGMA user_version above ours): it may
    // be read, but a change from here could undo what that version relies on.
    Newer_Schema,
    In_Use,
    Read_Only_File,
    Read_Only_Folder,
    Disk_Full,
    Disk_Error,
    // Not opened at all: no permission to read it, or it vanished meanwhile.
    Cannot_Open,
};

struct TDatabase_Check
{
    TDatabase_Problem Problem = TDatabase_Problem::None;
    // Wrong_Schema: the table or table.column that is missing, named in the message.
    QString Missing_Part;
    // What the engine or the file system reported, for the details line only.
    QString Engine_Text;
};

// What the file's first bytes say, before any connection: missing, unreadable, an
// Access file, or not SQLite at all.
TDatabase_Check Check_Database_Header(const QString& path);

// What a connection is for. A connection that may change the data checks the whole file
// before the first change; one that only reads checks the schema and leaves the pages to
// the statements that read them, which report damage they meet as damage.
enum class TConnect_Purpose {
    Changes,
    Reading_Only,
};

// Checks on a read-write connection with its busy wait set. Its first read rolls back a
// journal that a killed writer left, so only what fails quick_check after that is
// damaged. Then the schema, and, for Changes, the schema version (a newer one is refused:
// reading it is safe, changing it is not) and whether a change can be saved at all: a
// write is begun and rolled back, which waits out another program's lock and finds a
// read-only file, folder or disk. Reading_Only runs the schema check alone: reading works
// on a read-only file or folder, and scanning every page would cost a short command more
// than its own work.
TDatabase_Check Check_Open_Database(sqlite3* handle, TConnect_Purpose purpose = TConnect_Purpose::Changes);

// The operator's message for a problem, in the current language, naming the file.
QString Describe_Database_Problem(const TDatabase_Check& check, const QString& path);
TDatabase_Failure Failure_Of(TDatabase_Problem problem);

// The operator's sentence for a statement that failed on the database at `path`
// (empty when not known), in the current language.
QString Describe_Database_Failure(TDatabase_Failure failure, const QString& path);

// The kind of failure behind an SQLite result code (primary or extended).
TDatabase_Failure Classify_Sqlite_Code(int code);
