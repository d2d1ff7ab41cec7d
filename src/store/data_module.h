#pragma once
// The data module: the one connection to the current data folder's database, the two
// shared query objects and the small routines through which every statement runs.

#include "store/database_check.h"
#include "store/list_entry.h"
#include "store/query.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector>

struct sqlite3;

class TForm_DataModule : public QObject
{
    Q_OBJECT
public:
    explicit TForm_DataModule(QObject* parent = nullptr);
    ~TForm_DataModule() override;

    // How long a statement waits for another program's lock on the database before it
    // fails as "in use". Tests shorten it; a lock held longer than this is reported.
    static constexpr int Default_Busy_Wait_Ms = 5000;
    // Applies at once to an open connection and to every later one.
    void Set_Busy_Wait_Ms(int milliseconds);
    int Busy_Wait_Ms() const { return Busy_Wait; }

    // The alarm list's data set; the list filter replaces its statement.
    TQuery Query_Time;
    // Shared scratch query of every one-off read and write.
    TQuery Query_Temp;

    // The statement Query_Time holds from a connection until the list is first refreshed:
    // the columns of tbl_time and no row, so that connecting reads none of the alarms.
    static QString Empty_List_Statement() { return QStringLiteral("select * from tbl_time where 0"); }

    // (Re)connects to the current data folder's database and opens Query_Time empty (the
    // list refresh, TRemarks::Filter_Lessons, fills it).
    // Throws TDatabase_Error with a message for the operator, in the current language,
    // that names the file and what was found there; no connection is left open then.
    // A Reading_Only connection refuses every change (SQLite's query_only), so a command
    // that was checked only for reading cannot write through it.
    void Connect_Database(TConnect_Purpose purpose = TConnect_Purpose::Changes);
    // Connects to the database file at `database_path` (tests and tools).
    void Connect_Database_File(const QString& database_path, TConnect_Purpose purpose = TConnect_Purpose::Changes);
    void Close_Database();
    bool Is_Connected() const;
    // What the open connection was checked for, and the file it is on: repairs that
    // write, or that touch the data folder's files, run only on a connection for changes
    // to the current data folder's own database.
    TConnect_Purpose Connected_Purpose() const { return Purpose; }
    QString Connected_File() const { return Connected_Path; }
    // The open connection (SQLite's own, opened with sqlite3_open_v2); null when none is.
    // Run statements on it through TSqlite_Statement or TQuery.
    sqlite3* Connection() const { return Handle; }
    // Counts the connections this module opened: a statement kept from an earlier one
    // is not used on a later one that happens to get the same address.
    quint64 Connection_Number() const { return Opened; }
    // A query object of its own on the connection, for a routine that writes while it
    // walks Query_Temp. The caller owns it.
    TQuery* New_Query() const;

    bool Open_Query(TQuery& query, const QString& statement, const QVariantList& parameters = {});
    bool Open_Temp_Query(const QString& statement, const QVariantList& parameters = {});
    // First column of the first row as text; empty text when there is no row or it is null.
    QString Get_Query_Value(const QString& statement, const QVariantList& parameters = {});
    void Exec_Temp_Query(const QString& statement, const QVariantList& parameters = {});
    // Runs an insert on the scratch query and gives the new row's id, from the insert itself.
    int Insert_Temp_Query(const QString& statement, const QVariantList& parameters = {});
    void Exec_Query(TQuery& query, const QString& statement, const QVariantList& parameters = {});
    // Rows of column 0 (text) and column 1 (id), for the window to fill its box with.
    QVector<TList_Entry> Fill_List_From_Query(const QString& statement, const QVariantList& parameters = {});

    void Begin_Transaction();
    void Commit();
    void Rollback();

private:
    // Opens the file for reading and writing, never creating it. Throws TDatabase_Error.
    void Open_File(const QString& database_path);

    sqlite3* Handle = nullptr;
    quint64 Opened = 0;
    int Busy_Wait = Default_Busy_Wait_Ms;
    TConnect_Purpose Purpose = TConnect_Purpose::Reading_Only;
    QString Connected_Path;
};

// Runs a multi-statement change as one: rolled back unless Commit() was reached.
class TTransaction
{
public:
    explicit TTransaction(TForm_DataModule& data_module) : Module(data_module) { Module.Begin_Transaction(); }
    ~TTransaction()
    {
        if (!Done)
            Module.Rollback();
    }
    void Commit()
    {
        Module.Commit();
        Done = true;
    }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

private:
    TForm_DataModule& Module;
    bool Done = false;
};
