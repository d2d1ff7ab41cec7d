#include "sqlite_statement.h"

#include "data_module.h"
#include "database_check.h"
#include "query.h"

#include <QSqlDatabase>

#include <sqlite3.h>

TSqlite_Statement::TSqlite_Statement(const TForm_DataModule& data_module, const QString& statement)
    : Handle(Sqlite_Handle(QSqlDatabase::database(data_module.Connection_Name(), false))), Text(statement)
{
    if (Handle == nullptr)
        throw TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Not_Connected, QString()),
                              QStringLiteral("no open database connection\n") + Text, TDatabase_Failure::Not_Connected);
    const QByteArray utf8 = statement.toUtf8();
    const int code = sqlite3_prepare_v2(Handle, utf8.constData(), int(utf8.size()), &Statement, nullptr);
    if (code != SQLITE_OK)
        throw Failure(code);
}

TSqlite_Statement::~TSqlite_Statement()
{
    sqlite3_finalize(Statement);
}

TDatabase_Error TSqlite_Statement::Failure(int code) const
{
    const int extended = sqlite3_extended_errcode(Handle);
    const TDatabase_Failure failure = Classify_Sqlite_Code(extended != 0 ? extended : code);
    const char* file = sqlite3_db_filename(Handle, "main");
    return TDatabase_Error(Describe_Database_Failure(failure, file ? QString::fromUtf8(file) : QString()),
                           QStringLiteral("SQLite %1: %2\n%3").arg(code).arg(QString::fromUtf8(sqlite3_errmsg(Handle)), Text),
                           failure);
}

bool TSqlite_Statement::Step()
{
    const int code = sqlite3_step(Statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    throw Failure(code);
}

int TSqlite_Statement::Column_Count() const
{
    return sqlite3_column_count(Statement);
}

int TSqlite_Statement::Column_Index(const QString& name) const
{
    for (int i = 0; i < Column_Count(); ++i) {
        if (QString::fromUtf8(sqlite3_column_name(Statement, i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TSqlite_Statement::Type(int column) const
{
    // A column the statement lacks reads as NULL, as TQuery's Field does.
    if (column < 0 || column >= Column_Count())
        return SQLITE_NULL;
    return sqlite3_column_type(Statement, column);
}

qint64 TSqlite_Statement::Int64(int column) const
{
    return Type(column) == SQLITE_NULL ? 0 : sqlite3_column_int64(Statement, column);
}

double TSqlite_Statement::Double(int column) const
{
    return Type(column) == SQLITE_NULL ? 0 : sqlite3_column_double(Statement, column);
}

std::string_view TSqlite_Statement::Bytes(int column) const
{
    const int type = Type(column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return {};
    const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(Statement, column))
                                           : sqlite3_column_blob(Statement, column);
    const int size = sqlite3_column_bytes(Statement, column);
    return data ? std::string_view(static_cast<const char*>(data), std::size_t(size)) : std::string_view();
}

int TSqlite_Statement::Int(int column) const
{
    switch (Type(column)) {
    case SQLITE_INTEGER:
        // As QVariant's toInt() of a qlonglong: its low 32 bits.
        return static_cast<int>(sqlite3_column_int64(Statement, column));
    case SQLITE_NULL:
        return 0;
    default:
        return Value(column).toInt();
    }
}

QVariant TSqlite_Statement::Value(int column) const
{
    switch (Type(column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(Int64(column)));
    case SQLITE_FLOAT:
        return QVariant(Double(column));
    case SQLITE_TEXT: {
        const std::string_view text = Bytes(column);
        return QVariant(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case SQLITE_BLOB: {
        const std::string_view bytes = Bytes(column);
        return QVariant(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
    default:
        return QVariant();
    }
}
