// A data folder's backup archive and its restore: what goes in and what stays out, a
// snapshot taken while another program is writing, and every kind of bad archive --
// cut, foreign, hostile, altered, newer, on a full disk -- refused with nothing left in
// the data root.

#include "backup_fixture.h"

#include "support/mounted_disk.h"
#include "store/data_folders.h"
#include "store/folder_backup.h"
#include "store/schema.h"

#include <QProcess>
#include <QStorageInfo>
#include <QtTest>

#include <memory>

// QObject has to stay the first base, as moc requires. The fixture is a private base and gives the
// tests the folder, the archive path and the data root they work on.
class TTest_Folder_Backup : public QObject, TBackup_Fixture
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so each hostile archive is made from a fresh start and not
    // from what the row before left.
    void init() { Reset(); }

    // Makes a backup while a write is open, checks the archive with another tool, restores it into
    // a second data root and compares the result with the files recorded at the start.
    void Round_Trip_Carries_The_Folder_And_Leaves_Out_The_Prepared_Sounds()
    {
        // Files of the folder beyond the database and the sounds: a job record, notes.
        Write_File(Folder + QStringLiteral("/data/last_job.txt"), "programmed 2026-12-17");
        Write_File(Folder + QStringLiteral("/Profiles/Data.txt"), "dump");
        Write_File(Folder + QStringLiteral("/notes.txt"), "top");
        // Made again from the rest, and work files of a change in progress: left out.
        Write_File(Folder + QStringLiteral("/Profiles/Sounds/010/00001.mp3"), "prepared");
        Write_File(Folder + QStringLiteral("/Songs/.3.mp3.new"), "half");
        // Recorded before the writer starts, so the map holds neither its change nor a journal
        // that SQLite may put beside the database.
        const QMap<QString, QByteArray> before = Files_Of(Folder);

        // Another program is half-way through a change: the snapshot is of the moment
        // before it, whole, and does not wait for it.
        TPlain_Sql writer(Folder + QStringLiteral("/data/Bell_Periods.mdb"));
        // "begin immediate" takes SQLite's write lock at once, while others can still read the
        // last committed state. That is the state the snapshot has to hold.
        QVERIFY(writer.Exec(QStringLiteral("begin immediate")));
        QVERIFY(writer.Exec(QStringLiteral("insert into profiles (id, profile_name, sort_id) values (9, 'Half', 9)")));

        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive);
        QVERIFY2(backup.Is(TBackup_Result::Done), qPrintable(backup.Text + backup.Details));
        // The rollback comes only after the backup, so the change was open all the while. It must
        // also come before the rows are compared at the end, since the original folder would
        // otherwise still have an open change.
        QVERIFY(writer.Exec(QStringLiteral("rollback")));
        QCOMPARE(backup.Manifest.Alarms, 2);
        // One table, so the uncommitted profile with id 9 was not counted.
        QCOMPARE(backup.Manifest.Tables, 1);
        QCOMPARE(backup.Manifest.Sounds, 2);
        QVERIFY(backup.Manifest.Alarms_Without_Sound.isEmpty());
        // No work file beside the archive.
        QCOMPARE(QDir(Dir.path()).entryList({QStringLiteral(".School*")}, QDir::Files | QDir::Hidden), QStringList());

        // A standard zip: another tool lists and tests it.
        QProcess unzip;
        // "-Z1" prints the bare member names, one on each line, which makes the list easy to
        // compare.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), Archive});
        // Returns false as well when the tool cannot be started, so a machine without unzip fails
        // here and does not hang.
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);
        QStringList listed = QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Sorted because the order of members in the archive does not matter here. Capitals sort
        // before small letters, so "Profiles/" and "Songs/" come before "data/".
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("Profiles/"), QStringLiteral("Profiles/Data.txt"),
                                      QStringLiteral("Songs/"), QStringLiteral("Songs/1.mp3"),
                                      QStringLiteral("Songs/2.wma"), QStringLiteral("data/"),
                                      QStringLiteral("data/Bell_Periods.mdb"), QStringLiteral("data/last_job.txt"),
                                      QStringLiteral("data/port.mp3"), QStringLiteral("jaras-backup.json"),
                                      QStringLiteral("notes.txt")}));
        // "-t" unpacks each member in memory and checks its CRC; the exit code is 0 only if all of
        // them agree.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), Archive});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);

        // Restored on another computer: another data root.
        const QString other_root = Make_Data_Root(Dir.filePath(QStringLiteral("other")), {});
        // An empty name asks for the name kept in the archive, which is why the result is called
        // "School".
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
        // The maps are compared whole, so a file too many fails just like a missing one. The
        // manifest is not in the expected map and so must not end up in the restored folder.
        QCOMPARE(after, expected);
        QVERIFY(QFileInfo(other_root + QStringLiteral("School/Songs")).isDir());
        for (const char* table : {"tbl_time", "profiles", "config"}) {
            // Sorted by id, so that the comparison does not depend on where the rows lie in the
            // two database files.
            const QString all = QStringLiteral("select * from %1 order by id").arg(QLatin1String(table));
            QCOMPARE(Plain_Sql_Rows(other_root + QStringLiteral("School"), all), Plain_Sql_Rows(Folder, all));
        }
    }

    void Hostile_Archives_Are_Refused_With_Nothing_Left_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("names");

        // The name of the row is also its "change" value, and the test picks the alteration by
        // that text. If a name is altered here and not there, the archive stays a good one and the
        // row fails because nothing is refused.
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
        // The text begins after the folder's name, so it matches whether the message gives the
        // member as "Songs/1.mp3" or as "SONGS/1.mp3".
        row("name twice in other letters", TRestore_Result::Unsafe_Member, "1.mp3\" twice");
        row("hash mismatch", TRestore_Result::Altered, "Songs/1.mp3");
        row("member not listed", TRestore_Result::Altered, "Songs/9.mp3");
        row("listed member missing", TRestore_Result::Altered, "Songs/2.wma");
        // The layouts and schema versions are named, not the program versions, which may agree.
        row("newer archive layout", TRestore_Result::Newer_Version, "its archive layout is version 2, and this Jaras");
        // The test writes Schema_Version + 1 into the database, so this text holds only while
        // Schema_Version is 1 and has to be raised along with it.
        row("database from a newer Jaras", TRestore_Result::Newer_Version, "its database has schema version 2");
        row("damaged database", TRestore_Result::Database_Problem, "damaged");
        row("alarm's sound missing", TRestore_Result::Sound_Missing, "ids: 1");
        row("no placeholder sound", TRestore_Result::Not_Whole, "data/port.mp3");
    }

    // Takes a good backup apart, alters one thing, packs it again and tries to restore it. The
    // refusal must be of the expected kind and name its cause, and the data root must be as it
    // was.
    void Hostile_Archives_Are_Refused_With_Nothing_Left()
    {
        QFETCH(QString, change);
        QFETCH(int, refusal);
        QFETCH(QString, names);

        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        QList<TRaw_Member> members = Members_Of(Archive);
        QVERIFY(Member(members, Backup_Manifest_Name()) != nullptr);
        // Inserts the extra member right after the first, so it comes before the remaining members
        // and not at the end of the archive. The default mode is that of a regular file.
        const auto add = [&](const QString& name, const QByteArray& data, quint32 mode = S_IFREG | 0644) {
            members.insert(1, TRaw_Member{name, data, mode});
        };
        QByteArray bytes;
        if (change == QLatin1String("truncated")) {
            bytes = Read_File(Archive);
            // A zip keeps its central directory at the end, so the half that is left has lost it.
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
            // For a symbolic link the member's data is the path it points to, and S_IFLNK in the
            // mode is what makes it a link.
            if (change == QLatin1String("symbolic link"))
                add(QStringLiteral("Songs/3.mp3"), "/etc/passwd", S_IFLNK | 0777);
            // The name differs from "Songs/1.mp3" in capitals only, so on a file system that
            // ignores case both would be the same file.
            if (change == QLatin1String("name twice in other letters"))
                add(QStringLiteral("SONGS/1.mp3"), "other");
            // Changes one byte and leaves the manifest alone: the size still agrees and only the
            // hash can tell. The sound has to be longer than 100 bytes for this.
            if (change == QLatin1String("hash mismatch"))
                Member(members, QStringLiteral("Songs/1.mp3"))->Data[100] = 'X';
            if (change == QLatin1String("member not listed"))
                add(QStringLiteral("Songs/9.mp3"), "stowaway");
            // The manifest is not brought up to date, so it still lists the sound that is gone.
            if (change == QLatin1String("listed member missing"))
                members.removeIf([](const TRaw_Member& m) { return m.Name == QLatin1String("Songs/2.wma"); });
            if (change == QLatin1String("newer archive layout")) {
                TRaw_Member* manifest = Member(members, Backup_Manifest_Name());
                // Replaces the text exactly as the manifest writes it, including the space. If
                // that spelling changes, nothing is replaced and the row fails.
                manifest->Data.replace("\"format\": 1", "\"format\": 2");
            }
            const QString database = QStringLiteral("data/Bell_Periods.mdb");
            if (change == QLatin1String("database from a newer Jaras")) {
                // PRAGMA user_version: four bytes at offset 60 of the file's header.
                Member(members, database)->Data[63] = char(Schema_Version + 1);
                // Brings the manifest into line with the changed database. Without it the archive
                // would be refused as altered and the schema version would not be reached.
                Relist(members, database);
            }
            if (change == QLatin1String("damaged database")) {
                QByteArray& data = Member(members, database)->Data;
                // SQLite keeps the page size big-endian at offset 16: the bytes 0x10 0x00 give 16
                // * 256 = 4096.
                const int page = (quint8(data[16]) << 8) | quint8(data[17]);
                // Starts at the second page, so the header stays whole and the file still looks
                // like a database. A step of 97 spoils more than forty bytes in each page of 4096.
                for (int i = page; i < data.size(); i += 97)
                    data[i] = char(0xA5);
                Relist(members, database);
            }
            if (change == QLatin1String("alarm's sound missing")) {
                members.removeIf([](const TRaw_Member& m) { return m.Name == QLatin1String("Songs/1.mp3"); });
                // Takes the sound out of the manifest as well, so the archive agrees with itself
                // and only the alarm in the database still asks for the file.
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
        // The entries of the root and its Config.ini are noted before the restore, so that a
        // half-unpacked folder or a changed setting shows afterwards.
        const QStringList root_before = Root_Entries(Root);
        const QString config_before = QString::fromLatin1(Read_File(Root + QStringLiteral("Config.ini"), "none"));

        // "Restored" is not in use in the data root, so the refusal cannot come from a taken name.
        const TRestore_Outcome restored = Restore_Data_Folder(Root, hostile, QStringLiteral("Restored"));

        QCOMPARE(int(restored.Kind), refusal);
        // A backup is read back through the same checks before it is put in place: what
        // they find without unpacking, the reading back finds as well.
        const bool found_in_folder = change.startsWith(QLatin1String("database")) || change == QLatin1String("damaged database")
                                  || change == QLatin1String("alarm's sound missing")
                                  || change == QLatin1String("no placeholder sound");
        // In those four rows the manifest agrees with the members, so reading the archive back
        // finds nothing wrong and gives Done. The fault shows only once the unpacked folder is
        // examined.
        QCOMPARE(int(Verify_Backup(hostile).Kind), found_in_folder ? int(TRestore_Result::Done) : refusal);
        QVERIFY2(restored.Text.contains(names), qPrintable(restored.Text));
        QVERIFY2(restored.Text.contains(QDir::toNativeSeparators(hostile)), qPrintable(restored.Text));
        QVERIFY(restored.Text.contains(QStringLiteral("Nothing was restored")));
        QCOMPARE(Root_Entries(Root), root_before);
        QCOMPARE(QString::fromLatin1(Read_File(Root + QStringLiteral("Config.ini"), "none")), config_before);
        QVERIFY(!QFileInfo::exists(Dir.filePath(QStringLiteral("evil.txt"))));
        // The second half makes this hold for the other rows: /tmp is shared, and a file of that
        // name there says nothing about them.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil.txt")) || change != QLatin1String("absolute path"));
    }

    void Restore_Never_Goes_Over_An_Existing_Folder()
    {
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));
        // Changed after the backup, so a restore that wrote over the folder would bring the old
        // bytes back and be noticed.
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), "changed since");
        // The empty name falls back to the archive's own, "School", which exists. "school" differs
        // only in its capital and counts as taken too, while ".." is refused as a name.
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
        // With 2 MiB in one sound the archive declares far more than the 512 KiB of the small
        // disk.
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), QByteArray(2 * 1024 * 1024, 's'));
        QVERIFY(Backup_Data_Folder(Folder, Archive).Is(TBackup_Result::Done));

        // A restore onto a data root that cannot hold what the archive declares: refused
        // before a byte is written.
        QString error;
        const QString small_root = Dir.filePath(QStringLiteral("small"));
        // Where such a disk cannot be set up, no disk is returned and the test is skipped with the
        // reason given in the error.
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
        // The sizes come from the manifest, so the tight disk is measured by what the archive
        // declares and not by the size of the zip.
        for (const TBackup_Member& member : Inspect_Backup(Archive).Manifest.Members)
            declared += member.Size;
        const qint64 page = 4096;
        const QString tight_root = Dir.filePath(QStringLiteral("tight"));
        // Rounds up to whole pages and adds one: 10000 bytes give 3 pages, and with the extra one
        // 16384 bytes. Each file takes whole pages of its own, so three files of 100 bytes need
        // 12288 bytes although they declare only 300.
        const std::unique_ptr<TMounted_Disk> tight
            = TMounted_Disk::Small(tight_root, (declared + page - 1) / page * page + page, error);
        QVERIFY2(tight, qPrintable(error));
        const TRestore_Outcome restored = Restore_Data_Folder(tight_root, Archive, QString());
        // Failed and not No_Room: the declared bytes fit, so the check made in advance lets the
        // restore begin. What it had written by then must be gone again.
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
        // An archive in the folder it is made from would itself be one of the files to back up.
        const TBackup_Outcome inside = Backup_Data_Folder(Folder, Folder + QStringLiteral("/Profiles/School.zip"));
        QCOMPARE(inside.Kind, TBackup_Result::Inside_Folder);
        QVERIFY(!QFileInfo::exists(Folder + QStringLiteral("/Profiles/School.zip")));

        // A sound lost before the backup: the backup holds the rest and says which, and
        // its restore does not ask for that sound.
        QVERIFY(QFile::remove(Folder + QStringLiteral("/Songs/2.wma")));
        const TBackup_Outcome backup = Backup_Data_Folder(Folder, Archive);
        QVERIFY(backup.Is(TBackup_Result::Done));
        // Alarm 2 is the one that plays Songs/2.wma, and the manifest keeps its id.
        QCOMPARE(backup.Manifest.Alarms_Without_Sound, QList<int>{2});
        QVERIFY(Backup_Missing_Sounds_Warning(backup.Manifest).contains(QStringLiteral("2")));
        // Restored as "Copy", since "School" is taken in this root. The gap is recorded in the
        // manifest, so the result is Done, while the hostile archive whose manifest does not own
        // up to its missing sound gets Sound_Missing.
        QVERIFY(Restore_Data_Folder(Root, Archive, QStringLiteral("Copy")).Is(TRestore_Result::Done));
    }
};

// A main function without a GUI is enough, as these tests work on files, databases and processes
// only.
QTEST_GUILESS_MAIN(TTest_Folder_Backup)
#include "test_folder_backup.moc"
