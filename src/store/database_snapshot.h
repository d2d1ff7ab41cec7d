#pragma once
// A consistent copy of a data folder's database, taken with SQLite's online backup while
// other programs (the window, a script) may have the same file open and be writing to
// it: the copy is of one moment, never half of a change.

#include <QByteArray>
#include <QList>
#include <QString>

struct TAlarm_Sound
{
    int Id = 0;
    // The stored sound's extension; empty for an alarm that stores no sound.
    QString Extension;
};

struct TDatabase_Snapshot
{
    // The database file's bytes, as a file of their own would hold them.
    QByteArray Bytes;
    int Schema_Version = 0;
    int Alarms = 0;
    int Tables = 0;
    QList<TAlarm_Sound> Alarm_Sounds;
};

// Copies the database at `path` into memory (a school's folder is a few megabytes at
// most), waiting up to `busy_wait_ms` for another program's write to end, then reads what
// the manifest counts from the copy. Throws TDatabase_Error with the operator's sentence
// for a file that is missing, no database of this program, damaged, or held too long.
TDatabase_Snapshot Take_Database_Snapshot(const QString& path, int busy_wait_ms = 5000);

// The alarms of an open database with the extension of their stored sound.
struct sqlite3;
QList<TAlarm_Sound> Read_Alarm_Sounds(sqlite3* handle);
