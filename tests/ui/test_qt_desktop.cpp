// The desktop seam's file work: folder copies ask before they replace a file, and the
// trash works even when the user's data folder does not exist yet.

#include "support/fixtures.h"
#include "support/scripted_prompts.h"
#include "ui/qt_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TTest_Qt_Desktop : public QObject
{
    Q_OBJECT

private slots:
    void copy_asks_before_replacing_data()
    {
        QTest::addColumn<bool>("replace");
        // What the target file holds after the answer. The source holds "new" and the target
        // "old", so the content shows which one stayed.
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("Yes replaces the file") << true << QByteArray("new");
        QTest::newRow("No keeps the file") << false << QByteArray("old");
    }

    void copy_asks_before_replacing()
    {
        QFETCH(bool, replace);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("School"));
        Write_File(source + QStringLiteral("/data/Bell_Periods.mdb"), "new");
        // Exists only in the source, so it must be copied without a question, whatever the answer
        // about the other file.
        Write_File(source + QStringLiteral("/Songs/1.mp3"), "sound");
        const QString target = dir.filePath(QStringLiteral("export"));
        Write_File(target + QStringLiteral("/School/data/Bell_Periods.mdb"), "old");

        TScripted_Prompts prompts;
        prompts.Answer_Yes_No(replace);
        TQt_Desktop desktop(prompts);
        // The tree lands under its own name, in export/School. The result is true for No as well:
        // keeping one file is not a failed copy.
        QVERIFY(desktop.Copy_Tree(source, target));

        QVERIFY(prompts.Unexpected.isEmpty());
        QCOMPARE(prompts.Asked.size(), 1);
        QVERIFY2(prompts.Asked.first().Text.contains(QStringLiteral("Bell_Periods.mdb")),
                 qPrintable(prompts.Asked.first().Text));
        QCOMPARE(Read_File(target + QStringLiteral("/School/data/Bell_Periods.mdb")), kept);
        QCOMPARE(Read_File(target + QStringLiteral("/School/Songs/1.mp3")), QByteArray("sound"));
    }

    void trash_without_a_data_folder()
    {
        QTemporaryDir dir;
        const QByteArray saved_data_home = qgetenv("XDG_DATA_HOME");
        // The working folder and the variable belong to the whole process, so both are saved for
        // the tests that follow.
        const QString saved_current = QDir::currentPath();
        const QString data_home = dir.filePath(QStringLiteral("share"));
        const QString work = dir.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        // Points at a folder that is deliberately not created; the move has to make it.
        qputenv("XDG_DATA_HOME", data_home.toUtf8());
        QDir::setCurrent(work);
        const QString victim = dir.filePath(QStringLiteral("old.txt"));
        Write_File(victim, "x");

        TScripted_Prompts prompts;
        TQt_Desktop desktop(prompts);
        const bool moved = desktop.Move_To_Trash(victim);
        // Restored before the checks, because a failing QVERIFY returns at once and would skip
        // this. It also leaves the temporary folder before that is deleted.
        QDir::setCurrent(saved_current);
        qputenv("XDG_DATA_HOME", saved_data_home);

        QVERIFY(moved);
        QVERIFY(!QFile::exists(victim));
        QVERIFY(QFile::exists(data_home + QStringLiteral("/Trash/files/old.txt")));
        // The working folder started empty, so anything in it now would be a trash folder made in
        // the wrong place.
        QVERIFY(QDir(work).isEmpty());
    }
};

QTEST_MAIN(TTest_Qt_Desktop)
#include "test_qt_desktop.moc"
