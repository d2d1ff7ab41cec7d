#include "query.h"

#include "database_check.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

sqlite3* Sqlite_Handle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString Database_File(const QSqlDatabase& db)
{
    sqlite3* handle = Sqlite_Handle(db);
    const char* name = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

TDatabase_Error Statement_Error(const QSqlDatabase& db, const QSqlError& error, const QString& statement)
{
    bool numbered = false;
    const int code = error.nativeErrorCode().toInt(&numbered);
    const TDatabase_Failure failure = numbered ? Classify_Sqlite_Code(code) : TDatabase_Failure::Other;
    QString details = QStringLiteral("SQLite %1: %2").arg(error.nativeErrorCode(), error.databaseText());
    if (!error.driverText().isEmpty())
        details += QStringLiteral(" (%1)").arg(error.driverText());
    if (!statement.isEmpty())
        details += QLatin1Char('\n') + statement;
    return TDatabase_Error(Describe_Database_Failure(failure, Database_File(db)), details, failure);
}

TQuery::TQuery(QObject* parent) : QObject(parent) {}

TDatabase_Error TQuery::Failure(TDatabase_Failure failure, const QString& details) const
{
    const QString file = Database_File(QSqlDatabase::database(Connection_Name, false));
    return TDatabase_Error(Describe_Database_Failure(failure, file), details + QLatin1Char('\n') + Statement, failure);
}

void TQuery::Set_SQL(const QString& statement, const QVariantList& parameters)
{
    Statement = statement;
    Parameters = parameters;
}

QSqlRecord TQuery::Run(bool keep_rows)
{
    QSqlDatabase db = QSqlDatabase::database(Connection_Name, false);
    if (!db.isOpen())
        throw Failure(TDatabase_Failure::Not_Connected, QStringLiteral("no open database connection"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(Statement))
        throw Statement_Error(db, query.lastError(), Statement);
    for (const QVariant& parameter : Parameters)
        query.addBindValue(parameter);
    if (!query.exec())
        throw Statement_Error(db, query.lastError(), Statement);
    const QSqlRecord record = query.record();
    // Taken from the statement itself: another program adding rows meanwhile cannot change it.
    Inserted_Id = query.numRowsAffected() > 0 ? query.lastInsertId() : QVariant();
    if (keep_rows) {
        while (query.next()) {
            QVariantList row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i)
                row.append(query.value(i));
            Rows.append(row);
        }
        if (query.lastError().isValid())
            throw Statement_Error(db, query.lastError(), Statement);
    }
    return record;
}

bool TQuery::Open()
{
    Close();
    const QSqlRecord record = Run(true);
    for (int i = 0; i < record.count(); ++i)
        Columns.append(record.fieldName(i));
    Is_Active = true;
    Current = Rows.isEmpty() ? -1 : 0;
    Past_End = false;
    emit Rows_Reset();
    return !Rows.isEmpty();
}

void TQuery::Exec()
{
    Close();
    Run(false);
}

bool TQuery::Reopen()
{
    return Open();
}

void TQuery::Close()
{
    const bool had_rows = Is_Active;
    Rows.clear();
    Columns.clear();
    Current = -1;
    Past_End = false;
    Is_Active = false;
    if (had_rows)
        emit Rows_Reset();
}

void TQuery::Set_Current(int row)
{
    Past_End = false;
    if (row == Current)
        return;
    Current = row;
    emit Current_Changed(row);
}

void TQuery::First()
{
    Set_Current(Rows.isEmpty() ? -1 : 0);
}

void TQuery::Last()
{
    Set_Current(Rows.isEmpty() ? -1 : int(Rows.size()) - 1);
}

void TQuery::Next()
{
    if (Current + 1 < Rows.size())
        Set_Current(Current + 1);
    else
        Past_End = true;
}

void TQuery::Prior()
{
    if (Current > 0)
        Set_Current(Current - 1);
}

void TQuery::Move_To(int row)
{
    if (row >= 0 && row < Rows.size())
        Set_Current(row);
}

bool TQuery::Locate(const QString& field, const QVariant& value)
{
    const int column = Field_Index(field);
    if (column < 0)
        return false;
    for (int row = 0; row < Rows.size(); ++row) {
        if (Rows[row][column] == value) {
            Set_Current(row);
            return true;
        }
    }
    return false;
}

int TQuery::Field_Index(const QString& name) const
{
    for (int i = 0; i < Columns.size(); ++i) {
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TQuery::Field(const QString& name) const
{
    const int column = Field_Index(name);
    if (column < 0)
        throw Failure(TDatabase_Failure::Other, QStringLiteral("no column named ") + name);
    return Field(column);
}

QVariant TQuery::Field(int index) const
{
    if (Current < 0 || Current >= Rows.size())
        throw Failure(TDatabase_Failure::Other, QStringLiteral("no current row"));
    return Rows[Current].value(index);
}

QVariant TQuery::Value(int row, int column) const
{
    if (row < 0 || row >= Rows.size())
        return {};
    return Rows[row].value(column);
}

void TQuery::Remove_Current()
{
    if (Current < 0 || Current >= Rows.size())
        return;
    Rows.removeAt(Current);
    if (Current >= Rows.size())
        Current = int(Rows.size()) - 1;
    emit Rows_Reset();
}

void TQuery::Insert_Row(int row, const QVariantList& values)
{
    if (!Is_Active || row < 0 || row > Rows.size())
        return;
    Rows.insert(row, values);
    if (Current >= row)
        ++Current;
    else if (Current < 0)
        Current = 0;
    emit Rows_Reset();
}

void TQuery::Remove_Row(int row)
{
    if (row < 0 || row >= Rows.size())
        return;
    Rows.removeAt(row);
    if (Current > row || Current >= Rows.size())
        --Current;
    emit Rows_Reset();
}
