// "jaras-cli folder backup" and "folder restore": a school's folder backed up and restored
// on another computer (another data root) lists, dumps and prepares byte for byte as
// before; the refusals in the operator's language with status 1; the questions --yes answers.

#include "cli_data_root.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "core/program_values.h"
#include "store/backup_texts.h"
#include "store/data_folders.h"
#include "store/settings_file.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include <memory>

namespace {

// The prepared sound folder's files with their bytes.
QMap<QString, QByteArray> Prepared_Files(const QString& folder)
{
    // A QMap keeps its keys sorted, so two results compare equal whatever order the file system
    // listed the files in.
    QMap<QString, QByteArray> files;
    const QString prepared = folder + QStringLiteral("/Profiles/Sounds");
    // Hidden files and subfolders are read too, so a stray one makes two states differ. A folder
    // that does not exist gives an empty map, which the restore test relies on to show that
    // nothing prepared was restored.
    QDirIterator it(prepared, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The key is the path below the prepared folder, without the data root, so that maps taken
        // from two different roots can be compared directly.
        files.insert(QDir(prepared).relativeFilePath(path), Read_File(path));
    }
    return files;
}

}  // namespace

// Each test starts from the data root that init builds: a folder School with the tables Morning
// and Evening and three alarms. Qt calls init and cleanup around each test and each data row, so
// what one of them changes in the folder does not reach the next.
class TTest_Cli_Backup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // The language goes in front because global options must precede the command; args may
    // therefore start with further global options such as --yes. Tests that compare message texts
    // have to pass the language on here.
    TCli_Result Run(const QStringList& args, const QString& lang = QStringLiteral("en"))
    {
        return Data->Run(QStringList{QStringLiteral("--lang"), lang} + args);
    }
    // The same path on each call, so a test can write, remove and write the archive again. The
    // file name differs from the folder's name School and contains a space.
    QString Archive() const { return Data->Dir.filePath(QStringLiteral("School backup.zip")); }

    // What an operator compares after the move: the list of every table, the image's dump
    // and the prepared sounds.
    struct TState
    {
        // Standard output of the tables command, compared as one text.
        QString Tables;
        // The alarm lists of Morning and then Evening, joined in that fixed order.
        QString Lists;
        QByteArray Dump;
        // Keys are relative to the prepared folder; see Prepared_Files.
        QMap<QString, QByteArray> Prepared;
    };
    // The root is a parameter because this runs on two computers' data roots. It must end in a
    // slash, since the folder's name is appended to it directly. The commands get no --folder and
    // work on the root's current folder, so folder has to name the current one; otherwise the
    // prepared sounds would be read from a different folder than the lists.
    TState State_Of(const QString& root, const QString& folder)
    {
        TState state;
        // A failed command only gives a warning, because QVERIFY and QCOMPARE return without a
        // value and cannot be used in a function that returns one. Callers therefore check the
        // content of the state as well, so that two empty states do not pass as alike.
        const auto run = [&](const QStringList& args) {
            const TCli_Result result = Run_Command_Line(QStringList{QStringLiteral("--root"), root, QStringLiteral("--lang"),
                                                                    QStringLiteral("en")} + args);
            if (result.Status != 0)
                qWarning("%s: %s", qPrintable(args.join(QLatin1Char(' '))), qPrintable(result.Err));
            return result.Out;
        };
        state.Tables = run({QStringLiteral("tables")});
        for (const QString& table : {QStringLiteral("Morning"), QStringLiteral("Evening")})
            state.Lists += run({QStringLiteral("alarm"), QStringLiteral("list"), QStringLiteral("--table"), table});
        // Both data roots dump to this one path under Data, so the file is removed after reading.
        // Otherwise a failed second dump would leave the first one's bytes to be read and compared
        // with themselves.
        const QString dump = Data->Dir.filePath(QStringLiteral("dump.txt"));
        run({QStringLiteral("dump"), QStringLiteral("--out"), dump});
        state.Dump = Read_File(dump);
        QFile::remove(dump);
        // The sounds must be prepared before they are read. This also leaves them in the folder,
        // so a backup made after this call starts from a folder that holds prepared files.
        run({QStringLiteral("prepare")});
        state.Prepared = Prepared_Files(root + folder);
        return state;
    }

