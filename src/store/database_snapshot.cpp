#include "store/database_snapshot.h"

#include "store/database_check.h"
#include "store/sqlite_statement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace {

class TConnection
{
public:
    ~TConnection() { sqlite3_close_v2(Handle); }
    sqlite3* Handle = nullptr;
};

int Count(sqlite3* handle, const char* table)
{
    TSqlite_Statement count(handle, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    return count.Step() ? count.Int(0) : 0;
}

TDatabase_Error Problem_Error(const TDatabase_Check& check, const QString& path)
{
    return TDatabase_Error(Describe_Database_Problem(check, path), check.Engine_Text, Failure_Of(check.Problem));
}

}  // namespace

QList<TAlarm_Sound> Read_Alarm_Sounds(sqlite3* handle)
{
    QList<TAlarm_Sound> sounds;
    TSqlite_Statement rows(handle, QStringLiteral("select id, extension from tbl_time order by id"));
    while (rows.Step())
        sounds.append({rows.Int(0), rows.Value(1).toString()});
    return sounds;
}

TDatabase_Snapshot Take_Database_Snapshot(const QString& path, int busy_wait_ms)
{
    if (const TDatabase_Check header = Check_Database_Header(path); header.Problem != TDatabase_Failure::None)
        throw Problem_Error(header, path);
    TConnection source;
    // Read-write, never creating: a journal that a killed writer left is rolled back
    // first, as every connection of the program does, so the copy holds no half change.
    // A file the program may only read is copied as it stands.
    const QByteArray native = QFile::encodeName(path);
    int code = sqlite3_open_v2(native.constData(), &source.Handle, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close_v2(source.Handle);
        source.Handle = nullptr;
        code = sqlite3_open_v2(native.constData(), &source.Handle, SQLITE_OPEN_READONLY, nullptr);
    }
    if (code != SQLITE_OK)
        throw Engine_Error(source.Handle, code, QStringLiteral("open"));
    sqlite3_busy_timeout(source.Handle, busy_wait_ms);

    TConnection copy;
    if (const int opened = sqlite3_open(":memory:", &copy.Handle); opened != SQLITE_OK)
        throw Engine_Error(copy.Handle, opened, QStringLiteral("open :memory:"));
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle, "main", source.Handle, "main");
    if (backup == nullptr)
        throw Engine_Error(copy.Handle, sqlite3_errcode(copy.Handle), QStringLiteral("backup"));
    // All pages in one step, under one read lock: one moment of the file. A writer that
    // holds the lock is waited for, as a statement waits.
    QElapsedTimer waited;
    waited.start();
    do {
        code = sqlite3_backup_step(backup, -1);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            QThread::msleep(20);
    } while ((code == SQLITE_BUSY || code == SQLITE_LOCKED) && waited.elapsed() < busy_wait_ms);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        throw Engine_Error(source.Handle, code, QStringLiteral("backup"));

    // A damaged file is not backed up as if it were whole.
    if (const TDatabase_Check check = Check_Open_Database(copy.Handle, TConnect_Purpose::Reading_Only);
        check.Problem != TDatabase_Failure::None)
        throw Problem_Error(check, path);
    TSqlite_Statement pages(copy.Handle, QStringLiteral("PRAGMA quick_check"));
    if (!pages.Step() || pages.Value(0).toString() != QLatin1String("ok"))
        throw Problem_Error({TDatabase_Failure::Damaged, {}, QStringLiteral("quick_check")}, path);

    TDatabase_Snapshot snapshot;
    TSqlite_Statement version(copy.Handle, QStringLiteral("PRAGMA user_version"));
    snapshot.Schema_Version = version.Step() ? version.Int(0) : 0;
    snapshot.Alarms = Count(copy.Handle, "tbl_time");
    snapshot.Tables = Count(copy.Handle, "profiles");
    snapshot.Alarm_Sounds = Read_Alarm_Sounds(copy.Handle);

    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.Handle, "main", &size, 0);
    if (bytes == nullptr)
        throw Engine_Error(copy.Handle, SQLITE_NOMEM, QStringLiteral("serialize"));
    snapshot.Bytes = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return snapshot;
}
