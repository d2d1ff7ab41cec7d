// Where an installation keeps its data: beside the program where that folder is writable,
// else in the user's data location; JARAS_DATA_ROOT above both.

#include "core/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests the choice of data folder with real temporary folders and real environment variables. The
// environment and the application name belong to the whole process, so the test that changes the
// name puts it back before its first check, and cleanup() drops JARAS_DATA_ROOT after each test.
// The last two tests ask for the same root, first without and then with that override.
class TTest_Installation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("JARAS_DATA_ROOT"); }

    void A_Writable_Folder_Keeps_The_Data_Beside_The_Program()
    {
        QTemporaryDir dir;
        QVERIFY(Keeps_Data_Beside_Program(dir.path()));
    }

    void A_Read_Only_Folder_Does_Not_Even_For_Root()
    {
        QTemporaryDir dir;
        // Root may write in spite of the mode bits, so under root a trial write would succeed
        // here; the answer has to come from the bits themselves.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const bool kept = Keeps_Data_Beside_Program(dir.path());
        // Write permission returns before the result is checked, because a failing QVERIFY leaves
        // the function at once and would skip this line.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!kept);
    }

    void Neither_Does_A_Missing_Folder_Or_The_Systems_Usr()
    {
        QTemporaryDir dir;
        QVERIFY(!Keeps_Data_Beside_Program(dir.filePath(QStringLiteral("missing"))));
        for (const char* folder : {"/usr/bin", "/usr/local/bin", "/usr", "/usr/local/bin/../bin"})
            QVERIFY2(!Keeps_Data_Beside_Program(QString::fromLatin1(folder)), folder);
    }

    void The_User_Data_Folder_Is_The_Same_For_Every_Program()
    {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        const QString own_name = QCoreApplication::applicationName();
        const QString folder = User_Data_Folder();
        QCoreApplication::setApplicationName(QStringLiteral("jaras-cli"));
        const QString for_the_cli = User_Data_Folder();
        QCoreApplication::setApplicationName(own_name);
        qputenv("XDG_DATA_HOME", old);

        QCOMPARE(folder, dir.path() + QStringLiteral("/jaras"));
        QCOMPARE(for_the_cli, folder);
        // The asking program keeps its own name.
        QCOMPARE(QCoreApplication::applicationName(), own_name);
    }

    void The_Data_Root_Is_All_Data_Beside_A_Writable_Program_Folder()
    {
        // This test program's folder in the build tree is writable.
        QCOMPARE(Program_Data_Folder(), QCoreApplication::applicationDirPath());
        QCOMPARE(Default_Data_Root(), QCoreApplication::applicationDirPath() + QStringLiteral("/All_Data/"));
    }

    void JARAS_DATA_ROOT_Overrides_It()
    {
        QTemporaryDir dir;
        // No folder named root is created, yet dir/root/../mine has to come out as dir/mine/, with
        // the `..` resolved and the closing slash added.
        qputenv("JARAS_DATA_ROOT", (dir.path() + QStringLiteral("/root/../mine")).toUtf8());
        QCOMPARE(Default_Data_Root(), dir.path() + QStringLiteral("/mine/"));
    }
};

QTEST_GUILESS_MAIN(TTest_Installation)
#include "test_installation.moc"
