/*
 * Wraps one prepared SQLite statement from its compilation to its release. The constructor
 * prepares it, Bind fills the placeholders, Step moves through the rows, and the readers take
 * values from the current row. Row_Columns ties these together: Step sets it and the readers check
 * it, so a read without a current row gives NULL instead of reaching the engine. To run a
 * statement again with other values, call Reset before Bind, because SQLite refuses to bind while
 * a run is under way.
 */
#include "store/sqlite_statement.h"

#include "store/data_module.h"
#include "store/database_check.h"

TSqlite_Statement::TSqlite_Statement(sqlite3* connection, const QString& statement)
    : Handle(connection), Statement_Text(statement)
{
    Prepare();
}

TSqlite_Statement::TSqlite_Statement(const TForm_DataModule& data_module, const QString& statement)
    : Handle(data_module.Connection()), Statement_Text(statement)
{
    Prepare();
}

TSqlite_Statement::~TSqlite_Statement()
{
    // Views returned by Bytes and the text readers point into the engine's memory and end here at
    // the latest; Step and Reset end them too.
    sqlite3_finalize(Statement);
}

void TSqlite_Statement::Prepare()
{
    // A throw from here leaves the constructor, so the destructor does not run. Nothing leaks,
    // because Statement is still null at each of the throws.
    if (Handle == nullptr)
        throw Not_Connected_Error(Statement_Text);
    // The engine reads UTF-16 as it is: no UTF-8 copy of every statement.
    const int code = sqlite3_prepare16_v2(Handle, Statement_Text.utf16(),
                                          int(Statement_Text.size()) * int(sizeof(QChar)), &Statement, nullptr);
    Check(code);
    // Blank text or a lone comment compiles without an error but yields no statement, so the
    // result code alone does not reveal it.
    if (Statement == nullptr)
        throw TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Other, Database_File_Of(Handle)),
                              QStringLiteral("the statement is empty\n") + Statement_Text);
}

void TSqlite_Statement::Execute(sqlite3* connection, const QString& statement)
{
    TSqlite_Statement run(connection, statement);
    // A statement may do its work across several steps, so rows are passed over until the end is
    // reached.
    while (run.Step()) {
    }
}

void TSqlite_Statement::Check(int code) const
{
    if (code != SQLITE_OK)
        throw Engine_Error(Handle, code, Statement_Text);
}

void TSqlite_Statement::Bind(const QVariantList& parameters)
{
    // SQLite reads an unbound parameter as NULL, so too few values would otherwise run with a
    // wrong meaning and no error.
    if (sqlite3_bind_parameter_count(Statement) != parameters.size())
        throw TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Other, Database_File_Of(Handle)),
                              QStringLiteral("%1 values for %2 parameters\n%3")
                                  .arg(parameters.size())
                                  .arg(sqlite3_bind_parameter_count(Statement))
                                  .arg(Statement_Text));
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant& value = parameters[i];
        const int index = i + 1;
        // This comes before the choice by type: an invalid QVariant would fall to the default case
        // and be bound as empty text, not NULL.
        if (value.isNull()) {
            Check(sqlite3_bind_null(Statement, index));
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes now. The local array is gone by the
            // time Step runs; the text below is copied for the same reason.
            Check(sqlite3_bind_blob(Statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT));
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            Check(sqlite3_bind_int(Statement, index, value.toInt()));
            break;
        case QMetaType::Double:
            Check(sqlite3_bind_double(Statement, index, value.toDouble()));
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            // Unsigned values take the 64-bit path because those above 2147483647 do not fit an
            // int.
            Check(sqlite3_bind_int64(Statement, index, value.toLongLong()));
            break;
        default: {
            // Text (and whatever else, as its text): dates and times do not occur here.
            const QString text = value.toString();
            Check(sqlite3_bind_text16(Statement, index, text.utf16(), int(text.size()) * int(sizeof(QChar)),
                                      SQLITE_TRANSIENT));
            break;
        }
        }
    }
}

bool TSqlite_Statement::Step()
{
    const int code = sqlite3_step(Statement);
    if (code == SQLITE_ROW) {
        // Read per row, not per value: a statement prepared again after a change of the
        // schema may have other columns.
        Row_Columns = sqlite3_column_count(Statement);
        return true;
    }
    // Cleared before the throw as well, so after a failed step the readers see no row.
    Row_Columns = 0;
    if (code == SQLITE_DONE)
        return false;
    throw Engine_Error(Handle, code, Statement_Text);
}

void TSqlite_Statement::Reset()
{
    Row_Columns = 0;
    // The returned code is not checked: it repeats the failure of the last step, which Step has
    // already thrown.
    sqlite3_reset(Statement);
}

qint64 TSqlite_Statement::Inserted_Row_Id() const
{
    // Taken right after the statement ran: another program adding rows meanwhile cannot change it.
    return sqlite3_changes(Handle) > 0 ? sqlite3_last_insert_rowid(Handle) : 0;
}

QString TSqlite_Statement::Column_Name(int column) const
{
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(Statement, column)))
        .remove(QLatin1Char('"'));
}

int TSqlite_Statement::Column_Index(const QString& name) const
{
    // When two columns share a name, as in a join, the first one is found.
    for (int i = 0; i < Column_Count(); ++i) {
        if (QString::fromUtf8(sqlite3_column_name(Statement, i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::string_view TSqlite_Statement::Bytes(int column) const
{
    switch (Type(column)) {
    case SQLITE_TEXT:
        return Text_Utf8(column);
    case SQLITE_BLOB: {
        // A blob of length zero comes back as a null pointer, hence the test before a view is
        // made.
        const void* data = sqlite3_column_blob(Statement, column);
        const int size = sqlite3_column_bytes(Statement, column);
        return data ? std::string_view(static_cast<const char*>(data), std::size_t(size)) : std::string_view();
    }
    default:
        return {};
    }
}

std::u16string_view TSqlite_Statement::Text_Utf16(int column) const
{
    if (!Has(column))
        return {};
    // The text is fetched before its size, since the fetch may convert the value to UTF-16. The
    // size is in bytes: five letters give 10, halved to 5. The conversion can invalidate a UTF-8
    // view of the same column.
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(Statement, column));
    const int size = sqlite3_column_bytes16(Statement, column);
    return text ? std::u16string_view(text, std::size_t(size) / sizeof(char16_t)) : std::u16string_view();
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
        // Text goes through Qt's conversion, not the engine's: "12" gives 12, but "12abc" gives 0
        // where SQLite would read 12.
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
        // The QString copies the bytes, so the value outlives the row; the blob below is copied
        // likewise.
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
