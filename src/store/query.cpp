#include "query.h"

#include "database_check.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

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

TQuery::~TQuery()
{
    Release_Statement();
}

void TQuery::Release_Statement()
{
    sqlite3_finalize(Kept_Statement);
    Kept_Statement = nullptr;
    Kept_On = nullptr;
    Kept_Text.clear();
}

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

namespace {

// A statement's error as the Qt SQLite driver reports it: the engine's extended code
// and text, and the driver's sentence for the step that failed.
QSqlError Engine_Error(sqlite3* handle, int code, const char* driver_text)
{
    const int extended = sqlite3_extended_errcode(handle);
    return QSqlError(QString::fromLatin1(driver_text),
                     QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(handle))),
                     QSqlError::StatementError, QString::number(extended != 0 ? extended : code));
}

// Binds one parameter as the Qt SQLite driver binds a QVariant of its type.
int Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    default: {
        // Text (and whatever else, as its text): dates and times do not occur here.
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size()) * int(sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// One value of the current row as the Qt SQLite driver gives it.
QVariant Column_Value(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
        return QVariant(QString(text, sqlite3_column_bytes16(statement, column) / int(sizeof(QChar))));
    }
    }
}

// Puts a kept statement back to its start whichever way a run ends, so that it holds no
// read transaction between runs.
struct TStatement_Reset
{
    sqlite3_stmt* Handle = nullptr;
    ~TStatement_Reset() { sqlite3_reset(Handle); }
};

bool Is_Ascii(const unsigned char* bytes, int length)
{
    unsigned char any = 0;
    for (int i = 0; i < length; ++i)
        any |= bytes[i];
    return any < 0x80;
}

}  // namespace

sqlite3_stmt* TQuery::Prepared(const QSqlDatabase& db, sqlite3* handle)
{
    if (Kept_Statement != nullptr && Kept_On == handle && Kept_Text == Statement)
        return Kept_Statement;
    Release_Statement();
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare16_v2(handle, Statement.utf16(), int(Statement.size()) * int(sizeof(QChar)),
                                          &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw Statement_Error(db, Engine_Error(handle, code, "Unable to execute statement"), Statement);
    }
    if (statement == nullptr)
        throw Statement_Error(db, QSqlError(QStringLiteral("Unable to execute statement"), QString(),
                                            QSqlError::StatementError),
                              Statement);
    Kept_Statement = statement;
    Kept_On = handle;
    Kept_Text = Statement;
    return statement;
}

void TQuery::Keep_Text(sqlite3_stmt* statement, int column, TCell& cell)
{
    // Most of the list's texts are ASCII (times, marks, numbers): widened here straight
    // from the engine's UTF-8, they need no UTF-16 copy made by the engine for each cell.
    const auto* bytes = sqlite3_column_text(statement, column);
    const int length = sqlite3_column_bytes(statement, column);
    cell.Kind = TCell::Text_Span;
    const qsizetype offset = Text.size();
    if (Is_Ascii(bytes, length)) {
        cell.Span = {qint32(offset), qint32(length)};
        if (length == 0)
            return;
        Text.resize(offset + length);
        QChar* out = Text.data() + offset;
        for (int i = 0; i < length; ++i)
            out[i] = QChar(char16_t(bytes[i]));
        return;
    }
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
    const int units = sqlite3_column_bytes16(statement, column) / int(sizeof(QChar));
    cell.Span = {qint32(offset), qint32(units)};
    Text.append(text, units);
}

