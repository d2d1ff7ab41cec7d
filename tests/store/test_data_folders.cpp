// Listing, testing and creating data folders, with names inside a data folder matched
// without regard to letter case.

#include "core/path_case.h"
#include "core/program_values.h"
#include "store/data_folders.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TTest_Data_Folders : public QObject
{
    Q_OBJECT

private slots:
    void init() { Reset_Program_Values(); }

    void Valid_Data_Folder_data()
    {
        QTest::addColumn<QStringList>("files");    // relative paths of files to create
        QTest::addColumn<QStringList>("folders");  // relative paths of folders to create
        QTest::addColumn<bool>("valid");

        const QString db = QStringLiteral("data/Bell_Periods.mdb"), port = QStringLiteral("data/port.mp3");
        QTest::newRow("complete") << QStringList{db, port} << QStringList{"Profiles"} << true;
        QTest::newRow("no Songs needed") << QStringList{db, port} << QStringList{"Profiles"} << true;
        QTest::newRow("other letter case") << QStringList{"DATA/bell_periods.MDB", "DATA/Port.MP3"}
                                           << QStringList{"profiles"} << true;
        QTest::newRow("no database") << QStringList{port} << QStringList{"Profiles"} << false;
        QTest::newRow("no port.mp3") << QStringList{db} << QStringList{"Profiles"} << false;
        QTest::newRow("no Profiles") << QStringList{db, port} << QStringList{} << false;
        QTest::newRow("Profiles is a file") << QStringList{db, port, "Profiles"} << QStringList{} << false;
        QTest::newRow("database is a folder") << QStringList{port} << QStringList{"Profiles", db} << false;
    }

    void Valid_Data_Folder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        for (const QString& file : files)
            Write_File(dir.filePath(file), "x");
        for (const QString& folder : folders)
            QDir().mkpath(dir.filePath(folder));
        QCOMPARE(Is_Valid_Data_Folder(dir.path()), valid);
    }

    void Paths_Resolve_Without_Regard_To_Case()
    {
        QTemporaryDir dir;
        Write_File(dir.filePath(QStringLiteral("songs/17.MP3")), "x");
        QCOMPARE(Find_Path_Ignoring_Case(dir.path(), QStringLiteral("Songs/17.mp3")), dir.filePath(QStringLiteral("songs/17.MP3")));
        QCOMPARE(Find_Path_Ignoring_Case(dir.path() + QLatin1Char('/'), QStringLiteral("SONGS\\18.wma")),
                 dir.filePath(QStringLiteral("songs/18.wma")));
        QCOMPARE(Find_Path_Ignoring_Case(dir.path(), QStringLiteral("Profiles/Sounds")), dir.filePath(QStringLiteral("Profiles/Sounds")));
    }

    void Listing_Leaves_Out_Files_And_Hidden_Folders()
    {
        QTemporaryDir dir;
        for (const char* name : {"beta", "Alpha", ".hidden", "Gamma", "profiles/Data.txt"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(name)));
        Write_File(dir.filePath(QStringLiteral("Config.ini")), "en\r\nAlpha\r\n");
        QCOMPARE(List_Data_Folders(dir.path()), (QStringList{"Alpha", "beta", "Gamma"}));
        QCOMPARE(List_Data_Folders(dir.filePath(QStringLiteral("missing"))), QStringList());
    }

    void New_Data_Folder_Holds_What_A_Data_Folder_Needs()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("All_Data"));
        QCOMPARE(Create_Data_Folder(root, QString::fromUtf8("مدرسة")), TCreate_Folder_Result::Created);
        const QString folder = root + QString::fromUtf8("/مدرسة");
        QVERIFY(Is_Valid_Data_Folder(folder));
        QVERIFY(QFileInfo(folder + QStringLiteral("/Songs")).isDir());
        QVERIFY(QFileInfo(folder + QStringLiteral("/data/port.mp3")).size() > 0);
        QVERIFY(QFileInfo(folder + QStringLiteral("/data/port.mp3")).isWritable());
        QCOMPARE(List_Data_Folders(root), QStringList{QString::fromUtf8("مدرسة")});
    }

    void Refused_Names_Create_Nothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TCreate_Folder_Result>("result");
        QTest::newRow("empty") << "" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("blank") << "  " << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot") << "." << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot dot") << ".." << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("slash") << "a/b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("backslash") << "a\\b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("existing") << "School" << TCreate_Folder_Result::Already_Exists;
        QTest::newRow("existing in other case") << "SCHOOL" << TCreate_Folder_Result::Already_Exists;
    }

    void Refused_Names_Create_Nothing()
    {
        QFETCH(QString, name);
        QFETCH(TCreate_Folder_Result, result);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path(), {QStringLiteral("School")});
        QCOMPARE(Create_Data_Folder(root, name), result);
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"School"});
        Is_Arabic = false;
        QVERIFY(!Describe_Create_Folder_Result(result, name, {}).isEmpty());
    }

    void Failed_Creation_Leaves_No_Half_Folder()
    {
        QTemporaryDir dir;
        // A root that is a file cannot hold folders.
        Write_File(dir.filePath(QStringLiteral("root")), "not a folder");
        QString detail;
        QCOMPARE(Create_Data_Folder(dir.filePath(QStringLiteral("root")), QStringLiteral("Default"), &detail),
                 TCreate_Folder_Result::Failed);
        QVERIFY(!detail.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"root"});
    }
};

QTEST_GUILESS_MAIN(TTest_Data_Folders)
#include "test_data_folders.moc"
