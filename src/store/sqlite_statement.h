#pragma once
// A statement stepped straight on the SQLite C API, for the store's reads of many rows
// (the schedule image, the counts): the values are read where they are, without the
// per-row copies of TQuery. Errors become TDatabase_Error as TQuery's do.

#include "database_error.h"

#include <QString>
#include <QVariant>

#include <string_view>

class TForm_DataModule;
struct sqlite3;
struct sqlite3_stmt;

class TSqlite_Statement
{
public:
    // Prepares `statement` on the data module's connection. Throws TDatabase_Error.
    TSqlite_Statement(const TForm_DataModule& data_module, const QString& statement);
    ~TSqlite_Statement();
    TSqlite_Statement(const TSqlite_Statement&) = delete;
    TSqlite_Statement& operator=(const TSqlite_Statement&) = delete;

    // Moves to the next row; false at the end. Throws TDatabase_Error.
    bool Step();

    int Column_Count() const;
    // Index of a column by name, compared without regard to case; -1 when absent.
    int Column_Index(const QString& name) const;
    // The SQLite type of a value of the current row (SQLITE_INTEGER ...).
    int Type(int column) const;
    // A value read as TQuery's QVariant of it reads with toInt().
    int Int(int column) const;
    // A value as TQuery's Field() gives it (the Qt SQLite driver's types).
    QVariant Value(int column) const;
    // A text or blob value's bytes; empty for others.
    std::string_view Bytes(int column) const;
    qint64 Int64(int column) const;
    double Double(int column) const;

private:
    TDatabase_Error Failure(int code) const;

    sqlite3* Handle = nullptr;
    sqlite3_stmt* Statement = nullptr;
    QString Text;
};