private slots:
    void init()
    {
        // Refusals_Speak_The_Operators_Language changes this global for its expected texts; it is
        // set back so that the order of the tests does not matter.
        Is_Arabic = false;
        Data = std::make_unique<TCli_Data_Root>();
        // --yes stands before the command, as a global option must, and answers the questions that
        // adding an alarm may ask.
        const QStringList add{QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("add")};
        QCOMPARE(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Morning")}).Status, 0);
        QCOMPARE(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Evening")}).Status, 0);
        const QString mp3 = TCli_Data_Root::Sound(QStringLiteral("tone_1500ms.mp3"));
        const QString wma = TCli_Data_Root::Sound(QStringLiteral("tone_2000ms.wma"));
        // The three alarms differ in what a backup has to carry: a fixed time with an Arabic name,
        // a time ten minutes before a prayer on chosen days, and a control alarm with outputs and
        // no sound. The mp3 alarm must stay first: Backup_Is_Done_Only_When_Its_Restore_Is_Whole
        // expects it as id 1 with the file Songs/1.mp3.
        for (const QStringList& alarm : {
                 QStringList{QStringLiteral("--table"), QStringLiteral("Morning"), QStringLiteral("--at"), QStringLiteral("07:30"),
                             QStringLiteral("--sound"), mp3, QStringLiteral("--name"), QStringLiteral(u"الطابور")},
                 QStringList{QStringLiteral("--table"), QStringLiteral("Morning"), QStringLiteral("--prayer"),
                             QStringLiteral("dhuhr"), QStringLiteral("--offset"), QStringLiteral("-10"),
                             QStringLiteral("--sound"), wma, QStringLiteral("--days"), QStringLiteral("sat,mon")},
                 QStringList{QStringLiteral("--table"), QStringLiteral("Evening"), QStringLiteral("--at"), QStringLiteral("13:00"),
                             QStringLiteral("--type"), QStringLiteral("control"), QStringLiteral("--outputs"),
                             QStringLiteral("2"), QStringLiteral("--control"), QStringLiteral("00:00:05")},
             }) {
            const TCli_Result added = Run(add + alarm);
            QVERIFY2(added.Status == 0, qPrintable(added.Err));
        }
    }
    void cleanup() { Data.reset(); }

    void Restored_On_Another_Computer_Lists_Dumps_And_Prepares_Alike()
    {
        // Taken before the backup on purpose: State_Of prepares the sounds, so the later check for
        // an empty prepared folder shows that they were really left behind and not merely never
        // made.
        const TState before = State_Of(Data->Root, QStringLiteral("School"));
        // State_Of only warns about failures, so these three checks make sure there is something
        // to compare.
        QVERIFY(before.Lists.contains(QStringLiteral(u"الطابور")));
        QVERIFY(!before.Dump.isEmpty());
        QCOMPARE(before.Prepared.size(), 3);

        const TCli_Result backup = Run({QStringLiteral("folder"), QStringLiteral("backup"), QStringLiteral("--out"), Archive()});
        QVERIFY2(backup.Status == 0, qPrintable(backup.Err));
        // Standard output is the archive's path and a line end, nothing more, so a script can take
        // it as it is.
        QCOMPARE(backup.Out, QDir::toNativeSeparators(Archive()) + QLatin1Char('\n'));

        // Another computer: a data root of its own with a folder of its own, current.
        QTemporaryDir other_dir;
        // This root has no School, so the name is free for the restore.
        const QString other = Make_Data_Root(other_dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Office")});
        const TCli_Result restore = Run_Command_Line({QStringLiteral("--root"), other, QStringLiteral("--lang"),
                                                      QStringLiteral("en"), QStringLiteral("folder"),
                                                      QStringLiteral("restore"), Archive()});
        QVERIFY2(restore.Status == 0, qPrintable(restore.Err));
        // Without --name the folder is called School again, although the archive's file is called
        // "School backup.zip".
        QCOMPARE(restore.Out, QDir::toNativeSeparators(other + QStringLiteral("School")) + QLatin1Char('\n'));
        // The second line of Config.ini names the current folder, so restoring has moved it from
        // Office to School. State_Of depends on that below. value(1) gives an empty string when
        // the line is missing, which fails the comparison without stopping the program.
        QCOMPARE(Read_Config_Lines(other + QStringLiteral("Config.ini")).value(1), QStringLiteral("School"));
        // Nothing prepared came along: it is made again, the same.
        QVERIFY(Prepared_Files(other + QStringLiteral("School")).isEmpty());

        // Has to come after the check for an empty prepared folder, because State_Of prepares the
        // sounds in the new root.
        const TState after = State_Of(other, QStringLiteral("School"));
        QCOMPARE(after.Tables, before.Tables);
        QCOMPARE(after.Lists, before.Lists);
        QCOMPARE(after.Dump, before.Dump);
        QCOMPARE(after.Prepared, before.Prepared);
    }

    void Refusals_Speak_The_Operators_Language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }

    void Refusals_Speak_The_Operators_Language()
    {
        QFETCH(QString, lang);
        const QString not_zip = Data->Dir.filePath(QStringLiteral("timetable.pdf"));
        Write_File(not_zip, "%PDF-1.4 not an archive");
        // The two later refusals need a sound archive, so that the name is the only reason left to
        // refuse.
        QVERIFY(Run({QStringLiteral("folder"), QStringLiteral("backup"), QStringLiteral("--out"), Archive()}).Status == 0);
        // Hidden entries are included, so the comparison at the end also catches a work folder
        // that a refused restore left in the data root.
        const QStringList before = QDir(Data->Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const TCli_Result foreign = Run({QStringLiteral("folder"), QStringLiteral("restore"), not_zip}, lang);
        QCOMPARE(foreign.Status, 1);
        // The texts expected, in the language the command was given.
        Is_Arabic = lang == QLatin1String("ar");
        // The path is expected in the platform's own notation, and the reason comes together with
        // the sentence that nothing was restored.
        QVERIFY2(foreign.Err.contains(Not_Zip_Text(QDir::toNativeSeparators(not_zip))), qPrintable(foreign.Err));
        QVERIFY(foreign.Err.contains(Nothing_Restored_Text()));

        // The archive holds School, and School still exists in this data root.
        const TCli_Result taken = Run({QStringLiteral("folder"), QStringLiteral("restore"), Archive()}, lang);
        QCOMPARE(taken.Status, 1);
        // Set again after each run, so the expected text does not depend on what the run left in
        // this global.
        Is_Arabic = lang == QLatin1String("ar");
        QVERIFY2(taken.Err.contains(Name_Taken_Message()), qPrintable(taken.Err));

        // A hidden name, the shape of the building folders that init and import clear away.
        const TCli_Result hidden = Run({QStringLiteral("folder"), QStringLiteral("restore"), Archive(), QStringLiteral("--name"),
                                        QStringLiteral(".jaras-new-School")},
                                       lang);
        QCOMPARE(hidden.Status, 1);
        Is_Arabic = lang == QLatin1String("ar");
        QVERIFY2(hidden.Err.contains(Folder_Name_Refused_Message(QStringLiteral(".jaras-new-School"))), qPrintable(hidden.Err));

        QCOMPARE(QDir(Data->Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // Files that other programs left in the folder under names a restore refuses are left
    // out and named on stderr, and the backup restores; a file the folder needs under such
    // a name fails the backup, naming it, with no archive.
    void Backup_Is_Done_Only_When_Its_Restore_Is_Whole()
    {
        const QString songs = Data->Root + QStringLiteral("School/Songs/");
        Write_File(songs + QStringLiteral("notes:old.txt"), "notes");
        Write_File(songs + QStringLiteral("tab\tname.txt"), "tab");
        // These two names differ only in letter case, so they can exist side by side only where
        // the file system tells case apart. README.txt is the one backed up, and Readme.txt is
        // reported as left out.
        Write_File(songs + QStringLiteral("Readme.txt"), "one");
        Write_File(songs + QStringLiteral("README.txt"), "two");
        const QStringList backup{QStringLiteral("folder"), QStringLiteral("backup"), QStringLiteral("--out"), Archive()};

        const TCli_Result done = Run(backup);

        QVERIFY2(done.Status == 0, qPrintable(done.Err));
        // Names are reported in quotes, and the tab is written as a backslash and a t, so the name
        // stays readable on one line.
        for (const char* name : {"\"Songs/notes:old.txt\"", "\"Songs/tab\\tname.txt\"", "\"Songs/Readme.txt\""})
            QVERIFY2(done.Err.contains(QString::fromLatin1(name)), qPrintable(done.Err));
        QVERIFY(!done.Err.contains(QLatin1Char('\t')));
        QTemporaryDir other_dir;
        const QString other = Make_Data_Root(other_dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Office")});
        const TCli_Result restore = Run_Command_Line({QStringLiteral("--root"), other, QStringLiteral("folder"),
                                                      QStringLiteral("restore"), Archive()});
        QVERIFY2(restore.Status == 0, qPrintable(restore.Err));
        // The content tells which of the two names was restored: "two" was written to README.txt.
        QCOMPARE(Read_File(other + QStringLiteral("School/Songs/README.txt")), QByteArray("two"));

        // The first alarm's sound, stored under an extension a restore refuses.
        QVERIFY(QFile::remove(Archive()));
        // Row and file are changed together: the sound's file name is the alarm's id, a dot and
        // the stored extension, here 1.mp3:x. With only one of them changed, the sound would count
        // as missing and the refusal of its name would not be reached.
        Plain_Sql_Rows(Data->Root + QStringLiteral("School"),
                       QStringLiteral("update tbl_time set extension = 'mp3:x' where id = 1"));
        QVERIFY(QFile::rename(songs + QStringLiteral("1.mp3"), songs + QStringLiteral("1.mp3:x")));
        const TCli_Result refused = Run(backup);
        QCOMPARE(refused.Status, 1);
        QVERIFY2(refused.Err.contains(QStringLiteral("\"Songs/1.mp3:x\"")), qPrintable(refused.Err));
        // The earlier archive was removed above, so a file here could only come from the refused
        // backup. The hidden entries next to it are checked too, for an unfinished archive under a
        // temporary name.
        QVERIFY(!QFileInfo::exists(Archive()));
        QCOMPARE(QDir(Data->Dir.path()).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void Backup_Asks_Before_It_Replaces_A_File()
    {
        Write_File(Archive(), "an older backup");
        // The folder is given as "school" and found as School, without regard to letter case.
        const QStringList backup{QStringLiteral("folder"), QStringLiteral("backup"), QStringLiteral("school"),
                                 QStringLiteral("--out"), Archive()};
        // Without --yes the question counts as answered no: status 1, and the older file keeps its
        // bytes.
        const TCli_Result declined = Run(backup);
        QCOMPARE(declined.Status, 1);
        QCOMPARE(Read_File(Archive()), QByteArray("an older backup"));
        const TCli_Result replaced = Run(QStringList{QStringLiteral("--yes")} + backup);
        QVERIFY2(replaced.Status == 0, qPrintable(replaced.Err));
        // A zip archive begins with the letters PK, so the older text has really been replaced.
        QVERIFY(Read_File(Archive()).startsWith("PK"));

        // Leaving out --out is a usage error and gives 2, unlike the declined question above,
        // which gives 1.
        QCOMPARE(Run({QStringLiteral("folder"), QStringLiteral("backup")}).Status, 2);
        QCOMPARE(Run({QStringLiteral("folder"), QStringLiteral("backup"), QStringLiteral("Nowhere"), QStringLiteral("--out"),
                      Archive()})
                     .Status,
                 1);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include below
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TTest_Cli_Backup)
#include "test_cli_backup.moc"
