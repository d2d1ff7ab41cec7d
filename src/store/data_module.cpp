#include "data_module.h"

#include "database_check.h"
#include "database_error.h"
#include "jet_functions.h"
#include "schema.h"
#include "../core/program_values.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
QAtomicInt Next_Connection_Number;
}

TForm_DataModule::TForm_DataModule(QObject* parent)
    : QObject(parent), Name(QStringLiteral("jaras_%1").arg(Next_Connection_Number.fetchAndAddRelaxed(1)))
{
    Query_Time.Set_Connection_Name(Name);
    Query_Temp.Set_Connection_Name(Name);
    Query_Time.Set_SQL(QStringLiteral("select * from tbl_time"));
}

TForm_DataModule::~TForm_DataModule()
{
    Close_Database();
    QSqlDatabase::removeDatabase(Name);
}

void TForm_DataModule::Connect_Database()
{
    Connect_Database_File(Database_File_Path(Data_Folder_Path));
}

void TForm_DataModule::Connect_Database_File(const QString& database_path)
{
    Close_Database();
    const TDatabase_Check check = Check_Database_File(database_path);
    if (check.Problem != TDatabase_Problem::None)
        throw TDatabase_Error(Describe_Database_Problem(check, database_path));

    QSqlDatabase db = QSqlDatabase::contains(Name) ? QSqlDatabase::database(Name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
    db.setDatabaseName(database_path);
    // SQLite keeps no password; the installation's password setting has nothing to
    // unlock here, so none is passed (see installation.h).
    if (!db.open())
        throw TDatabase_Error(Describe_Database_Problem({TDatabase_Problem::Damaged, db.lastError().text()},
                                                        database_path));
    Register_Jet_Functions(db);
    Reserve_Setting_Ids(*this);
    Query_Time.Open();
}

void TForm_DataModule::Close_Database()
{
    Query_Time.Close();
    Query_Temp.Close();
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
        throw TDatabase_Error(QStringLiteral("The insert stored no row:\n") + statement);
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
        throw TDatabase_Error(db.lastError().text());
}

void TForm_DataModule::Commit()
{
    QSqlDatabase db = QSqlDatabase::database(Name, false);
    if (!db.commit())
        throw TDatabase_Error(db.lastError().text());
}

void TForm_DataModule::Rollback()
{
    QSqlDatabase db = QSqlDatabase::database(Name, false);
    db.rollback();
}
