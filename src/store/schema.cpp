/*
 * Describes the tables and columns a database has to offer, creates a new database from an SQL
 * script and keeps low settings ids out of automatic numbering. The script and the required lists
 * state the same tables separately, so a column added to one has to be added to the other.
 * Creation works on a connection of its own, which it closes before reporting a failure, while the
 * reservation of ids runs on the data module's connection.
 */
#include "store/schema.h"

#include "store/data_module.h"
#include "store/database_error.h"
#include "store/sqlite_statement.h"
#include "core/path_case.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Yes/No columns hold -1 for true and 0 for false, so that an ascending sort puts true first.
const char* const Create_Statements = R"SQL(
PRAGMA user_version = 1;
CREATE TABLE profiles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profile_name TEXT,
    sort_id INTEGER DEFAULT 0,
    is_active INTEGER DEFAULT 0
);
CREATE TABLE tbl_time (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profile_id INTEGER,
    run_time TEXT,
    is_lesson_start_relative INTEGER DEFAULT 0,
    is_lesson_start_negative INTEGER DEFAULT 0,
    lesson_finish_time TEXT,
    is_lesson_end_relative INTEGER DEFAULT 0,
    is_lesson_end_negative INTEGER DEFAULT 0,
    alarm_type INTEGER DEFAULT 0,
    controlport_number INTEGER DEFAULT 1,
    control_duration INTEGER DEFAULT 0,
    file_duration INTEGER DEFAULT 0,
    file_name TEXT,
    extension TEXT,
    description TEXT,
    task_name TEXT,
    day1 INTEGER DEFAULT 0, day2 INTEGER DEFAULT 0, day3 INTEGER DEFAULT 0, day4 INTEGER DEFAULT 0,
    day5 INTEGER DEFAULT 0, day6 INTEGER DEFAULT 0, day7 INTEGER DEFAULT 0,
    output1 INTEGER DEFAULT 0, output2 INTEGER DEFAULT 0, output3 INTEGER DEFAULT 0, output4 INTEGER DEFAULT 0,
    output5 INTEGER DEFAULT 0, output6 INTEGER DEFAULT 0, output7 INTEGER DEFAULT 0, output8 INTEGER DEFAULT 0,
    is_alarm_lesson INTEGER DEFAULT 0,
    has_priority INTEGER DEFAULT 0,
    is_display_off INTEGER DEFAULT 0
);
CREATE INDEX tbl_time_profile ON tbl_time (profile_id);
CREATE TABLE config (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent_id INTEGER,
    config_name TEXT,
    config_value TEXT
);
INSERT INTO config (id, parent_id, config_name, config_value) VALUES (1, 0, 'Sound_Delay', '3');
INSERT INTO config (id, parent_id, config_name, config_value) VALUES (21, 0, 'IP', '192.168.1.50');
)SQL";

}  // namespace

QStringList Required_Tables()
{
    return {QStringLiteral("tbl_time"), QStringLiteral("profiles"), QStringLiteral("config")};
}

QStringList Required_Columns(const QString& table)
{
    // The comparison is exact, letter case included, so a caller passes the names as
    // Required_Tables spells them.
    if (table == QLatin1String("profiles"))
        return {QStringLiteral("id"), QStringLiteral("profile_name"), QStringLiteral("sort_id"),
                QStringLiteral("is_active")};
    if (table == QLatin1String("config"))
        return {QStringLiteral("id"), QStringLiteral("parent_id"), QStringLiteral("config_name"),
                QStringLiteral("config_value")};
    // An unknown table has no required columns: the empty list is an answer, not an error.
    if (table != QLatin1String("tbl_time"))
        return {};
    QStringList columns{QStringLiteral("id"),
                        QStringLiteral("profile_id"),
                        QStringLiteral("run_time"),
                        QStringLiteral("is_lesson_start_relative"),
                        QStringLiteral("is_lesson_start_negative"),
                        QStringLiteral("lesson_finish_time"),
                        QStringLiteral("is_lesson_end_relative"),
                        QStringLiteral("is_lesson_end_negative"),
                        QStringLiteral("alarm_type"),
                        QStringLiteral("controlport_number"),
                        QStringLiteral("control_duration"),
                        QStringLiteral("file_duration"),
                        QStringLiteral("file_name"),
                        QStringLiteral("extension"),
                        QStringLiteral("description"),
                        QStringLiteral("task_name")};
    // The numbered names are built in the script's order, day1 to day7 and then output1 to
    // output8. With the 16 names above and the 3 below, tbl_time comes to 34 columns.
    for (int day = 1; day <= 7; ++day)
        columns << QStringLiteral("day%1").arg(day);
    for (int output = 1; output <= 8; ++output)
        columns << QStringLiteral("output%1").arg(output);
    columns << QStringLiteral("is_alarm_lesson") << QStringLiteral("has_priority") << QStringLiteral("is_display_off");
    return columns;
}

