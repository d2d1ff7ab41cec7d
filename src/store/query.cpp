#include "query.h"

#include "database_error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

TQuery::TQuery(QObject* parent) : QObject(parent) {}

void TQuery::Set_SQL(const QString& statement, const QVariantList& parameters)
{
    Statement = statement;
    Parameters = parameters;
}

QSqlRecord TQuery::Run(bool keep_rows)
{
    QSqlDatabase db = QSqlDatabase::database(Connection_Name, false);
    if (!db.isOpen())
        throw TDatabase_Error(QStringLiteral("No open database connection for: ") + Statement);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(Statement))
        throw TDatabase_Error(query.lastError().text() + QStringLiteral("\n") + Statement);
    for (const QVariant& parameter : Parameters)
        query.addBindValue(parameter);
    if (!query.exec())
        throw TDatabase_Error(query.lastError().text() + QStringLiteral("\n") + Statement);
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
            throw TDatabase_Error(query.lastError().text() + QStringLiteral("\n") + Statement);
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
        throw TDatabase_Error(QStringLiteral("Unknown column ") + name);
    return Field(column);
}

QVariant TQuery::Field(int index) const
{
    if (Current < 0 || Current >= Rows.size())
        throw TDatabase_Error(QStringLiteral("No current row"));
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
