#pragma once
// A change that moves sound files together with rows holds the database's write lock
// from its first step: "BEGIN IMMEDIATE" waits for another writer (or fails) before any
// file is touched, and while it is held no other program can be halfway through a
// change of its own. That is also what lets the store tidy up the work files of a
// change that was killed: none of them can belong to a live one.

#include "store/data_module.h"
#include "store/database_error.h"
#include "store/query.h"

#include <memory>

class TWrite_Transaction
{
public:
    // Throws TDatabase_Error when the lock is not had within the connection's busy wait.
    explicit TWrite_Transaction(TForm_DataModule& data_module)
        : Module(data_module), Statement(data_module.New_Query())
    {
        Module.Exec_Query(*Statement, QStringLiteral("BEGIN IMMEDIATE"));
        Open = true;
    }
    ~TWrite_Transaction() { Rollback(); }
    TWrite_Transaction(const TWrite_Transaction&) = delete;
    TWrite_Transaction& operator=(const TWrite_Transaction&) = delete;

    // Throws TDatabase_Error; the transaction then stays open until Rollback().
    void Commit()
    {
        Module.Exec_Query(*Statement, QStringLiteral("COMMIT"));
        Open = false;
    }
    void Rollback() noexcept
    {
        if (!Open)
            return;
        Open = false;
        try {
            Module.Exec_Query(*Statement, QStringLiteral("ROLLBACK"));
        } catch (const TDatabase_Error&) {
            // SQLite already rolled back after the error that brought us here.
        }
    }

private:
    TForm_DataModule& Module;
    std::unique_ptr<TQuery> Statement;
    bool Open = false;
};
