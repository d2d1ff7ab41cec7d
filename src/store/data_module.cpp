#include "store/data_module.h"

#include "store/database_check.h"
#include "store/database_error.h"
#include "store/jet_functions.h"
#include "store/schema.h"
#include "store/sqlite_statement.h"
#include "core/program_values.h"

#include <QFile>

#include <sqlite3.h>

namespace {
[[noreturn]] void Refuse(const TDatabase_Check& check, const QString& path)
{
    throw TDatabase_Error(Describe_Database_Problem(check, path), check.Engine_Text, Failure_Of(check.Problem));
}
}  // namespace

TForm_DataModule::TForm_DataModule(QObject* parent) : QObject(parent)
{
    Query_Time.Set_Data_Module(this);
    Query_Temp.Set_Data_Module(this);
    Query_Time.Set_SQL(Empty_List_Statement());
}

TForm_DataModule::~TForm_DataModule()
{
    Close_Database();
}

void TForm_DataModule::Connect_Database(TConnect_Purpose purpose)
{
    Connect_Database_File(Database_File_Path(Data_Folder_Path), purpose);
}

void TForm_DataModule::Connect_Database_File(const QString& database_path, TConnect_Purpose purpose)
{
    Close_Database();
    const TDatabase_Check header = Check_Database_Header(database_path);
    if (header.Problem != TDatabase_Failure::None)
        Refuse(header, database_path);

    Open_File(database_path);
    try {
        const TDatabase_Check opened = Check_Open_Database(Handle, purpose);
        if (opened.Problem != TDatabase_Failure::None)
            Refuse(opened, database_path);
        Register_Jet_Functions(Handle);
        if (purpose == TConnect_Purpose::Changes) {
            Reserve_Setting_Ids(*this);
        } else {
            try {
                TSqlite_Statement::Execute(Handle, QStringLiteral("PRAGMA query_only = 1"));
            } catch (const TDatabase_Error& error) {
                Refuse({TDatabase_Failure::Cannot_Open, {}, error.Details}, database_path);
            }
        }
        // No alarm is read here: the list refresh opens the list's own statement.
        Query_Time.Set_SQL(Empty_List_Statement());
        Query_Time.Open();
        Purpose = purpose;
        Connected_Path = database_path;
    } catch (...) {
        // No store may work on a connection that failed its checks.
        Close_Database();
        throw;
    }
}

void TForm_DataModule::Open_File(const QString& database_path)
{
    // Read-write from the start: SQLite rolls back a journal left by a killed writer only
    // on a connection that may write (a read-only file still opens, for reading). Without
    // SQLITE_OPEN_CREATE no file is made in place of one that vanished since the header
    // check. SQLite keeps no password; the installation's password setting has nothing to
    // unlock here, so none is passed (see installation.h). One thread uses a connection
    // at a time, so the engine needs no lock of its own around each call.
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(database_path).constData(), &handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const TDatabase_Error error = Engine_Error(handle, code, {});
        sqlite3_close(handle);
        const TDatabase_Failure found = error.Failure == TDatabase_Failure::In_Use || error.Failure == TDatabase_Failure::Disk_Error
                                          ? error.Failure
                                          : TDatabase_Failure::Cannot_Open;
        Refuse({found, {}, error.Details}, database_path);
    }
    // The checks and the operator's messages tell a lock from damage by these codes.
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, Busy_Wait);
    Handle = handle;
    ++Opened;
}

void TForm_DataModule::Set_Busy_Wait_Ms(int milliseconds)
{
    Busy_Wait = milliseconds;
    if (Handle != nullptr)
        sqlite3_busy_timeout(Handle, milliseconds);
}

void TForm_DataModule::Close_Database()
{
    Purpose = TConnect_Purpose::Reading_Only;
    Connected_Path.clear();
    Query_Time.Close();
    Query_Temp.Close();
    Query_Time.Release_Statement();
    Query_Temp.Release_Statement();
    // A statement that another query object still keeps holds the connection open until
    // it is finalized (sqlite3_close_v2); that query prepares anew on the next connection.
    sqlite3_close_v2(Handle);
    Handle = nullptr;
}

bool TForm_DataModule::Is_Connected() const
{
    return Handle != nullptr;
}

TQuery* TForm_DataModule::New_Query() const
{
    auto* query = new TQuery;
    query->Set_Data_Module(this);
    return query;
}

bool TForm_DataModule::Open_Query(TQuery& query, const QString& statement, const QVariantList& parameters)
{
    query.Close();
    query.Set_SQL(statement, parameters);
    return query.Open();
}

bool TForm_DataModule::Open_Temp_Query(const QString& statement, const QVariantList& parameters)
{
    return Open_Query(Query_Temp, statement, parameters);
}

QString TForm_DataModule::Get_Query_Value(const QString& statement, const QVariantList& parameters)
{
    if (!Open_Temp_Query(statement, parameters))
        return {};
    const QVariant value = Query_Temp.Field(0);
    return value.isNull() ? QString() : value.toString();
}

void TForm_DataModule::Exec_Temp_Query(const QString& statement, const QVariantList& parameters)
{
    Exec_Query(Query_Temp, statement, parameters);
}

int TForm_DataModule::Insert_Temp_Query(const QString& statement, const QVariantList& parameters)
{
    Exec_Query(Query_Temp, statement, parameters);
    const QVariant id = Query_Temp.Last_Insert_Id();
    if (!id.isValid())
        throw TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Other, Database_File_Of(Handle)),
                              QStringLiteral("the insert stored no row\n") + statement);
    return id.toInt();
}

void TForm_DataModule::Exec_Query(TQuery& query, const QString& statement, const QVariantList& parameters)
{
    query.Close();
    query.Set_SQL(statement, parameters);
    query.Exec();
}

QVector<TList_Entry> TForm_DataModule::Fill_List_From_Query(const QString& statement, const QVariantList& parameters)
{
    QVector<TList_Entry> entries;
    Open_Temp_Query(statement, parameters);
    for (Query_Temp.First(); !Query_Temp.Eof(); Query_Temp.Next())
        entries.append({Query_Temp.Field(0).toString(), Query_Temp.Field(1).toInt()});
    return entries;
}

void TForm_DataModule::Begin_Transaction()
{
    TSqlite_Statement::Execute(Handle, QStringLiteral("BEGIN"));
}

void TForm_DataModule::Commit()
{
    TSqlite_Statement::Execute(Handle, QStringLiteral("COMMIT"));
}

void TForm_DataModule::Rollback()
{
    // Called on the way out of a failed change: SQLite may have rolled back already.
    if (Handle == nullptr)
        return;
    try {
        TSqlite_Statement::Execute(Handle, QStringLiteral("ROLLBACK"));
    } catch (const TDatabase_Error&) {
    }
}
