#pragma once
// A database read or changed with plain SQL, as another tool or another program would:
// a connection of its own, opened straight with SQLite (creating the file when missing),
// without the program's own opening, which would repair or refuse what a test looks at.
// Statements run through the store's one statement wrapper.

#include "store/sqlite_statement.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

class TPlain_Sql
{
public:
    explicit TPlain_Sql(const QString& database_path)
    {
        const int code = sqlite3_open_v2(QFile::encodeName(database_path).constData(), &Handle,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            Last_Error = QString::fromUtf8(Handle ? sqlite3_errmsg(Handle) : sqlite3_errstr(code));
            sqlite3_close(Handle);
            Handle = nullptr;
            return;
        }
        // Another program waits for a lock as long as the program does by default.
        sqlite3_busy_timeout(Handle, 5000);
    }
    ~TPlain_Sql() { Close(); }
    TPlain_Sql(const TPlain_Sql&) = delete;
    TPlain_Sql& operator=(const TPlain_Sql&) = delete;

    bool Is_Open() const { return Handle != nullptr; }
    void Close()
    {
        sqlite3_close(Handle);
        Handle = nullptr;
    }
    // Why the opening or the last statement failed.
    QString Error() const { return Last_Error; }

    // Runs a statement; false when it fails (Error() says why).
    bool Exec(const QString& statement)
    {
        try {
            TSqlite_Statement::Execute(Handle, statement);
            return true;
        } catch (const TDatabase_Error& error) {
            Last_Error = error.Details;
            return false;
        }
    }

    // Rows of a statement, each row's columns joined by "|" (NULL as empty); runs a change
    // when it has no rows. Throws when the statement fails.
    QStringList Rows(const QString& statement)
    {
        QStringList rows;
        try {
            TSqlite_Statement query(Handle, statement);
            while (query.Step()) {
                QStringList values;
                for (int column = 0; column < query.Column_Count(); ++column)
                    values << query.Value(column).toString();
                rows << values.join(QLatin1Char('|'));
            }
        } catch (const TDatabase_Error& error) {
            Last_Error = error.Details;
            throw std::runtime_error(error.Details.toStdString());
        }
        return rows;
    }

private:
    sqlite3* Handle = nullptr;
    QString Last_Error;
};

// Rows of a statement on a data folder's database, as TPlain_Sql::Rows gives them.
// Throws when the file cannot be opened or the statement fails.
inline QStringList Plain_Sql_Rows(const QString& folder, const QString& statement)
{
    TPlain_Sql db(folder + QStringLiteral("/data/Bell_Periods.mdb"));
    if (!db.Is_Open())
        throw std::runtime_error(db.Error().toStdString());
    return db.Rows(statement);
}
