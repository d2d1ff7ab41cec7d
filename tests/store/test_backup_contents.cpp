// What a backup takes and what it leaves out, so that it says done only when its restore
// is whole: names a restore would refuse (left out and listed), files the folder cannot do
// without (in, or the backup fails), a backup killed half-way (its marked work folder, and
// nothing else, removed later), and archives whose members declare one size and hold
// another or more than the disk has (refused before the disk fills).

#include "backup_fixture.h"

#include "support/mounted_disk.h"
#include "core/progress_indicator.h"
#include "store/folder_backup.h"
#include "store/folder_work_copy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

#include <unistd.h>

namespace {

// Follows a backup's progress and dies with SIGKILL at its `Kill_At`th step.
class TKilling_Progress : public TProgress_Indicator
{
public:
    explicit TKilling_Progress(int kill_at) : Kill_At(kill_at) {}
    void Set_Position(int) override
    {
        if (++Steps == Kill_At)
            ::kill(::getpid(), SIGKILL);
    }
    void Set_Caption(const QString&) override {}

private:
    int Kill_At;
    int Steps = 0;
};

// The child of the kill test: "--child backup FOLDER ARCHIVE STEP". Exit status 3 says the
// step was never reached.
int Run_Child(const QStringList& args)
{
    TKilling_Progress progress(args.value(5).toInt());
    Backup_Data_Folder(args.value(3), args.value(4), &progress);
    return 3;
}

}  // namespace

Q_DECLARE_METATYPE(TBackup_Result)
Q_DECLARE_METATYPE(TRestore_Result)

class TTest_Backup_Contents : public QObject, TBackup_Fixture
{
    Q_OBJECT

private slots:
    void init() { Reset(); }

    // Files that other programs put into a data folder, under names that one folder on
    // another computer cannot hold or a restore refuses: left out and listed, so that the
    // backup says done only when its restore is whole.
    void Names_A_Restore_Refuses_Are_Left_Out_And_Listed()
    {
        using TWhy = TLeft_Out::TWhy;
        const QList<TLeft_Out> refused{
            {QStringLiteral("Jaras-Backup.json"), TWhy::Letter_Case},
            {QStringLiteral("Songs/1.MP3"), TWhy::Letter_Case},  // the alarm's own 1.mp3 goes in
            {QStringLiteral("Songs/Readme.txt"), TWhy::Letter_Case},  // README.txt goes in
            {QStringLiteral("Songs/notes:old.txt"), TWhy::Name},
            {QStringLiteral("Songs/tab\there.txt"), TWhy::Name},
            {QStringLiteral("a\\b.txt"), TWhy::Name},
            {QStringLiteral("old\x01"), TWhy::Name},
        };
        for (const TLeft_Out& entry : refused)
            Write_File(Folder + QLatin1Char('/') + entry.Path + (entry.Path.startsWith(QLatin1String("old")) ? QStringLiteral("/x.txt") : QString()),
                       "other program's");
        Write_File(Folder + QStringLiteral("/Songs/README.txt"), "kept");
        // A name in bytes that are no text: it cannot be named again once read as text.
        const QByteArray raw_name = QFile::encodeName(Folder) + "/Songs/bad\xff\xfe.txt";
        const int raw = ::open(raw_name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(raw >= 0);
        ::close(raw);
        // Qt cannot name it to remove it with the rest.
        const auto remove_raw = qScopeGuard([&] { ::unlink(raw_name.constData()); });

        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive);

        QVERIFY2(backup.Is(TBackup_Result::Done), qPrintable(backup.Text + backup.Details));
        QList<TLeft_Out> left_out = backup.Manifest.Left_Out;
        QCOMPARE(left_out.size(), refused.size() + 1);
        const qsizetype bytes_entry = std::find_if(left_out.cbegin(), left_out.cend(), [](const TLeft_Out& e) {
                                          return e.Path.startsWith(QLatin1String("Songs/bad"));
                                      }) - left_out.cbegin();
        QVERIFY(bytes_entry < left_out.size());
        QCOMPARE(left_out.takeAt(bytes_entry).Why, TWhy::Name);
        std::sort(left_out.begin(), left_out.end(), [](const TLeft_Out& a, const TLeft_Out& b) { return a.Path < b.Path; });
        QList<TLeft_Out> expected = refused;
        std::sort(expected.begin(), expected.end(), [](const TLeft_Out& a, const TLeft_Out& b) { return a.Path < b.Path; });
        QCOMPARE(left_out, expected);
        // Said to the operator, control characters shown, not sent to the terminal.
        const QString warning = Backup_Warnings(backup.Manifest);
        QVERIFY2(warning.contains(QStringLiteral("\"Songs/tab\\there.txt\"")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("\"old\\u0001\"")), qPrintable(warning));
        QVERIFY(!warning.contains(QLatin1Char('\t')));
        // And kept in the manifest the archive carries.
        QCOMPARE(Inspect_Backup(Archive).Manifest.Left_Out.size(), refused.size() + 1);

        const QString other_root = Make_Data_Root(Dir.filePath(QStringLiteral("other")), {});
        const TRestore_Outcome restored = Restore_Data_Folder(other_root, Archive, QString());
        QVERIFY2(restored.Is(TRestore_Result::Done), qPrintable(restored.Text + restored.Details));
        const QString copy = other_root + QStringLiteral("School");
        QCOMPARE(Read_File(copy + QStringLiteral("/Songs/1.mp3")), QByteArray(70000, 'b'));
        QCOMPARE(Read_File(copy + QStringLiteral("/Songs/README.txt")), QByteArray("kept"));
        QCOMPARE(QDir(copy + QStringLiteral("/Songs")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("1.mp3"), QStringLiteral("2.wma"), QStringLiteral("README.txt")}));