QString Database_File_Path(const QString& data_folder_path)
{
    return Find_Path_Ignoring_Case(data_folder_path, QStringLiteral("data/Bell_Periods.mdb"));
}

// The script sets user_version itself, so its number and Schema_Version have to be changed
// together. On a file that already holds these tables, the first CREATE TABLE fails and that
// failure is thrown.
void Create_Database(const QString& path)
{
    sqlite3* handle = nullptr;
    const QByteArray native = QFile::encodeName(path);
    // A file that cannot be made: the engine's own words say why.
    QString failed;
    if (sqlite3_open_v2(native.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        failed = QString::fromUtf8(sqlite3_errmsg(handle));
    // The script holds no ";" but between its statements.
    const QStringList statements = QString::fromUtf8(Create_Statements).split(QLatin1Char(';'));
    // A prepare compiles just the first statement of its text, which is why the script is run
    // piece by piece. The loop ends at the first failure, and does not start when the open has
    // failed.
    for (qsizetype i = 0; failed.isEmpty() && i < statements.size(); ++i) {
        // The text after the last ";" is a mere line break, and TSqlite_Statement throws on a
        // statement that is empty.
        if (statements[i].trimmed().isEmpty())
            continue;
        try {
            TSqlite_Statement::Execute(handle, statements[i]);
        } catch (const TDatabase_Error&) {
            // The exception is held back here so that the connection can still be closed. The
            // engine's message has to be copied before that, as it belongs to the handle.
            failed = QString::fromUtf8(sqlite3_errmsg(handle));
        }
    }
    // SQLite normally hands out a handle even when opening fails, so it is closed on that path
    // too; closing a null handle does nothing.
    sqlite3_close(handle);
    if (!failed.isEmpty())
        throw TDatabase_Error(failed);
}

void Reserve_Setting_Ids(TForm_DataModule& data_module)
{
    // Only a table declared AUTOINCREMENT keeps a sequence to raise; a database written
    // without it gets the ids above its greatest one, and row 21 exists from the first start.
    const QString declaration = data_module.Get_Query_Value(
        QStringLiteral("select sql from sqlite_master where type = 'table' and lower(name) = 'config'"));
    // sqlite_master keeps the text of the CREATE TABLE statement, so the keyword can be looked for
    // in it, in whatever case it was written.
    if (!declaration.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        return;
    try {
        // The sequence holds the greatest id given so far, and the next row gets a greater one. A
        // sequence of 5 becomes 21 and the next id is 22; one of 40 stays, since lowering it could
        // give out used ids again.
        data_module.Exec_Temp_Query(
            QStringLiteral("update sqlite_sequence set seq = 21 where lower(name) = 'config' and seq < 21"));
        // SQLite adds a table's sequence row at its first insert, so a config table that never had
        // a row has nothing for the update to raise. Where the row exists, this inserts nothing.
        data_module.Exec_Temp_Query(QStringLiteral(
            "insert into sqlite_sequence (name, seq) select 'config', 21 "
            "where not exists (select 1 from sqlite_sequence where lower(name) = 'config')"));
    } catch (const TDatabase_Error&) {
        // A read-only database cannot take new settings rows either, so nothing is at risk.
    }
}
