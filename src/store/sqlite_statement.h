#pragma once
// The one way this program runs a statement on its database: a statement prepared once
// on the SQLite C API, its parameters bound, stepped row by row and its values read
// where the engine keeps them. Everything goes through here: the store's reads of many
// rows (the schedule image, the counts), the list's data set (TQuery keeps its rows on
// top of this), the scratch queries, the transactions and the connection's own checks.
// A failure at any step becomes a TDatabase_Error through Engine_Error (database_check.h):
// the operator's sentence for the kind of failure the engine's extended code gives, and
// the engine's code, text and the statement as details.
//
// Why the C API and not Qt Sql: the store needs what Qt Sql hides or copies. The list
// reads some 70 columns of every alarm and keeps them without a QVariant per cell; the
// compile steps through every alarm of a folder; the checks at connecting need the
// engine's extended codes and its read-only state; the time functions the statements
// use are registered on the engine itself. With Qt Sql beside it there were two ways to
// run a statement and two ways to report its failure; now there is this one, and the
// connection is opened with sqlite3_open_v2 (see TForm_DataModule).

#include "store/database_error.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <sqlite3.h>

#include <string_view>

class TForm_DataModule;

class TSqlite_Statement
{
public:
    // Prepares `statement` on an open connection. Throws TDatabase_Error.
    TSqlite_Statement(sqlite3* connection, const QString& statement);
    // Prepares `statement` on the data module's connection; Not_Connected when it has
    // none. Throws TDatabase_Error.
    TSqlite_Statement(const TForm_DataModule& data_module, const QString& statement);
    ~TSqlite_Statement();
    TSqlite_Statement(const TSqlite_Statement&) = delete;
    TSqlite_Statement& operator=(const TSqlite_Statement&) = delete;

    // Prepares and runs a statement whose rows, if any, nobody reads (a transaction's
    // BEGIN, a PRAGMA that sets something). Throws TDatabase_Error.
    static void Execute(sqlite3* connection, const QString& statement);

    // Binds `parameters` to the "?" placeholders in order, each as its type of value
    // (null as NULL, whole numbers, reals, bytes as a blob, anything else as its text).
    // Throws TDatabase_Error when their number is not the statement's.
    void Bind(const QVariantList& parameters);
    // Moves to the next row; false at the end. Throws TDatabase_Error.
    bool Step();
    // Back to before the first row, so that the statement holds no read transaction
    // between runs; the bound values stay.
    void Reset();

    const QString& Text() const { return Statement_Text; }
    sqlite3* Connection() const { return Handle; }
    // The id of the row this statement's run inserted; 0 when it inserted none.
    qint64 Inserted_Row_Id() const;

    // Column count and names, known from the prepare on.
    int Column_Count() const { return sqlite3_column_count(Statement); }
    // A column's name as the statement gives it, without the quotes of a quoted name.
    QString Column_Name(int column) const;
    // Index of a column by name, compared without regard to case; -1 when absent.
    int Column_Index(const QString& name) const;

    // Values of the current row. A column the statement lacks reads as NULL.
    // The SQLite type of a value (SQLITE_INTEGER ...).
    int Type(int column) const
    {
        return Has(column) ? sqlite3_column_type(Statement, column) : SQLITE_NULL;
    }
    // NULL reads as 0 here, as the engine reads it.
    qint64 Int64(int column) const { return Has(column) ? sqlite3_column_int64(Statement, column) : 0; }
    double Double(int column) const { return Has(column) ? sqlite3_column_double(Statement, column) : 0; }
    // A value read as a QVariant of it reads with toInt() (a whole number's low 32 bits).
    int Int(int column) const;
    // A text value's UTF-8 bytes, or a blob's bytes; empty for others.
    std::string_view Bytes(int column) const;
    // A value as text, in UTF-8 or in UTF-16, as the engine converts it (a number as its
    // digits, NULL as empty): for a reader that knows the value is text.
    std::string_view Text_Utf8(int column) const
    {
        if (!Has(column))
            return {};
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, column));
        return text ? std::string_view(text, std::size_t(sqlite3_column_bytes(Statement, column))) : std::string_view();
    }
    std::u16string_view Text_Utf16(int column) const;
    // A value as a QVariant: qlonglong, double, QString, QByteArray, or invalid for NULL.
    QVariant Value(int column) const;

private:
    bool Has(int column) const { return column >= 0 && column < Row_Columns; }
    // Throws Engine_Error for `code` unless it is SQLITE_OK.
    void Check(int code) const;
    void Prepare();

    sqlite3* Handle = nullptr;
    sqlite3_stmt* Statement = nullptr;
    QString Statement_Text;
    // Columns of the current row: 0 before the first row and after the last.
    int Row_Columns = 0;
};