// Straight on the engine, as the Qt SQLite driver runs it (the same types of values,
// the same errors), without copying every value through the driver's row cache.
QStringList TQuery::Run(bool keep_rows)
{
    QSqlDatabase db = QSqlDatabase::database(Connection_Name, false);
    sqlite3* handle = Sqlite_Handle(db);
    if (handle == nullptr)
        throw Failure(TDatabase_Failure::Not_Connected, QStringLiteral("no open database connection"));
    const TStatement_Reset statement{Prepared(db, handle)};
    int code = SQLITE_OK;
    if (sqlite3_bind_parameter_count(statement.Handle) != Parameters.size())
        throw Statement_Error(db, QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                            QSqlError::StatementError),
                              Statement);
    for (int i = 0; i < Parameters.size(); ++i) {
        code = Bind(statement.Handle, i + 1, Parameters[i]);
        if (code != SQLITE_OK)
            throw Statement_Error(db, Engine_Error(handle, code, "Unable to bind parameters"), Statement);
    }
    const int column_count = sqlite3_column_count(statement.Handle);
    QStringList names;
    names.reserve(column_count);
    for (int i = 0; i < column_count; ++i)
        names << QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(statement.Handle, i)))
                     .remove(QLatin1Char('"'));
    code = sqlite3_step(statement.Handle);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        throw Statement_Error(db, Engine_Error(handle, code, "Unable to fetch row"), Statement);
    // Taken from the statement itself: another program adding rows meanwhile cannot change it.
    const qint64 inserted = sqlite3_last_insert_rowid(handle);
    Inserted_Id = sqlite3_changes(handle) > 0 && inserted != 0 ? QVariant(inserted) : QVariant();
    if (keep_rows) {
        Text.reserve(Text_Size_Hint);
        while (code == SQLITE_ROW) {
            TRow row(column_count);
            for (int i = 0; i < column_count; ++i) {
                TCell& cell = row[i];
                switch (sqlite3_column_type(statement.Handle, i)) {
                case SQLITE_INTEGER:
                    cell.Kind = TCell::Integer;
                    cell.Integer_Value = sqlite3_column_int64(statement.Handle, i);
                    break;
                case SQLITE_FLOAT:
                    cell.Kind = TCell::Real;
                    cell.Real_Value = sqlite3_column_double(statement.Handle, i);
                    break;
                case SQLITE_TEXT:
                    Keep_Text(statement.Handle, i, cell);
                    break;
                case SQLITE_BLOB:
                    cell = Cell_Of(Column_Value(statement.Handle, i));
                    break;
                default:
                    cell.Kind = TCell::Null;
                    break;
                }
            }
            Rows.append(std::move(row));
            code = sqlite3_step(statement.Handle);
        }
        if (code != SQLITE_DONE)
            throw Statement_Error(db, Engine_Error(handle, code, "Unable to fetch row"), Statement);
        Text_Size_Hint = Text.size();
    }
    return names;
}

bool TQuery::Open()
{
    Close();
    Columns = Run(true);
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
    Text.clear();
    Others.clear();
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
        if (column < Rows[row].size() && Value_Of(Rows[row][column]) == value) {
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
    return index >= 0 && index < Rows[Current].size() ? Value_Of(Rows[Current][index]) : QVariant();
}

QVariant TQuery::Value(int row, int column) const
{
    if (row < 0 || row >= Rows.size())
        return {};
    return column >= 0 && column < Rows[row].size() ? Value_Of(Rows[row][column]) : QVariant();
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
    TRow cells;
    cells.reserve(values.size());
    for (const QVariant& value : values)
        cells.append(Cell_Of(value));
    Rows.insert(row, std::move(cells));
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

QVariant TQuery::Value_Of(const TCell& cell) const
{
    switch (cell.Kind) {
    case TCell::Integer:
        return QVariant(qlonglong(cell.Integer_Value));
    case TCell::Real:
        return QVariant(cell.Real_Value);
    case TCell::Text_Span:
        // Empty text is not a null string, as the engine's empty text is not NULL.
        return QVariant(cell.Span.Length == 0 ? QString(QLatin1String(""))
                                              : QString(Text.constData() + cell.Span.Offset, cell.Span.Length));
    case TCell::Other:
        return Others.value(cell.Other_Index);
    default:
        // The engine's NULL, as the Qt SQLite driver gives it.
        return QVariant(QMetaType::fromType<QString>());
    }
}

TQuery::TCell TQuery::Cell_Of(const QVariant& value)
{
    TCell cell;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        cell.Kind = TCell::Integer;
        cell.Integer_Value = value.toLongLong();
        return cell;
    case QMetaType::Double:
        cell.Kind = TCell::Real;
        cell.Real_Value = value.toDouble();
        return cell;
    case QMetaType::QString:
        if (value.isNull()) {
            cell.Kind = TCell::Null;
        } else {
            const QString text = value.toString();
            cell.Kind = TCell::Text_Span;
            cell.Span = {qint32(Text.size()), qint32(text.size())};
            Text.append(text);
        }
        return cell;
    default:
        cell.Kind = TCell::Other;
        cell.Other_Index = Others.size();
        Others.append(value);
        return cell;
    }
}

QVariantList TQuery::Values_Of(const TRow& row) const
{
    QVariantList values;
    values.reserve(row.size());
    for (const TCell& cell : row)
        values.append(Value_Of(cell));
    return values;
}
