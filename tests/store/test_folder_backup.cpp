// A data folder's backup archive and its restore: what goes in and what stays out (names
// a restore would refuse, files the folder cannot do without), a snapshot taken while
// another program is writing, a backup killed half-way, and every kind of bad archive --
// cut, foreign, hostile, altered, newer, oversized, on a full disk -- refused with nothing
// left in the data root.

#include "support/fixtures.h"
#include "support/mounted_disk.h"
#include "support/plain_sql.h"
#include "support/raw_zip.h"
#include "core/program_values.h"
#include "store/backup_manifest.h"
#include "store/data_folders.h"
#include "store/folder_backup.h"
#include "store/folder_work_copy.h"
#include "core/progress_indicator.h"
#include "store/schema.h"
#include "store/zip_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const Fixture_Rows[] = {
    "insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Morning', 1, -1)",
    "insert into tbl_time (id, profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
    "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, extension, "
    "description, task_name, day1, day3) values "
    "(1, 1, '07:30:00', 0, 0, '00:00:00', 0, 1, 0, 2500, 'bell.mp3', 'mp3', 'Bell', '', -1, -1), "
    "(2, 1, '04:10:00', -1, -1, '00:00:00', 0, 1, 0, 3500, 'adhan.wma', 'wma', 'Adhan', '', 0, -1)",
};

// Every file under `folder`, hidden ones too, relative, with its bytes.
QMap<QString, QByteArray> Files_Of(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), Read_File(path));
    }
    return files;
}

