#include "data_module.h"

#include "database_check.h"
#include "database_error.h"
#include "jet_functions.h"
#include "schema.h"
#include "../core/program_values.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

namespace {
QAtomicInt Next_Connection_Number;

[[noreturn]] void Refuse(const TDatabase_Check& check, const QString& path)
{
    throw TDatabase_Error(Describe_Database_Problem(check, path), check.Engine_Text, Failure_Of(check.Problem));
}
}  // namespace

TForm_DataModule::TForm_DataModule(QObject* parent)
    : QObject(parent), Name(QStringLiteral("jaras_%1").arg(Next_Connection_Number.fetchAndAddRelaxed(1)))
{
    Query_Time.Set_Connection_Name(Name);
    Query_Temp.Set_Connection_Name(Name);
    Query_Time.Set_SQL(Empty_List_Statement());
}

TForm_DataModule::~TForm_DataModule()
{
    Close_Database();
    QSqlDatabase::removeDatabase(Name);
}

void TForm_DataModule::Connect_Database(TConnect_Purpose purpose)
{
    Connect_Database_File(Database_File_Path(Data_Folder_Path), purpose);
}

void TForm_DataModule::Connect_Database_File(const QString& database_path, TConnect_Purpose purpose)
{
    Close_Database();
    const TDatabase_Check header = Check_Database_Header(database_path);
    if (header.Problem != TDatabase_Problem::None)
        Refuse(header, database_path);

    QSqlDatabase db = QSqlDatabase::contains(Name) ? QSqlDatabase::database(Name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
    // Read-write from the start: SQLite rolls back a journal left by a killed writer only
    // on a connection that may write. "mode=rw" never creates a file that vanished since
    // the check above. SQLite keeps no password; the installation's password setting has
    // nothing to unlock here, so none is passed (see installation.h).
    db.setDatabaseName(QString::fromUtf8(QUrl::fromLocalFile(database_path).toEncoded()) + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(Busy_Wait));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        const TDatabase_Failure failure = Classify_Sqlite_Code(error.nativeErrorCode().toInt());
        const TDatabase_Problem problem = failure == TDatabase_Failure::In_Use ? TDatabase_Problem::In_Use
                                        : failure == TDatabase_Failure::Disk_Error ? TDatabase_Problem::Disk_Error
                                                                                    : TDatabase_Problem::Cannot_Open;
        Refuse({problem, {}, QStringLiteral("SQLite %1: %2").arg(error.nativeErrorCode(), error.text())}, database_path);
    }
    try {
        const TDatabase_Check opened = Check_Open_Database(Sqlite_Handle(db), purpose);
        if (opened.Problem != TDatabase_Problem::None)
            Refuse(opened, database_path);
        Register_Jet_Functions(db);
        if (purpose == TConnect_Purpose::Changes)
            Reserve_Setting_Ids(*this);
        else if (sqlite3_exec(Sqlite_Handle(db), "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            Refuse({TDatabase_Problem::Cannot_Open, {}, QStringLiteral("PRAGMA query_only: ")
                                                           + QString::fromUtf8(sqlite3_errmsg(Sqlite_Handle(db)))},
                   database_path);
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

void TForm_DataModule::Set_Busy_Wait_Ms(int milliseconds)
{
    Busy_Wait = milliseconds;
    if (sqlite3* handle = QSqlDatabase::contains(Name) ? Sqlite_Handle(QSqlDatabase::database(Name, false)) : nullptr)
        sqlite3_busy_timeout(handle, milliseconds);
}

void TForm_DataModule::Close_Database()
{
    Purpose = TConnect_Purpose::Reading_Only;
    Connected_Path.clear();
    Query_Time.Close();
    Query_Temp.Close();
    Query_Time.Release_Statement();
    Query_Temp.Release_Statement();
    if (QSqlDatabase::contains(Name)) {
        QSqlDatabase db = QSqlDatabase::database(Name, false);
        db.close();
    }
}

bool TForm_DataModule::Is_Connected() const
{
    return QSqlDatabase::contains(Name) && QSqlDatabase::database(Name, false).isOpen();
}

TQuery* TForm_DataModule::New_Query() const
{
    auto* query = new TQuery;
    query->Set_Connection_Name(Name);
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
        throw TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Other,
                                                        Database_File(QSqlDatabase::database(Name, false))),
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
    QSqlDatabase db = QSqlDatabase::database(Name, false);
    if (!db.transaction())
        throw Statement_Error(db, db.lastError(), QStringLiteral("BEGIN"));
}

void TForm_DataModule::Commit()
{
    QSqlDatabase db = QSqlDatabase::database(Name, false);
    if (!db.commit())
        throw Statement_Error(db, db.lastError(), QStringLiteral("COMMIT"));
}

void TForm_DataModule::Rollback()
{
    QSqlDatabase db = QSqlDatabase::database(Name, false);
    db.rollback();
}
