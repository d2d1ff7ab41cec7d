// "jaras-cli init" makes a data folder that the window program and other installations
// can open: an SQLite file with exactly the tables and columns of the schema, in its
// encoding, the two settings rows, the placeholder sound and the working folders.

#include "cli_run_helper.h"
#include "support/plain_sql.h"
#include "store/data_folders.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// Runs "init" once in initTestCase and keeps the resulting folder and an open connection to its
// database for the whole run. The test slots only read that shared state, so none depends on
// another having run first. Table and column expectations come from Required_Tables and
// Required_Columns, which ties the created file to the schema code and not to a second list kept
// here.
class TTest_Cli_Init : public QObject
{
    Q_OBJECT

    QTemporaryDir Dir;
    QString Folder;
    // Declared after Dir, so it is destroyed first and the file is closed before its folder is
    // removed.
    std::unique_ptr<TPlain_Sql> Database;

    // Rows of a statement, each row's columns joined by "|".
    QStringList Rows(const QString& statement) const
    {
        // A failing statement becomes a row that names it, so the comparison fails with the
        // statement in its message and no exception leaves the test slot.
        try {
            return Database->Rows(statement);
        } catch (const std::runtime_error&) {
            return {QStringLiteral("<failed: %1>").arg(statement)};
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Dir.isValid());
        // Only Dir exists at this point; the root below it is left for the command to create.
        const QString root = Dir.path() + QStringLiteral("/All_Data");
        const TCli_Result result = Run_Command_Line({QStringLiteral("--root"), root, QStringLiteral("init"), QStringLiteral("Default")});
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        Folder = root + QStringLiteral("/Default");

        Database = std::make_unique<TPlain_Sql>(Folder + QStringLiteral("/data/Bell_Periods.mdb"));
        QVERIFY2(Database->Is_Open(), qPrintable(Database->Error()));
    }

    void cleanupTestCase()
    {
        Database.reset();
    }

    void Folder_Holds_Database_Sound_And_Working_Folders()
    {
        QFile database(Folder + QStringLiteral("/data/Bell_Periods.mdb"));
        // The header is 15 characters and a zero byte; the explicit length 16 keeps that zero in
        // the expected bytes.
        QVERIFY(database.open(QIODevice::ReadOnly));
        // A plain SQLite 3 file, not encrypted: other installations' tools read it as it is.
        QCOMPARE(database.read(16), QByteArray("SQLite format 3\0", 16));
        // size() is 0 for a missing file too, so this covers both absent and empty.
        QVERIFY(QFileInfo(Folder + QStringLiteral("/data/port.mp3")).size() > 0);
        QVERIFY(QFileInfo(Folder + QStringLiteral("/Profiles")).isDir());
        QVERIFY(QFileInfo(Folder + QStringLiteral("/Songs")).isDir());
        QVERIFY(Is_Valid_Data_Folder(Folder));
    }

    void Database_Has_Exactly_The_Schema_Tables()
    {
        // An unescaped "_" matches any character in LIKE. The pattern leaves out SQLite's own
        // tables, such as the sqlite_sequence that AUTOINCREMENT brings.
        QStringList tables = Rows(QStringLiteral(
            "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\'"));
        QStringList required = Required_Tables();
        std::sort(tables.begin(), tables.end());
        std::sort(required.begin(), required.end());
        QCOMPARE(tables, required);
        // A new SQLite file has user_version 0, so 1 shows that it was set.
        QCOMPARE(Rows(QStringLiteral("pragma user_version")), QStringList{QStringLiteral("1")});
    }

    void Table_Has_Exactly_Its_Columns_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString& table : Required_Tables())
            QTest::newRow(qPrintable(table)) << table;
    }

    void Table_Has_Exactly_Its_Columns()
    {
        QFETCH(QString, table);

        QStringList columns;
        QString id_declaration;
        for (const QString& row : Rows(QStringLiteral("pragma table_info(%1)").arg(table))) {
            // cid|name|type|notnull|default|pk
            const QStringList fields = row.split(QLatin1Char('|'));
            // A failed row has no "|", so value(1) is empty and the column comparison fails.
            columns << fields.value(1);
            // pk is the column's place in the primary key, counted from 1, or 0 outside it.
            if (fields.value(1) == QLatin1String("id"))
                id_declaration = fields.value(2) + QLatin1Char(' ') + fields.value(5);
        }
        // Unsorted on purpose: the order of the columns counts too.
        QCOMPARE(columns, Required_Columns(table));
        // Ids ascend and are never reused: an INTEGER primary key with AUTOINCREMENT.
        QCOMPARE(id_declaration, QStringLiteral("INTEGER 1"));
        // table_info does not report AUTOINCREMENT, so the stored create statement is searched.
        const QStringList sql = Rows(QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table));
        QVERIFY2(sql.value(0).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive), qPrintable(sql.value(0)));
    }

    void Settings_Rows_And_Empty_Schedule()
    {
        QCOMPARE(Rows(QStringLiteral("select config_value from config where id = 1")), QStringList{QStringLiteral("3")});
        QCOMPARE(Rows(QStringLiteral("select config_value from config where id = 21")),
                 QStringList{QStringLiteral("192.168.1.50")});
        QCOMPARE(Rows(QStringLiteral("select count(*) from tbl_time")), QStringList{QStringLiteral("0")});
        QCOMPARE(Rows(QStringLiteral("select count(*) from profiles")), QStringList{QStringLiteral("0")});
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Init)
#include "test_cli_init.moc"
