// Connecting to a data folder's database: every kind of unusable file is refused with a
// message that names it, a database written elsewhere with the same schema is accepted,
// and the two settings rows the program keeps (sound delay, clock address) behave.

#include "core/program_values.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/remarks.h"
#include "store/schema.h"
#include "support/fixtures.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A database as another program might write it: the same tables and columns, other
// spelling, no AUTOINCREMENT sequence for settings, and only settings row 1.
void Write_Foreign_Database(const QString& path, const QStringList& extra_statements = {})
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QStringList day_columns;
        for (int i = 1; i <= 7; ++i)
            day_columns << QStringLiteral("Day%1 INTEGER").arg(i);
        for (int i = 1; i <= 8; ++i)
            day_columns << QStringLiteral("Output%1 INTEGER").arg(i);
        const QStringList statements{
            QStringLiteral("CREATE TABLE Profiles (ID INTEGER PRIMARY KEY AUTOINCREMENT, Profile_Name TEXT, Sort_ID INTEGER, Is_Active INTEGER)"),
            QStringLiteral("CREATE TABLE TBL_TIME (ID INTEGER PRIMARY KEY AUTOINCREMENT, Profile_ID INTEGER, Run_Time TEXT, "
                           "Is_Lesson_Start_Relative INTEGER, Is_Lesson_Start_Negative INTEGER, Lesson_Finish_Time TEXT, "
                           "Is_Lesson_End_Relative INTEGER, Is_Lesson_End_Negative INTEGER, Alarm_Type INTEGER, "
                           "ControlPort_Number INTEGER, Control_Duration INTEGER, File_Duration INTEGER, File_Name TEXT, "
                           "Extension TEXT, Description TEXT, Task_Name TEXT, ")
                + day_columns.join(QStringLiteral(", "))
                + QStringLiteral(", Is_Alarm_Lesson INTEGER, Has_Priority INTEGER, Is_Display_Off INTEGER)"),
            QStringLiteral("CREATE TABLE Config (ID INTEGER PRIMARY KEY AUTOINCREMENT, Parent_ID INTEGER, Config_Name TEXT, Config_Value TEXT)"),
            QStringLiteral("INSERT INTO Config (ID, Parent_ID, Config_Name, Config_Value) VALUES (1, 0, 'delay', '4')"),
        };
        for (const QString& statement : statements + extra_statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

}  // namespace

class TTest_Database_Connection : public QObject
{
    Q_OBJECT

private slots:
    void init() { Reset_Program_Values(); }

    void Unusable_Database_Is_Refused_With_Its_Name_data()
    {
        QTest::addColumn<QByteArray>("content");  // "<missing>": no file at all
        QTest::addColumn<QString>("english_words");

        QByteArray access(100, '\0');
        access.replace(4, 15, "Standard Jet DB");
        QByteArray damaged("SQLite format 3", 16);
        damaged += QByteArray(4000, '\x5A');
        QTest::newRow("missing") << QByteArray("<missing>") << "not found";
        QTest::newRow("Access file") << access << "Access database";
        QTest::newRow("text file") << QByteArray("just some text\r\n") << "not a database";
        QTest::newRow("empty file") << QByteArray() << "not a database";
        QTest::newRow("damaged") << damaged << "damaged";
    }

    void Unusable_Database_Is_Refused_With_Its_Name()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, english_words);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/Bell_Periods.mdb"));
        if (content != "<missing>")
            Write_File(path, content);

        for (const bool arabic : {false, true}) {
            Is_Arabic = arabic;
            TForm_DataModule data_module;
            try {
                data_module.Connect_Database_File(path);
                QFAIL("connected to an unusable database");
            } catch (const TDatabase_Error& error) {
                QVERIFY2(error.Text.contains(QDir::toNativeSeparators(path)), qPrintable(error.Text));
                if (!arabic)
                    QVERIFY2(error.Text.contains(english_words), qPrintable(error.Text));
                else
                    QVERIFY2(!error.Text.contains(english_words), qPrintable(error.Text));
            }
            QVERIFY(!data_module.Is_Connected());
        }
    }

    void Database_Without_The_Alarm_Tables_Is_Refused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.db"));
        Write_Foreign_Database(path, {QStringLiteral("DROP TABLE TBL_TIME")});
        Is_Arabic = false;
        TForm_DataModule data_module;
        QVERIFY_THROWS_EXCEPTION(TDatabase_Error, data_module.Connect_Database_File(path));
        try {
            data_module.Connect_Database_File(path);
        } catch (const TDatabase_Error& error) {
            QVERIFY2(error.Text.contains(QStringLiteral("tbl_time")), qPrintable(error.Text));
        }
    }

    void Database_Written_Elsewhere_Is_Used()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bell_Periods.mdb"));
        Write_Foreign_Database(path);
        TForm_DataModule data_module;
        data_module.Connect_Database_File(path);
        QVERIFY(data_module.Query_Time.Active());

        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        QCOMPARE(store.Get_Sound_Delay(), 4);
        // The address row is created on first read, with the documented values.
        QCOMPARE(store.Get_IP(), QStringLiteral("192.168.1.50"));
        QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select parent_id || '|' || config_name from config where id = 21")),
                 QStringLiteral("0|IP"));
        // Settings rows added later never take a reserved id, whatever the old sequence was.
        data_module.Exec_Temp_Query(QStringLiteral("delete from config where id = 21"));
        data_module.Exec_Temp_Query(QStringLiteral("insert into config (parent_id, config_name, config_value) values (4, '3', '0')"));
        QVERIFY(data_module.Get_Query_Value(QStringLiteral("select max(id) from config")).toInt() > 21);
        QVERIFY(prompts.Asked.isEmpty());
    }

    void Sound_Delay_Row_data()
    {
        QTest::addColumn<QString>("stored");  // "<none>": no row 1
        QTest::addColumn<int>("read");
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("empty text reads 0") << "" << 0;
        QTest::newRow("not a number reads 0") << "abc" << 0;
        QTest::newRow("missing row reads 0") << "<none>" << 0;
    }

    void Sound_Delay_Row()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        QTemporaryDir dir;
        Create_Database(dir.filePath(QStringLiteral("db")));
        TForm_DataModule data_module;
        data_module.Connect_Database_File(dir.filePath(QStringLiteral("db")));
        if (stored == QLatin1String("<none>"))
            data_module.Exec_Temp_Query(QStringLiteral("delete from config where id = 1"));
        else
            data_module.Exec_Temp_Query(QStringLiteral("update config set config_value = ? where id = 1"), {stored});
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        QCOMPARE(store.Get_Sound_Delay(), read);

        store.Set_Sound_Delay(QStringLiteral("5"));
        QCOMPARE(Sound_Delay, 5);
        // The row is updated, never inserted.
        QCOMPARE(store.Get_Sound_Delay(), stored == QLatin1String("<none>") ? 0 : 5);
        store.Set_Sound_Delay(QString());
        QCOMPARE(Sound_Delay, 0);
    }

    void Clock_Address_Round_Trip()
    {
        QTemporaryDir dir;
        Create_Database(dir.filePath(QStringLiteral("db")));
        TForm_DataModule data_module;
        data_module.Connect_Database_File(dir.filePath(QStringLiteral("db")));
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        QCOMPARE(store.Get_IP(), QStringLiteral("192.168.1.50"));
        store.Set_IP(QStringLiteral("10.0.0.7'; drop table config; --"));
        QCOMPARE(store.Get_IP(), QStringLiteral("10.0.0.7'; drop table config; --"));
        QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select count(*) from config where id = 21")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TTest_Database_Connection)
#include "test_database_connection.moc"
