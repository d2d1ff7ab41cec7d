// Preparing the numbered sound files for the clock's flash memory.

#include "support/fixtures.h"
#include "support/recording_desktop.h"
#include "support/store_fixture.h"
#include "core/progress_indicator.h"
#include "core/time_text.h"
#include "store/stored_files.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>

#include <unistd.h>

namespace {

// Keeps the reported percentages in the order they arrive, so a test can check the whole series
// and not just the last value. Captions are dropped because no test here looks at them.
class TRecording_Progress : public TProgress_Indicator
{
public:
    QList<int> Positions;
    void Set_Position(int percent) override { Positions << percent; }
    void Set_Caption(const QString&) override {}
};

// Sorting by name is also sorting by number, because the numbers are padded with zeros to five
// digits. A folder that does not exist gives an empty list.
QStringList Prepared(const QString& folder)
{
    return QDir(folder + QStringLiteral("/Profiles/Sounds/010")).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// The tests of Copy_Files_Lessons store alarms, run it, then compare the returned Ready and
// File_Names, the files under Profiles/Sounds and the messages shown. File_Names holds alarm ids
// by position: the first id belongs to 00001, even when its sound could not be copied. The last
// test calls the link and copy helpers directly, without a store.
class TTest_Sound_Preparation : public QObject
{
    Q_OBJECT

private slots:
    void Numbered_In_Table_Order_With_A_Missing_File()
    {
        TStore_Fixture fixture;
        TRecording_Desktop desktop;
        TRemarks store(fixture.Data_Module, fixture.Prompts, &desktop);
        TRecording_Progress progress;
        store.Progress_bar = &progress;
        const int later = fixture.Add_Table(QStringLiteral("Later"));
        const int sooner = fixture.Add_Table(QStringLiteral("Sooner"));
        // Later was added first, so this order runs against the ids. Numbering by id instead of by
        // the saved order would fail the checks below.
        store.Update_Profile_Order({sooner, later});

        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.Description = QStringLiteral("later bell");
        const int later_alarm = fixture.Add_Alarm(later, entry);
        // Stored as "mp3", found on the disk as "Mp3" (a folder copied from a system that
        // ignores letter case): still prepared, under the extension the table gives.
        entry.Description = QStringLiteral("other case on the disk");
        // The same entry is reused for the next alarms, so a field keeps its value until it is set
        // again.
        entry.Start.Time = QTime(9, 0);
        const int other_case = fixture.Add_Alarm(later, entry);
        entry.Start.Time = QTime(7, 0);
        QVERIFY(QFile::rename(fixture.Songs_File(other_case, QStringLiteral("mp3")),
                              fixture.Songs_File(other_case, QStringLiteral("Mp3"))));
        entry.Description = QStringLiteral("no days");
        // An alarm without days must take no number. At 7:00 in the first table it would otherwise
        // compete for 00001.
        entry.Days = {};
        fixture.Add_Alarm(sooner, entry);
        entry.Days = {false, false, false, false, false, false, true};
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
        entry.Description = QStringLiteral("missing");
        const int missing = fixture.Add_Alarm(sooner, entry);
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.Description = QStringLiteral("capitals");
        entry.Start.Time = QTime(8, 0);
        const int capitals = fixture.Add_Alarm(sooner, entry);
        // The row stays while its file goes, which is what makes this alarm missing.
        QFile::remove(fixture.Songs_File(missing, QStringLiteral("wma")));
        // Here the table and the disk both say MP3, unlike the alarm above where only the disk
        // name differs. The prepared name must keep the capitals.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set extension = 'MP3' where id = %1").arg(capitals));
        QFile::rename(fixture.Songs_File(capitals, QStringLiteral("mp3")), fixture.Songs_File(capitals, QStringLiteral("MP3")));
        // Leftovers of an earlier preparation disappear.
        Write_File(Data_Folder_Path + QStringLiteral("/Profiles/Sounds/old.txt"), "old");

        const TPrepared_Sounds prepared = Told(fixture.Prompts, store.Copy_Files_Lessons());
        QVERIFY(!prepared.Ready);
        // Table order comes before time: capitals at 8:00 stands ahead of later_alarm, which rings
        // at 7:00 in the second table.
        QCOMPARE(prepared.File_Names, (QStringList{QString::number(missing), QString::number(capitals),
                                                   QString::number(later_alarm), QString::number(other_case)}));
        // The missing alarm leaves a gap at 00001. Closing it would shift the other sounds away
        // from their places in File_Names.
        QCOMPARE(Prepared(Data_Folder_Path), (QStringList{"00002.MP3", "00003.mp3", "00004.mp3"}));
        QCOMPARE(QDir(Data_Folder_Path + QStringLiteral("/Profiles/Sounds")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"010"});
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("The sound file \"missing\" at \"%1\" is missing\r").arg(Long_Time_Text(QTime(7, 0)))});
        // Four alarms give steps of 25. The missing one still counts as a step, and the one
        // without days does not, or the steps would be 20.
        QCOMPARE(progress.Positions, (QList<int>{25, 50, 75, 100}));
        // Read by id, Later has place 2 and Sooner place 1.
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(sort_id) from (select sort_id from profiles order by id)")),
                 QStringLiteral("2,1"));