QStringList Root_Entries(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The members of an archive, read back, in their order.
QList<TRaw_Member> Members_Of(const QString& archive)
{
    QList<TRaw_Member> members;
    TZip_Reader reader;
    if (!reader.Open(archive))
        return members;
    TZip_Member member;
    QByteArray buffer(65536, Qt::Uninitialized);
    while (reader.Next(member) == TZip_Reader::TNext::Member) {
        TRaw_Member raw{member.Raw_Path, {}, member.Is_Folder ? quint32(S_IFDIR | 0755) : quint32(S_IFREG | 0644)};
        for (qint64 read; (read = reader.Read(buffer.data(), buffer.size())) > 0;)
            raw.Data.append(buffer.constData(), read);
        members << raw;
    }
    return members;
}

TRaw_Member* Member(QList<TRaw_Member>& members, const QString& name)
{
    for (TRaw_Member& member : members)
        if (member.Name == name)
            return &member;
    return nullptr;
}

// Rewrites the manifest so that it lists `member`'s new bytes: only the check that the
// case is about can then find the fault.
void Relist(QList<TRaw_Member>& members, const QString& name, bool drop = false)
{
    TRaw_Member* manifest_member = Member(members, Backup_Manifest_Name());
    TBackup_Manifest manifest = *Manifest_From_Json(manifest_member->Data);
    for (qsizetype i = 0; i < manifest.Members.size(); ++i) {
        if (manifest.Members[i].Path != name)
            continue;
        if (drop) {
            manifest.Members.removeAt(i);
        } else {
            const QByteArray& data = Member(members, name)->Data;
            manifest.Members[i].Size = data.size();
            manifest.Members[i].Sha256
                = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
        }
        break;
    }
    manifest_member->Data = Manifest_To_Json(manifest);
}

bool Set_Modified(const QString& path, const QDateTime& when)
{
    const timespec time{when.toSecsSinceEpoch(), 0};
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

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

// The archive with the manifest's entry for `name` set to `size` (its hash left as it is).
void Declare_Listed_Size(QList<TRaw_Member>& members, const QString& name, qint64 size)
{
    TRaw_Member* manifest_member = Member(members, Backup_Manifest_Name());
    TBackup_Manifest manifest = *Manifest_From_Json(manifest_member->Data);
    for (TBackup_Member& member : manifest.Members) {
        if (member.Path == name)
            member.Size = size;
    }
    manifest_member->Data = Manifest_To_Json(manifest);
}

}  // namespace

Q_DECLARE_METATYPE(TBackup_Result)
Q_DECLARE_METATYPE(TRestore_Result)

class TTest_Folder_Backup : public QObject
{
    Q_OBJECT

    QTemporaryDir Dir;
    QString Root;
    QString Folder;
    QString Archive;

private slots:
    void init()
    {
        Is_Arabic = false;
        QDir(Dir.path()).removeRecursively();
        QDir().mkpath(Dir.path());
        Root = Make_Data_Root(Dir.filePath(QStringLiteral("root")), {QStringLiteral("School")});
        Folder = Root + QStringLiteral("School");
        for (const char* statement : Fixture_Rows)
            Plain_Sql_Rows(Folder, QString::fromLatin1(statement));
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), QByteArray(70000, 'b'));
        Write_File(Folder + QStringLiteral("/Songs/2.wma"), "adhan sound");
        Archive = Dir.filePath(QStringLiteral("School.zip"));
    }

    void Round_Trip_Carries_The_Folder_And_Leaves_Out_The_Prepared_Sounds()
    {
        // Files of the folder beyond the database and the sounds: a job record, notes.
        Write_File(Folder + QStringLiteral("/data/last_job.txt"), "programmed 2026-12-17");
        Write_File(Folder + QStringLiteral("/Profiles/Data.txt"), "dump");
        Write_File(Folder + QStringLiteral("/notes.txt"), "top");
        // Made again from the rest, and work files of a change in progress: left out.
        Write_File(Folder + QStringLiteral("/Profiles/Sounds/010/00001.mp3"), "prepared");
        Write_File(Folder + QStringLiteral("/Songs/.3.mp3.new"), "half");
        const QMap<QString, QByteArray> before = Files_Of(Folder);

        // Another program is half-way through a change: the snapshot is of the moment
        // before it, whole, and does not wait for it.
        TPlain_Sql writer(Folder + QStringLiteral("/data/Bell_Periods.mdb"));
        QVERIFY(writer.Exec(QStringLiteral("begin immediate")));
        QVERIFY(writer.Exec(QStringLiteral("insert into profiles (id, profile_name, sort_id) values (9, 'Half', 9)")));

        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive);
        QVERIFY2(backup.Is(TBackup_Result::Done), qPrintable(backup.Text + backup.Details));
        QVERIFY(writer.Exec(QStringLiteral("rollback")));
        QCOMPARE(backup.Manifest.Alarms, 2);
        QCOMPARE(backup.Manifest.Tables, 1);
        QCOMPARE(backup.Manifest.Sounds, 2);
        QVERIFY(backup.Manifest.Alarms_Without_Sound.isEmpty());
        // No work file beside the archive.
        QCOMPARE(QDir(Dir.path()).entryList({QStringLiteral(".School*")}, QDir::Files | QDir::Hidden), QStringList());

        // A standard zip: another tool lists and tests it.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), Archive});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);
        QStringList listed = QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("Profiles/"), QStringLiteral("Profiles/Data.txt"),
                                      QStringLiteral("Songs/"), QStringLiteral("Songs/1.mp3"),
                                      QStringLiteral("Songs/2.wma"), QStringLiteral("data/"),
                                      QStringLiteral("data/Bell_Periods.mdb"), QStringLiteral("data/last_job.txt"),
                                      QStringLiteral("data/port.mp3"), QStringLiteral("jaras-backup.json"),
                                      QStringLiteral("notes.txt")}));
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), Archive});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);

        // Restored on another computer: another data root.
        const QString other_root = Make_Data_Root(Dir.filePath(QStringLiteral("other")), {});
        const TRestore_Outcome restored = Restore_Data_Folder(other_root, Archive, QString());
        QVERIFY2(restored.Is(TRestore_Result::Done), qPrintable(restored.Text + restored.Details));
        QCOMPARE(restored.Name, QStringLiteral("School"));
        QCOMPARE(Root_Entries(other_root), QStringList{QStringLiteral("School")});
        QMap<QString, QByteArray> after = Files_Of(other_root + QStringLiteral("School"));
        QMap<QString, QByteArray> expected = before;
        expected.remove(QStringLiteral("Profiles/Sounds/010/00001.mp3"));
        expected.remove(QStringLiteral("Songs/.3.mp3.new"));
        // The database is compared by its rows: the snapshot is whole, not the same pages.
        expected.remove(QStringLiteral("data/Bell_Periods.mdb"));
        after.remove(QStringLiteral("data/Bell_Periods.mdb"));
        QCOMPARE(after, expected);
        QVERIFY(QFileInfo(other_root + QStringLiteral("School/Songs")).isDir());
        for (const char* table : {"tbl_time", "profiles", "config"}) {
            const QString all = QStringLiteral("select * from %1 order by id").arg(QLatin1String(table));
            QCOMPARE(Plain_Sql_Rows(other_root + QStringLiteral("School"), all), Plain_Sql_Rows(Folder, all));
        }
    }

    void Hostile_Archives_Are_Refused_With_Nothing_Left_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("names");

        const auto row = [](const char* name, TRestore_Result refusal, const char* names) {
            QTest::newRow(name) << QString::fromLatin1(name) << int(refusal) << QString::fromLatin1(names);
        };
        row("truncated", TRestore_Result::Truncated, "incomplete");
        row("not a zip", TRestore_Result::Not_Zip, "not a zip archive");
        row("zip of something else", TRestore_Result::Not_Backup, "jaras-backup.json");
        row("parent path", TRestore_Result::Unsafe_Member, "../evil.txt");
        row("parent inside a path", TRestore_Result::Unsafe_Member, "Songs/../../evil.txt");
        row("absolute path", TRestore_Result::Unsafe_Member, "/tmp/evil.txt");
        // libarchive reads "\\" as the separator other systems take it for.
        row("backslashes", TRestore_Result::Unsafe_Member, "../evil.txt");
        row("symbolic link", TRestore_Result::Unsafe_Member, "Songs/3.mp3");
        row("name twice in other letters", TRestore_Result::Unsafe_Member, "1.mp3\" twice");
        row("hash mismatch", TRestore_Result::Altered, "Songs/1.mp3");
        row("member not listed", TRestore_Result::Altered, "Songs/9.mp3");
        row("listed member missing", TRestore_Result::Altered, "Songs/2.wma");
        // The layouts and schema versions are named, not the program versions, which may agree.
        row("newer archive layout", TRestore_Result::Newer_Version, "its archive layout is version 2, and this Jaras");
        row("database from a newer Jaras", TRestore_Result::Newer_Version, "its database has schema version 2");
        row("damaged database", TRestore_Result::Database_Problem, "damaged");
        row("alarm's sound missing", TRestore_Result::Sound_Missing, "ids: 1");
        row("no placeholder sound", TRestore_Result::Not_Whole, "data/port.mp3");
    }

    void Hostile_Archives_Are_Refused_With_Nothing_Left()
    {
        QFETCH(QString, change);
        QFETCH(int, refusal);
        QFETCH(QString, names);

        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        QList<TRaw_Member> members = Members_Of(Archive);
        QVERIFY(Member(members, Backup_Manifest_Name()) != nullptr);
        const auto add = [&](const QString& name, const QByteArray& data, quint32 mode = S_IFREG | 0644) {
            members.insert(1, TRaw_Member{name, data, mode});
        };
        QByteArray bytes;
        if (change == QLatin1String("truncated")) {
            bytes = Read_File(Archive);
            bytes.truncate(bytes.size() / 2);
        } else if (change == QLatin1String("not a zip")) {
            bytes = "These are the bells of the school, as a text.\n";
        } else if (change == QLatin1String("zip of something else")) {
            bytes = Raw_Zip({{QStringLiteral("holiday/photo.jpg"), "jpeg"}, {QStringLiteral("readme.txt"), "hello"}});
        } else {
            if (change == QLatin1String("parent path"))
                add(QStringLiteral("../evil.txt"), "evil");
            if (change == QLatin1String("parent inside a path"))
                add(QStringLiteral("Songs/../../evil.txt"), "evil");
            if (change == QLatin1String("absolute path"))
                add(QStringLiteral("/tmp/evil.txt"), "evil");
            if (change == QLatin1String("backslashes"))
                add(QStringLiteral("..\\evil.txt"), "evil");
            if (change == QLatin1String("symbolic link"))
                add(QStringLiteral("Songs/3.mp3"), "/etc/passwd", S_IFLNK | 0777);
            if (change == QLatin1String("name twice in other letters"))
                add(QStringLiteral("SONGS/1.mp3"), "other");
            if (change == QLatin1String("hash mismatch"))
                Member(members, QStringLiteral("Songs/1.mp3"))->Data[100] = 'X';
            if (change == QLatin1String("member not listed"))
                add(QStringLiteral("Songs/9.mp3"), "stowaway");
            if (change == QLatin1String("listed member missing"))
                members.removeIf([](const TRaw_Member& m) { return m.Name == QLatin1String("Songs/2.wma"); });
            if (change == QLatin1String("newer archive layout")) {
                TRaw_Member* manifest = Member(members, Backup_Manifest_Name());
                manifest->Data.replace("\"format\": 1", "\"format\": 2");
            }
            const QString database = QStringLiteral("data/Bell_Periods.mdb");
            if (change == QLatin1String("database from a newer Jaras")) {
                // PRAGMA user_version: four bytes at offset 60 of the file's header.
                Member(members, database)->Data[63] = char(Schema_Version + 1);
                Relist(members, database);
            }
            if (change == QLatin1String("damaged database")) {
                QByteArray& data = Member(members, database)->Data;
                const int page = (quint8(data[16]) << 8) | quint8(data[17]);
                for (int i = page; i < data.size(); i += 97)
                    data[i] = char(0xA5);
                Relist(members, database);
            }
            if (change == QLatin1String("alarm's sound missing")) {
                members.removeIf([](const TRaw_Member& m) { return m.Name == QLatin1String("Songs/1.mp3"); });
                Relist(members, QStringLiteral("Songs/1.mp3"), true);
            }
            if (change == QLatin1String("no placeholder sound")) {
                members.removeIf([](const TRaw_Member& m) { return m.Name == QLatin1String("data/port.mp3"); });
                Relist(members, QStringLiteral("data/port.mp3"), true);
            }
            bytes = Raw_Zip(members);
        }
        const QString hostile = Dir.filePath(QStringLiteral("hostile.zip"));
        Write_File(hostile, bytes);
        const QStringList root_before = Root_Entries(Root);
        const QString config_before = QString::fromLatin1(Read_File(Root + QStringLiteral("Config.ini"), "none"));

        const TRestore_Outcome restored = Restore_Data_Folder(Root, hostile, QStringLiteral("Restored"));

        QCOMPARE(int(restored.Kind), refusal);
        // A backup is read back through the same checks before it is put in place: what
        // they find without unpacking, the reading back finds as well.
        const bool found_in_folder = change.startsWith(QLatin1String("database")) || change == QLatin1String("damaged database")
                                  || change == QLatin1String("alarm's sound missing")
                                  || change == QLatin1String("no placeholder sound");
        QCOMPARE(int(Verify_Backup(hostile).Kind), found_in_folder ? int(TRestore_Result::Done) : refusal);
        QVERIFY2(restored.Text.contains(names), qPrintable(restored.Text));
        QVERIFY2(restored.Text.contains(QDir::toNativeSeparators(hostile)), qPrintable(restored.Text));
        QVERIFY(restored.Text.contains(QStringLiteral("Nothing was restored")));
        QCOMPARE(Root_Entries(Root), root_before);
        QCOMPARE(QString::fromLatin1(Read_File(Root + QStringLiteral("Config.ini"), "none")), config_before);
        QVERIFY(!QFileInfo::exists(Dir.filePath(QStringLiteral("evil.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil.txt")) || change != QLatin1String("absolute path"));
    }

    void Restore_Never_Goes_Over_An_Existing_Folder()
    {
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), "changed since");
        for (const QString& name : {QString(), QStringLiteral("school"), QStringLiteral("..")}) {
            const TRestore_Outcome restored = Restore_Data_Folder(Root, Archive, name);
            QCOMPARE(restored.Kind, name == QLatin1String("..") ? TRestore_Result::Bad_Name : TRestore_Result::Name_Taken);
            if (restored.Is(TRestore_Result::Name_Taken))
                QCOMPARE(restored.Text, Name_Taken_Message());
        }
        QCOMPARE(Root_Entries(Root), QStringList{QStringLiteral("School")});
        QCOMPARE(Read_File(Folder + QStringLiteral("/Songs/1.mp3")), QByteArray("changed since"));
    }

    void Full_Disks_Leave_Nothing_Behind()
    {
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), QByteArray(2 * 1024 * 1024, 's'));
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));

        // A restore onto a data root that cannot hold what the archive declares: refused
        // before a byte is written.
        QString error;
        const QString small_root = Dir.filePath(QStringLiteral("small"));
        const std::unique_ptr<TMounted_Disk> disk = TMounted_Disk::Small(small_root, 512 * 1024, error);
        if (!disk)
            QSKIP(qPrintable(error));
        const TRestore_Outcome refused = Restore_Data_Folder(small_root, Archive, QString());
        QCOMPARE(refused.Kind, TRestore_Result::No_Room);
        QVERIFY2(refused.Text.contains(QStringLiteral("and the disk \"%1\" has only").arg(small_root)), qPrintable(refused.Text));
        QCOMPARE(Root_Entries(small_root), QStringList());

        // One whose free room holds the members' bytes, but not the whole pages the files
        // take: it fills up half-way.
        qint64 declared = 0;
        for (const TBackup_Member& member : Inspect_Backup(Archive).Manifest.Members)
            declared += member.Size;
        const qint64 page = 4096;
        const QString tight_root = Dir.filePath(QStringLiteral("tight"));
        const std::unique_ptr<TMounted_Disk> tight
            = TMounted_Disk::Small(tight_root, (declared + page - 1) / page * page + page, error);
        QVERIFY2(tight, qPrintable(error));
        const TRestore_Outcome restored = Restore_Data_Folder(tight_root, Archive, QString());
        QCOMPARE(restored.Kind, TRestore_Result::Failed);
        QVERIFY2(restored.Text.contains(QStringLiteral("is full")), qPrintable(restored.Text));
        QCOMPARE(Root_Entries(tight_root), QStringList());

        // A backup onto it: no archive, no work file.
        const QString archive_on_small = small_root + QStringLiteral("/School.zip");
        const TBackup_Outcome backup = Backup_Data_Folder(Folder, archive_on_small);
        QCOMPARE(backup.Kind, TBackup_Result::Failed);
        QVERIFY2(backup.Text.contains(QStringLiteral("is full")), qPrintable(backup.Text));
        QCOMPARE(Root_Entries(small_root), QStringList());
    }

    void Backup_Refuses_A_Place_Inside_The_Folder_And_Tells_Of_Missing_Sounds()
    {
        const TBackup_Outcome inside = Backup_Data_Folder(Folder, Folder + QStringLiteral("/Profiles/School.zip"));
        QCOMPARE(inside.Kind, TBackup_Result::Inside_Folder);
        QVERIFY(!QFileInfo::exists(Folder + QStringLiteral("/Profiles/School.zip")));

        // A sound lost before the backup: the backup holds the rest and says which, and
        // its restore does not ask for that sound.
        QVERIFY(QFile::remove(Folder + QStringLiteral("/Songs/2.wma")));
        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive);
        QVERIFY(backup.Is(TBackup_Result::Done));
        QCOMPARE(backup.Manifest.Alarms_Without_Sound, QList<int>{2});
        QVERIFY(Backup_Missing_Sounds_Warning(backup.Manifest).contains(QStringLiteral("2")));
        QVERIFY(Restore_Data_Folder(Root, Archive, QStringLiteral("Copy")).Is(TRestore_Result::Done));
    }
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
    TTest_Folder_Backup test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_folder_backup.moc"