        // A manifest of an older Jaras, without the list, is restored as before.
        QList<TRaw_Member> members = Members_Of(Archive);
        TRaw_Member* manifest = Member(members, Backup_Manifest_Name());
        QJsonObject json = QJsonDocument::fromJson(manifest->Data).object();
        json.remove(QStringLiteral("left_out"));
        manifest->Data = QJsonDocument(json).toJson();
        const QString older = Dir.filePath(QStringLiteral("older.zip"));
        Write_File(older, Raw_Zip(members));
        QVERIFY(Restore_Data_Folder(other_root, older, QStringLiteral("Older")).Is(TRestore_Result::Done));
    }

    void Files_The_Folder_Needs_Go_In_Or_The_Backup_Fails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<TBackup_Result>("result");
        QTest::addColumn<QString>("names");
        QTest::newRow("a sound stored under a name a restore refuses")
            << "extension m:p3" << Backup_Member_Limit << TBackup_Result::Program_File << "Songs/1.m:p3";
        QTest::newRow("a sound larger than a restore takes")
            << "" << qint64(50000) << TBackup_Result::Program_File << "Songs/1.mp3";
        QTest::newRow("the job record beside a twin: the record goes in, the twin is left out")
            << "job record twin" << Backup_Member_Limit << TBackup_Result::Done << "";
        QTest::newRow("a large file of the operator's is left out")
            << "large notes" << qint64(80000) << TBackup_Result::Done << "";
    }

    void Files_The_Folder_Needs_Go_In_Or_The_Backup_Fails()
    {
        QFETCH(QString, change);
        QFETCH(qint64, limit);
        QFETCH(TBackup_Result, result);
        QFETCH(QString, names);
        if (change == QLatin1String("extension m:p3")) {
            Plain_Sql_Rows(Folder, QStringLiteral("update tbl_time set extension = 'm:p3' where id = 1"));
            QVERIFY(QFile::rename(Folder + QStringLiteral("/Songs/1.mp3"), Folder + QStringLiteral("/Songs/1.m:p3")));
        }
        if (change == QLatin1String("job record twin")) {
            Write_File(Folder + QStringLiteral("/data/Clock_Jobs.txt"), "the record");
            Write_File(Folder + QStringLiteral("/data/CLOCK_JOBS.TXT"), "another program's");
        }
        if (change == QLatin1String("large notes"))
            Write_File(Folder + QStringLiteral("/notes.txt"), QByteArray(90000, 'n'));
        const QStringList before = Root_Entries(Dir.path());

        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive, nullptr, QDateTime::currentDateTimeUtc(),
                                                          TBackup_Limits{limit});

        QCOMPARE(backup.Kind, result);
        if (result != TBackup_Result::Done) {
            QVERIFY2(backup.Text.contains(QStringLiteral("\"%1\"").arg(names)), qPrintable(backup.Text));
            QVERIFY2(backup.Text.contains(QStringLiteral("no archive was written")), qPrintable(backup.Text));
            QCOMPARE(Root_Entries(Dir.path()), before);
            return;
        }
        const TRestore_Outcome restored = Restore_Data_Folder(Root, Archive, QStringLiteral("Copy"), nullptr,
                                                              TBackup_Limits{limit});
        QVERIFY2(restored.Is(TRestore_Result::Done), qPrintable(restored.Text + restored.Details));
        if (change == QLatin1String("job record twin")) {
            QCOMPARE(backup.Manifest.Left_Out,
                     (QList<TLeft_Out>{{QStringLiteral("data/CLOCK_JOBS.TXT"), TLeft_Out::TWhy::Letter_Case}}));
            QCOMPARE(Read_File(Root + QStringLiteral("Copy/data/Clock_Jobs.txt")), QByteArray("the record"));
        } else {
            QCOMPARE(backup.Manifest.Left_Out,
                     (QList<TLeft_Out>{{QStringLiteral("notes.txt"), TLeft_Out::TWhy::Size}}));
        }
    }

    void Restore_Holds_Members_To_Their_Declared_Sizes_data()
    {
        QTest::addColumn<qint64>("holds");
        QTest::addColumn<qint64>("declares");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<TRestore_Result>("refusal");
        QTest::addColumn<QString>("says");
        const qint64 mb = 1024 * 1024;
        QTest::newRow("more than the disk has free") << 24 * mb << 24 * mb << Backup_Member_Limit
                                                     << TRestore_Result::No_Room << "needs 24.0 MB";
        QTest::newRow("larger than a restore takes") << 2 * mb << 2 * mb << mb << TRestore_Result::Too_Large
                                                     << "declares 2.0 MB, more than 1.0 MB";
        QTest::newRow("inflates beyond what it declares") << 24 * mb << qint64(70000) << Backup_Member_Limit
                                                          << TRestore_Result::Altered << "its size differs";
    }

    // A few kilobytes that inflate to megabytes: refused before anything is written, or
    // as soon as a member outgrows its declared size, never by a disk that filled up.
    void Restore_Holds_Members_To_Their_Declared_Sizes()
    {
        QFETCH(qint64, holds);
        QFETCH(qint64, declares);
        QFETCH(qint64, limit);
        QFETCH(TRestore_Result, refusal);
        QFETCH(QString, says);
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        QList<TRaw_Member> members = Members_Of(Archive);
        const QString sound = QStringLiteral("Songs/1.mp3");
        TRaw_Member* big = Member(members, sound);
        big->Data = QByteArray(holds, '\0');
        big->Deflate = true;
        big->Declared_Size = declares;
        Relist(members, sound);
        Declare_Listed_Size(members, sound, declares);
        const QString bomb = Dir.filePath(QStringLiteral("bomb.zip"));
        Write_File(bomb, Raw_Zip(members));
        QVERIFY(QFileInfo(bomb).size() < 512 * 1024);

        QString error;
        const QString small_root = Dir.filePath(QStringLiteral("small"));
        const std::unique_ptr<TMounted_Disk> disk = TMounted_Disk::Small(small_root, 8 * 1024 * 1024, error);
        if (!disk)
            QSKIP(qPrintable(error));
        const TRestore_Outcome restored = Restore_Data_Folder(small_root, bomb, QString(), nullptr, TBackup_Limits{limit});

        QCOMPARE(restored.Kind, refusal);
        QVERIFY2(restored.Text.contains(says), qPrintable(restored.Text));
        QVERIFY2(restored.Text.contains(QDir::toNativeSeparators(bomb)), qPrintable(restored.Text));
        QCOMPARE(Root_Entries(small_root), QStringList());
        // The window looks before it asks for a name: it refuses alike.
        if (refusal == TRestore_Result::Too_Large)
            QCOMPARE(Inspect_Backup(bomb, TBackup_Limits{limit}).Kind, refusal);
    }

    // A backup killed half-way leaves its work folder, marked as the program's own; the
    // next backup into the same place removes it once it is an hour old, and nothing else.
    void Killed_Backup_Leaves_Only_What_The_Next_Removes()
    {
        Write_File(Folder + QStringLiteral("/Songs/3.mp3"), QByteArray(3 * 1024 * 1024, 'c'));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("backup"), Folder, Archive, QStringLiteral("3")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(Archive));
        const QStringList left = QDir(Dir.path()).entryList({QStringLiteral(".jaras-backup-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(left.size(), 1);
        const QString work = Dir.filePath(left.first());
        QVERIFY(Is_Own_Work_Folder(work));
        QVERIFY(QFileInfo(work + QStringLiteral("/School.zip")).size() > 0);

        // Hidden names of the same shape that the program did not make stay, however old.
        const QString foreign_folder = Dir.filePath(QStringLiteral(".jaras-backup-Mine12"));
        const QString foreign_file = Dir.filePath(QStringLiteral(".School.zip.Ab12Cd"));
        Write_File(foreign_folder + QStringLiteral("/keep.txt"), "mine");
        Write_File(foreign_file, "an older program's work file");
        const QDateTime long_ago = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
        // Not an hour old yet: perhaps still being written.
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        QVERIFY(QFileInfo::exists(work));
        for (const QString& path : {work + QStringLiteral("/School.zip"), work + QLatin1Char('/') + Work_Marker_Name(), work,
                                    foreign_folder + QStringLiteral("/keep.txt"), foreign_folder, foreign_file})
            QVERIFY(Set_Modified(path, long_ago));

        const TBackup_Outcome next = Backup_Data_Folder(Folder, Archive);

        QVERIFY2(next.Is(TBackup_Result::Done), qPrintable(next.Text + next.Details));
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(QFileInfo::exists(foreign_folder + QStringLiteral("/keep.txt")));
        QVERIFY(QFileInfo::exists(foreign_file));
        QVERIFY(Verify_Backup(Archive).Is(TRestore_Result::Done));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return Run_Child(args);
    TTest_Backup_Contents test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_backup_contents.moc"