        // With every source present the preparation succeeds and numbers the same way.
        QFile::copy(TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma")), fixture.Songs_File(missing, QStringLiteral("wma")));
        QVERIFY(Told(fixture.Prompts, store.Copy_Files_Lessons()).Ready);
        // Only the gap is filled; the other three names are the same as in the first run.
        QCOMPARE(Prepared(Data_Folder_Path), (QStringList{"00001.wma", "00002.MP3", "00003.mp3", "00004.mp3"}));
    }

    void Nothing_Scheduled_Is_No_Success()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("T"));
        TTest_Alarm entry;
        entry.Days = {};
        fixture.Add_Alarm(table, entry);
        const TPrepared_Sounds prepared = Told(fixture.Prompts, fixture.Store->Copy_Files_Lessons());
        // Ready is false with no names and no message, so a caller can tell this from failed
        // copies, which list their alarms and report them.
        QVERIFY(!prepared.Ready);
        QVERIFY(prepared.File_Names.isEmpty());
        QVERIFY(fixture.Prompts.Messages().isEmpty());
    }

    // The Arabic text is the product's own, word for word; English gets the same meaning.
    void Old_Folder_That_Cannot_Be_Removed_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("message");
        QTest::newRow("english") << false
                                 << QStringLiteral("The old sound files must be deleted first ... If you are sure, "
                                                   "delete the folder Sounds");
        QTest::newRow("arabic") << true
                                << QStringLiteral(u"يجب أن يتم حذف الملفات الصوتية القديمة ... إذا كنت متأكداً قم بحذف المجلد Sounds");
    }

    void Old_Folder_That_Cannot_Be_Removed()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, message);
        TStore_Fixture fixture;
        Is_Arabic = arabic;
        TRecording_Desktop desktop;
        // Both ways of removing the old folder have to fail, or the preparation could go on.
        desktop.Fail_Trash = true;
        desktop.Fail_Delete = true;
        TRemarks store(fixture.Data_Module, fixture.Prompts, &desktop);
        Write_File(Data_Folder_Path + QStringLiteral("/Profiles/Sounds/010/00001.mp3"), "in use");
        QVERIFY(!Told(fixture.Prompts, store.Copy_Files_Lessons()).Ready);
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        // The parent folder is opened, so that Sounds, which the message asks to delete, is
        // visible in it.
        QCOMPARE(desktop.Opened, QStringList{Data_Folder_Path + QStringLiteral("/Profiles")});
        // A refused removal must leave the old contents in place.
        QVERIFY(QFileInfo::exists(Data_Folder_Path + QStringLiteral("/Profiles/Sounds/010/00001.mp3")));
    }

    // The folders cannot be made (here a file stands where Profiles should be): no copy
    // can succeed, every alarm is reported, they all keep their numbers, nothing is ready.
    void Folder_That_Cannot_Be_Made()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("T"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.Description = QStringLiteral("first");
        const int first = fixture.Add_Alarm(table, entry);
        entry.Description = QStringLiteral("second");
        entry.Start.Time = QTime(8, 15);
        const int second = fixture.Add_Alarm(table, entry);
        QVERIFY(QDir(Data_Folder_Path + QStringLiteral("/Profiles")).removeRecursively());
        // A plain file under this name stops folders being made below it whatever the user's
        // rights, which a permission change would not do for root.
        Write_File(Data_Folder_Path + QStringLiteral("/Profiles"), "a file, not a folder");

        const TPrepared_Sounds prepared = Told(fixture.Prompts, fixture.Store->Copy_Files_Lessons());
        QVERIFY(!prepared.Ready);
        QCOMPARE(prepared.File_Names, (QStringList{QString::number(first), QString::number(second)}));
        const QString line = QStringLiteral("The sound file \"%1\" at \"%2\" is missing\r");
        // Both lines arrive in one message, in number order, rather than one message for each
        // alarm.
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{line.arg(QStringLiteral("first"), Long_Time_Text(QTime(7, 0)))
                             + line.arg(QStringLiteral("second"), Long_Time_Text(QTime(8, 15)))});
    }

    // Another program preparing the same folder at once has just made the numbered name
    // a second name of the stored sound: this preparation's link fails, and its copy
    // must not open that name for writing, which would empty the stored sound itself.
    void Numbered_Name_Linked_Meanwhile_Keeps_The_Stored_Sound()
    {
        QTemporaryDir dir;
        const QString stored = dir.filePath(QStringLiteral("Songs/1.mp3"));
        const QString numbered = dir.filePath(QStringLiteral("010/00001.mp3"));
        const QByteArray sound = Read_File(TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")));
        Write_File(stored, sound);
        // link() does not create folders, so 010 has to exist first.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("010"))));
        // Both names now lead to the same bytes on disk, so truncating either one empties both.
        QVERIFY(::link(QFile::encodeName(stored).constData(), QFile::encodeName(numbered).constData()) == 0);

        QCOMPARE(Link_Or_Copy(stored, numbered).Error, EEXIST);
        // Called on its own as well, so the copy's refusal is checked apart from the link's.
        QCOMPARE(Copy_Unsynced(stored, numbered).Error, EEXIST);
        // The error code alone would not show a file emptied before the failure, so the bytes are
        // compared too.
        QCOMPARE(Read_File(stored), sound);
        QCOMPARE(Read_File(numbered), sound);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TTest_Sound_Preparation)
#include "test_sound_preparation.moc"
