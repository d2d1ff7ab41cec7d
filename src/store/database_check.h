#pragma once
// Looks at a database file before and right after the program connects to it, so that
// a missing, foreign, locked, read-only or damaged file is reported in plain words
// instead of failing later, and so that one kind is never taken for another: a lock or
// a journal left by a killed writer is not damage.

#include "store/database_error.h"

#include <QString>

struct sqlite3;

struct TDatabase_Check
{
    TDatabase_Failure Problem = TDatabase_Failure::None;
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

// The checks a database from elsewhere (a backup being restored) passes before it is put
// in place: every page and index (integrity_check, slower than a connection's quick
// check), the schema, and a schema version that this program knows.
TDatabase_Check Check_Whole_Database(sqlite3* handle);

// The operator's message for what a check found, in the current language, naming the file.
QString Describe_Database_Problem(const TDatabase_Check& check, const QString& path);
// The kind that a refused connection's TDatabase_Error carries, which its callers act on:
// a read-only file and a read-only folder are both Read_Only, a missing file Cannot_Open,
// a file of no use to the program Other.
TDatabase_Failure Failure_Of(TDatabase_Failure found);

// The operator's sentence for a statement that failed on the database at `path`
// (empty when not known), in the current language.
QString Describe_Database_Failure(TDatabase_Failure failure, const QString& path);

// The kind of failure behind an SQLite result code (primary or extended).
TDatabase_Failure Classify_Sqlite_Code(int code);

// The file a connection is on, for the operator's messages; empty when not known.
QString Database_File_Of(sqlite3* connection);

// The one way an engine failure becomes a TDatabase_Error: `code` (the step's result;
// the connection's extended code is taken when it has one) gives the kind and the
// operator's sentence, naming the connection's file; the engine's code and text and
// `statement` are the details ("SQLite <code>: <text>", then the statement on its line).
TDatabase_Error Engine_Error(sqlite3* connection, int code, const QString& statement);
// A statement run while no database is open.
TDatabase_Error Not_Connected_Error(const QString& statement);
