// jaras-cli's command line: global options, usage errors and their exit statuses, the
// folders listing, init's refusals, the language of messages and the command-line prompts.

#include "cli/cli_prompts.h"
#include "cli_run_helper.h"
#include "core/program_values.h"
#include "store/data_folders.h"
#include "store/folder_work_copy.h"
#include "support/file_access.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace {

// Looks for one character of the Arabic block, U+0600 to U+06FF. A folder name or path quoted in a
// message counts as well, so callers must use names in Latin letters when they want to learn the
// message's language.
bool Has_Arabic(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    }
    return false;
}

// Sets when a file or folder was last changed, as a run that stopped long ago leaves it.
bool Set_Modified(const QString& path, const QDateTime& when)
{
    // Whole seconds are enough here, as the ages under test are minutes and hours apart.
    const timespec time{when.toSecsSinceEpoch(), 0};
    // The first value is the time of last access, the second that of last change; both get the
    // same moment.
    const timespec times[2] = {time, time};
    // AT_FDCWD matters only for relative paths. The result is false when the entry does not exist
    // or may not be changed.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

}  // namespace

// Most of these tests are tables: the function ending in _data lists the rows, and Qt runs the
// test of the same name once for each row, with init and cleanup around it. Each row therefore
// starts with an empty data root of its own.
class TTest_Cli_Commands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Dir;
    // The data root of the current test; commands find it through JARAS_DATA_ROOT, as
    // jaras-cli does when --root is not given.
    QString Root;

    // The folders are bare directories without a database. That is enough for listing and choosing
    // a folder; tests that open the database use Make_Data_Root instead.
    void Make_Folders(const QStringList& names)
    {
        for (const QString& name : names)
            QVERIFY(QDir().mkpath(Root + name));
    }

    void Write_Config(const QByteArray& content)
    {
        if (content != "<none>")
            Write_File(Root + QStringLiteral("Config.ini"), content);
    }

    // "<root>" in an argument stands for the test's data root.
    TCli_Result Run(QStringList args)
    {
        // The _data functions run before init has made the row's directory, so a row cannot know
        // the root and writes the placeholder. With a root of /tmp/x/, "<root>missing" becomes
        // /tmp/x/missing.
        for (QString& arg : args)
            arg.replace(QStringLiteral("<root>"), Root);
        return Run_Command_Line(args);
    }

private slots:
    void init()
    {
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
        // The slash at the end is required: names are appended to Root directly throughout these
        // tests.
        Root = Dir->path() + QLatin1Char('/');
        // A --root in the arguments takes precedence over this, which the tests with a missing or
        // new root use.
        qputenv("JARAS_DATA_ROOT", Root.toUtf8());
    }

    void cleanup()
    {
        // Removed before the directory goes away, so that no later command is pointed at a deleted
        // root.
        qunsetenv("JARAS_DATA_ROOT");
        Dir.reset();
    }

    void Usage_And_Help_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out_has");  // empty: nothing on stdout
        QTest::addColumn<QString>("err_has");  // empty: nothing on stderr

        // Usage errors end with status 2, while work that was understood but refused or failed
        // ends with 1. The text expected on stderr is the word at fault or the command's usage.
        QTest::newRow("no command") << QStringList{} << 2 << "" << "no command";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "" << "frobnicate";
        QTest::newRow("unknown global option") << QStringList{"--colour", "folders"} << 2 << "" << "--colour";
        QTest::newRow("--root without its folder") << QStringList{"--root"} << 2 << "" << "--root";
        QTest::newRow("--folder without its name") << QStringList{"--folder"} << 2 << "" << "--folder";
        QTest::newRow("--lang other than ar or en") << QStringList{"--lang", "fr", "folders"} << 2 << "" << "fr";
        QTest::newRow("init without NAME") << QStringList{"init"} << 2 << "" << "init NAME";
        QTest::newRow("init with two names") << QStringList{"init", "A", "B"} << 2 << "" << "\"B\"";
        QTest::newRow("unknown option of a command") << QStringList{"folders", "--all"} << 2 << "" << "--all";
        // The same --yes is accepted before a command, as the row "help before the command" shows;
        // after it, the option belongs to the command, which does not know it.
        QTest::newRow("global option after the command") << QStringList{"init", "--yes", "A"} << 2 << "" << "--yes";
        QTest::newRow("global help lists the commands") << QStringList{"--help"} << 0 << "init NAME" << "";
        QTest::newRow("help of a command") << QStringList{"init", "--help"} << 0
                                           << "Usage: jaras-cli [options] init NAME" << "";
        QTest::newRow("help before the command") << QStringList{"--yes", "--help", "folders"} << 0
                                                 << "Usage: jaras-cli [options] folders" << "";
        // Help is answered before the arguments are judged: the extra B alone would give status 2.
        QTest::newRow("help wins over wrong arguments") << QStringList{"init", "A", "B", "--help"} << 0
                                                        << "init NAME" << "";
    }

    void Usage_And_Help()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out_has);
        QFETCH(QString, err_has);
        // One existing folder gives the check at the end something to compare with.
        Make_Folders({QStringLiteral("Default")});

        const TCli_Result result = Run(args);

        QCOMPARE(result.Status, status);
        // An empty expectation is strict: the stream must hold nothing. Errors thus stay off
        // standard output, and help, which was asked for, stays off stderr.
        if (out_has.isEmpty())
            QCOMPARE(result.Out, QString());
        else
            QVERIFY2(result.Out.contains(out_has), qPrintable(result.Out));
        if (err_has.isEmpty())
            QCOMPARE(result.Err, QString());
        else
            QVERIFY2(result.Err.contains(err_has), qPrintable(result.Err));
        // Neither a usage error nor help may touch the data root ("init --help" creates no "--help").
        QCOMPARE(List_Data_Folders(Root), QStringList{QStringLiteral("Default")});
        // Choosing the default folder or language must not write the settings file either.
        QVERIFY(!QFile::exists(Root + QStringLiteral("Config.ini")));
    }

    // Every help fits a terminal of 100 columns; the command list gives each command its
    // usage line and, indented under it, its summary (the man page is made from that shape).
    void Help_Fits_100_Columns()
    {
        Make_Folders({QStringLiteral("Default")});
        const TCli_Result overview = Run({QStringLiteral("--help")});
        QCOMPARE(overview.Status, 0);
        const QStringList lines = overview.Out.split(QLatin1Char('\n'));
        // indexOf gives -1 when the heading is missing, so a renamed heading fails here and not in
        // the loop.
        const qsizetype commands_at = lines.indexOf(QStringLiteral("Commands:"));
        QVERIFY(commands_at > 0);
        QStringList helps{overview.Out};
        int usages = 0;
        // Each command takes two lines, usage and summary, hence the step of 2. The first empty
        // line ends the list.
        for (qsizetype i = commands_at + 1; i < lines.size() && !lines[i].isEmpty(); i += 2) {
            const QString usage = lines[i];
            // Exactly two spaces of indentation: a summary line in this place, indented by six,
            // means that the pairs have slipped by one line.
            QVERIFY2(usage.startsWith(QLatin1String("  ")) && usage[2] != QLatin1Char(' '), qPrintable(usage));
            QVERIFY2(i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("      "))
                         && lines[i + 1].trimmed().size() > 0,
                     qPrintable(usage));
            // The command's own words: up to the first argument.
            QStringList words;
            // The command's words are in lower case, and its arguments start with a capital or a
            // sign. "init NAME" gives just "init"; a command of two words keeps both.
            for (const QString& word : usage.trimmed().split(QLatin1Char(' '))) {
                if (word.isEmpty() || !word[0].isLower())
                    break;
                words << word;
            }
            // Asking for each command's own help also proves that what the list names really
            // exists.
            const TCli_Result own = Run(words + QStringList{QStringLiteral("--help")});
            QVERIFY2(own.Status == 0, qPrintable(usage));
            helps << own.Out;
            ++usages;
        }
        // Guards against a loop that ended early, since the width check below would then pass on
        // very little text.
        QVERIFY(usages > 10);
        // The line that is too long is printed when the check fails. The overview is the first
        // text in helps, so it is held to the same width.
        for (const QString& help : std::as_const(helps)) {
            for (const QString& line : help.split(QLatin1Char('\n')))
                QVERIFY2(line.size() <= 100, qPrintable(line));
        }
    }

    void Folders_Marks_The_Current_One_data()
    {
        QTest::addColumn<QByteArray>("config");  // "<none>": no Config.ini
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("current");

        const QString arabic_name = QString::fromUtf8("مدرسة");
        const QByteArray none("<none>");
        // The folders are created with Beta first, so this row also shows that the order of the
        // listing decides, not that of creation.
        QTest::newRow("no Config.ini: the first listed") << none << QStringList{} << "Alpha";
        // Config.ini holds the language on its first line and the current folder's name on its
        // second.
        QTest::newRow("the folder of Config.ini") << QByteArray("en\r\nBeta\r\n") << QStringList{} << "Beta";
        QTest::newRow("Config.ini in other letter case: spelled as listed")
            << QByteArray("en\r\nschool\r\n") << QStringList{} << "School";
        // A name that no longer exists is not an error here, unlike the same name given with
        // --folder, which Failures expects to be refused.
        QTest::newRow("Config.ini names a vanished folder: the first listed")
            << QByteArray("ar\r\nGone\r\n") << QStringList{} << "Alpha";
        QTest::newRow("Arabic folder name in Config.ini")
            << (QByteArray("ar\r\n") + arabic_name.toUtf8() + "\r\n") << QStringList{} << arabic_name;
        // The same name as arabic_name with one byte for each letter. The bytes do not form valid
        // UTF-8, so reading them as the row above is read would not give the folder's name.
        QTest::newRow("Config.ini of an older installation, in Windows-1256")
            << QByteArray("ar\r\n\xE3\xCF\xD1\xD3\xC9\r\n") << QStringList{} << arabic_name;
        QTest::newRow("--folder overrides Config.ini")
            << QByteArray("en\r\nBeta\r\n") << QStringList{"--folder", "School"} << "School";
        QTest::newRow("--folder without regard to letter case") << none << QStringList{"--folder", "beta"} << "Beta";
        QTest::newRow("--folder=NAME") << none << QStringList{"--folder=Beta"} << "Beta";
    }

    void Folders_Marks_The_Current_One()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, options);
        QFETCH(QString, current);
        Make_Folders({QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("School"), QString::fromUtf8("مدرسة")});
        Write_Config(config);

        // The options come first and the command last, because global options are not accepted
        // after it.
        const TCli_Result result = Run(options << QStringLiteral("folders"));

        QString expected;
        // The expected text takes its order from List_Data_Folders, so this test is about the mark
        // and leaves sorting alone. The current folder gets a star and a tab, the others two
        // spaces. With Beta current, its line is "*", a tab and "Beta".
        for (const QString& folder : List_Data_Folders(Root))
            expected += (folder == current ? QStringLiteral("*\t") : QStringLiteral("  ")) + folder + QLatin1Char('\n');
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Out, expected);
        // If the row's name were not in the listing, the expected text would hold no star and
        // could match an unmarked output; this check rules that out.
        QCOMPARE(result.Out.count(QLatin1Char('*')), 1);
        // Listing reads Config.ini; repairing it is the window program's business.
        QCOMPARE(Read_File(Root + QStringLiteral("Config.ini"), "<none>"), config);
    }

    void Failures_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");

        QTest::newRow("folders on an empty data root")
            << QStringList{} << QStringList{"folders"} << "There is no data folder in";
        // Default exists in the root named by the environment variable, so the failure proves that
        // --root was used in its place.
        QTest::newRow("folders on a missing data root")
            << QStringList{"Default"} << QStringList{"--root", "<root>missing", "folders"} << "There is no data folder in";
        QTest::newRow("--folder naming no data folder")
            << QStringList{"Default"} << QStringList{"--folder", "Gone", "folders"} << "\"Gone\" does not exist";
    }

    void Failures()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // The list must be in the order of the listing, because it is compared with
        // List_Data_Folders at the end. An empty list leaves the root empty.
        Make_Folders(folders);

        const TCli_Result result = Run(args);

        // Status 1, not 2: the command line was correct, but the work could not be done.
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        // A failed command must not create the folder it did not find.
        QCOMPARE(List_Data_Folders(Root), folders);
    }

    void Init_Refuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TCreate_Folder_Result>("refusal");

        QTest::newRow("existing name") << "Default" << TCreate_Folder_Result::Already_Exists;
        // Names are compared without regard to letter case, so that two folders never differ in
        // case alone.
        QTest::newRow("existing name in other letter case") << "DEFAULT" << TCreate_Folder_Result::Already_Exists;
        // An empty argument is still an argument: it is refused as a bad name with status 1, while
        // init without NAME is a usage error with status 2.
        QTest::newRow("empty name") << "" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("slash") << "a/b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("backslash") << "a\\b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot") << "." << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot dot") << ".." << TCreate_Folder_Result::Bad_Name;
        // Names of this shape are kept for the hidden folders in which init builds a new data
        // folder.
        QTest::newRow("a building folder's name") << ".jaras-new-School" << TCreate_Folder_Result::Bad_Name;
        // Config.ini lies directly in the data root, beside the data folders, so a folder of that
        // name would take its place.
        QTest::newRow("the settings file's name") << "Config.ini" << TCreate_Folder_Result::Bad_Name;
    }

    void Init_Refuses()
    {
        QFETCH(QString, name);
        QFETCH(TCreate_Folder_Result, refusal);
        Make_Folders({QStringLiteral("Default")});

        const TCli_Result result = Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("init"), name});

        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        // The expected sentence comes from the program's own function, so this checks that the
        // right refusal was reported, and rewording it needs no change here. trimmed() drops the
        // line end.
        QCOMPARE(result.Err.trimmed(), Describe_Create_Folder_Result(refusal, name, Root));
        // Hidden entries are listed as well, so a building folder left behind by a refused init
        // would show.
        QCOMPARE(QDir(Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Default")});
    }

    void Init_Removes_Its_Abandoned_Building_Folders()
    {
        Make_Folders({QStringLiteral("Default")});
        // One moment for all the entries, so that their ages do not drift while the files are
        // being written.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        struct TEntry
        {
            QString Name;
            // False makes a plain file, to show that the name alone does not get an entry removed.
            bool Folder;
            // Made as the program makes its building folders, with their marker.
            bool Marked;
            qint64 Age_Seconds;
            // Whether the entry must still exist after the next init.
            bool Stays;
        };
        // An entry goes only if it is a folder, carries the marker and is old enough. The age
        // limit lies somewhere between the first two rows: 7200 seconds is removed and 3540
        // seconds stays. Each of the other rows is old, but lacks the marker or is not a folder.
        // Names left empty are filled in below.
        QList<TEntry> entries{
            {QString(), true, true, 2 * 3600, false},                            // left by a killed init
            {QString(), true, true, 59 * 60, true},                              // perhaps still being built
            {QStringLiteral(".jaras-new-file"), false, false, 2 * 3600, true},   // not one of its folders
            {QStringLiteral(".backup"), true, false, 2 * 3600, true},            // someone else's
            // A data folder renamed to a building folder's name by hand: never the program's.
            {QStringLiteral(".jaras-new-School"), true, false, 3 * 24 * 3600, true},
        };
        for (TEntry& entry : entries) {
            // The program's own function picks the name and writes the marker, so the entry is
            // just what a killed init leaves. The loop runs over references because the name is
            // stored for the check after the run.
            if (entry.Marked) {
                int error = 0;
                entry.Name = QFileInfo(Make_Hidden_Work_Folder(Root, TWork_Purpose::New_Data_Folder, error)).fileName();
                QVERIFY(!entry.Name.isEmpty());
            }
            const QString path = Root + entry.Name;
            if (entry.Folder)
                Write_File(path + QStringLiteral("/data/Bell_Periods.mdb"), "half");
            else
                Write_File(path, "x");
            // The times are set only after the content is written, since creating a file renews
            // its folder's time. The marker and the database are aged along with the folders, so
            // no part looks recently used. For a plain file only the last path exists, and the
            // others are skipped.
            for (const QString& touched : {path + QStringLiteral("/data/Bell_Periods.mdb"), path + QStringLiteral("/data"),
                                           path + QLatin1Char('/') + Work_Marker_Name(), path}) {
                if (QFileInfo::exists(touched))
                    QVERIFY(Set_Modified(touched, now.addSecs(-entry.Age_Seconds)));
            }
        }

        // Cleaning up is a side effect of a successful init, so a new folder has to be created to
        // see it.
        const TCli_Result created = Run({QStringLiteral("init"), QStringLiteral("New")});

        QCOMPARE(created.Status, 0);
        for (const TEntry& entry : entries)
            QVERIFY2(QFileInfo::exists(Root + entry.Name) == entry.Stays, qPrintable(entry.Name));
        // The hidden entries that stay are not offered as data folders.
        QCOMPARE(List_Data_Folders(Root), (QStringList{QStringLiteral("Default"), QStringLiteral("New")}));
    }

    void Init_Creates_The_Root_And_The_Folder()
    {
        // Two levels are missing, "new root" and All_Data, and init has to create both. The path
        // has a space and no slash at its end.
        const QString root = Dir->path() + QStringLiteral("/new root/All_Data");
        const QString name = QString::fromUtf8("مدرسة");

        const TCli_Result created = Run_Command_Line({QStringLiteral("--root"), root, QStringLiteral("init"), name});

        QCOMPARE(created.Status, 0);
        QCOMPARE(created.Err, QString());
        QCOMPARE(created.Out, QDir::toNativeSeparators(root + QLatin1Char('/') + name) + QLatin1Char('\n'));
        // More than an empty directory is expected here, unlike what Make_Folders creates.
        QVERIFY(Is_Valid_Data_Folder(root + QLatin1Char('/') + name));
        const TCli_Result listed = Run_Command_Line({QStringLiteral("--root"), root, QStringLiteral("folders")});
        // The new folder is the only one in its root and is therefore marked as current.
        QCOMPARE(listed.Out, QStringLiteral("*\t") + name + QLatin1Char('\n'));
    }

    void Database_Failures_End_With_A_Plain_Message_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("command");
        const QStringList table_add{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Extra")};
        QTest::newRow("read-only database file")
            << "read-only file" << false << "The database file is read-only" << table_add;
        // The database file itself stays writable in this row. SQLite puts its journal beside the
        // database, so a folder that takes no new files stops a change too.
        QTest::newRow("read-only data folder, in Arabic")
            << "read-only folder" << true << QStringLiteral(u"المجلد الذي يحتوي ملف قاعدة البيانات لا يسمح بالتعديل")
            << table_add;
        // The same damage is told in two ways: a change is refused with "This database is
        // damaged", while a listing reports that its work could not be done.
        QTest::newRow("damaged page, a change") << "damaged" << false << "This database is damaged" << table_add;
        // A listing does not scan the whole file first: the read that meets the damage tells.
        QTest::newRow("damaged page, a listing")
            << "damaged" << false << "The database is damaged, so this work could not be done"
            << QStringList{QStringLiteral("tables")};
    }

    void Database_Failures_End_With_A_Plain_Message()
    {
        QFETCH(QString, fault);
        QFETCH(bool, arabic);
        QFETCH(QString, sentence);
        QFETCH(QStringList, command);
        Make_Data_Root(Root, {QStringLiteral("Default")});
        const QString database = Root + QStringLiteral("Default/data/Bell_Periods.mdb");
        // Declared before ordinary_user and therefore destroyed after it, also when a failed check
        // returns early. Keep this order.
        const TWritable_Again writable_again(Dir->path());
        std::unique_ptr<TOrdinary_User_Access> ordinary_user;
        if (fault == QLatin1String("damaged")) {
            QFile file(database);
            // The first 100 bytes of an SQLite file are its header. Writing at 4096 leaves it
            // intact, so the file is still recognised as a database and the damage is met only
            // further in. The QFile closes at the end of this block, which puts the bytes on disk
            // before the command runs.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(4096));
            file.write(QByteArray(8, '\xFF'));
        } else {
            // An account such as root may write in spite of the permission bits, and the fault
            // could then not be produced.
            if (!TOrdinary_User_Access::Possible())
                QSKIP("permission bits do not bind for this account here");
            Open_To_Everybody(Dir->path());
            // Set after the tree has been opened, so that the narrow mode is the one that remains.
            // 0444 lets the file be read only; 0555 lets the folder be entered and read, but no
            // file be created in it.
            QVERIFY(Set_Mode(fault == QLatin1String("read-only file") ? database : QFileInfo(database).path(),
                             fault == QLatin1String("read-only file") ? 0444 : 0555));
            // Taken on last, when the modes are already set, and given back right after the run,
            // so the checks do not depend on it.
            ordinary_user = std::make_unique<TOrdinary_User_Access>();
        }

        const TCli_Result result =
            Run(QStringList{QStringLiteral("--lang"), arabic ? QStringLiteral("ar") : QStringLiteral("en")} + command);
        ordinary_user.reset();

        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        const QString details_label = arabic ? QStringLiteral(u"التفاصيل: ") : QStringLiteral("Details: ");
        // The line break is part of the search, so the label has to begin a line of its own. A
        // position above 0 means that a message stands before it.
        const qsizetype details_at = result.Err.indexOf(QLatin1Char('\n') + details_label);
        QVERIFY2(details_at > 0, qPrintable(result.Err));
        const QString message = result.Err.left(details_at);
        QVERIFY2(message.startsWith(sentence), qPrintable(result.Err));
        // The operator's part names the file concerned, and leaves the database engine's name out,
        // which may appear only in the details.
        QVERIFY2(message.contains(QDir::toNativeSeparators(database)), qPrintable(result.Err));
        QVERIFY2(!message.contains(QLatin1String("SQLite")), qPrintable(result.Err));
        // The details are one line, the last one.
        QVERIFY2(result.Err.indexOf(QLatin1Char('\n'), details_at + 1) == result.Err.size() - 1, qPrintable(result.Err));
    }

    // A folder on a read-only share or a locked-down account can still be looked at: the
    // commands that only read work there, and the file is left exactly as it was.
    void Listings_Work_On_A_Read_Only_Folder()
    {
        if (!TOrdinary_User_Access::Possible())
            QSKIP("permission bits do not bind for this account here");
        Make_Data_Root(Root, {QStringLiteral("Default")});
        // The table is added while the folder is still writable, and before the bytes are read for
        // comparison.
        QCOMPARE(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term 1")}).Status, 0);
        const QString database = Root + QStringLiteral("Default/data/Bell_Periods.mdb");
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const TWritable_Again writable_again(Dir->path());
        Open_To_Everybody(Dir->path());
        // Only the folder is closed, not the file: a command that tried to begin a change would
        // fail to create its journal here.
        QVERIFY(Set_Mode(QFileInfo(database).path(), 0555));
        auto ordinary_user = std::make_unique<TOrdinary_User_Access>();

        // The runs come first and the checks later, so that the ordinary access is given back
        // before a failed check can return.
        const TCli_Result tables = Run({QStringLiteral("tables")});
        const TCli_Result alarms = Run({QStringLiteral("alarm"), QStringLiteral("list")});
        const TCli_Result columns = Run({QStringLiteral("columns")});
        ordinary_user.reset();

        QCOMPARE(tables.Err, QString());
        QCOMPARE(tables.Status, 0);
        QVERIFY2(tables.Out.contains(QLatin1String("\tTerm 1\t0\t*")), qPrintable(tables.Out));
        QCOMPARE(alarms.Status, 0);
        QCOMPARE(columns.Status, 0);
        // The same QFile is opened again, so this reads the file as it is after the three
        // commands.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // "-journal" is the name SQLite gives the rollback journal beside a database; one left
        // here would mean that a change had been started.
        QVERIFY(!QFileInfo::exists(database + QStringLiteral("-journal")));
    }

    void Language_Of_Messages_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("arabic");

        const QByteArray none("<none>");
        QTest::newRow("--lang ar") << none << QStringList{"--lang", "ar"} << true;
        QTest::newRow("--lang en over Config.ini's ar") << QByteArray("ar\r\nDefault\r\n") << QStringList{"--lang", "en"} << false;
        QTest::newRow("Config.ini's ar") << QByteArray("ar\r\nDefault\r\n") << QStringList{} << true;
        // The language is recognised without a line end and without a folder name after it.
        QTest::newRow("Config.ini with the single line ar") << QByteArray("ar") << QStringList{} << true;
        // The language word is compared with its letter case, unlike folder names.
        QTest::newRow("capital AR in Config.ini means English") << QByteArray("AR\r\nDefault\r\n") << QStringList{} << false;
        QTest::newRow("no Config.ini means English") << none << QStringList{} << false;
    }

    void Language_Of_Messages()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, options);
        QFETCH(bool, arabic);
        Make_Folders({QStringLiteral("Default")});
        Write_Config(config);

        // Two failures from different places: an option that names no folder, and a command that
        // refuses its argument. Both quote only Latin names, so Arabic letters can come only from
        // the message. The options are copied because the list is used twice.
        const TCli_Result missing = Run(QStringList(options) << "--folder" << "Gone" << "folders");
        const TCli_Result refused = Run(QStringList(options) << "init" << "Default");

        QCOMPARE(missing.Status, 1);
        QCOMPARE(refused.Status, 1);
        QVERIFY(!missing.Err.isEmpty());
        QVERIFY(!refused.Err.isEmpty());
        // Compared with the expected value, not just tested, so Arabic text in an English run
        // fails too.
        QVERIFY2(Has_Arabic(missing.Err) == arabic, qPrintable(missing.Err));
        QVERIFY2(Has_Arabic(refused.Err) == arabic, qPrintable(refused.Err));
    }

    void Prompts_Answer_By_Yes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");  // which kind of question is asked
        QTest::addColumn<bool>("answer");

        QTest::newRow("Yes/No with --yes") << true << "yes-no" << true;
        QTest::newRow("Yes/No without --yes") << false << "yes-no" << false;
        QTest::newRow("OK/Cancel with --yes") << true << "ok-cancel" << true;
        QTest::newRow("OK/Cancel without --yes") << false << "ok-cancel" << false;
        // --yes can agree to a question but has no text to offer, so the box counts as cancelled.
        QTest::newRow("input box with --yes is cancelled") << true << "input" << false;
    }

    void Prompts_Answer_By_Yes()
    {
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(bool, answer);
        QString err;
        QTextStream stream(&err);
        TCli_Prompts prompts(stream, yes);
        const QString text = QStringLiteral("Delete the table?");

        // Starts as the opposite of the expected answer, so the test cannot pass on a value that
        // was never set.
        bool given = !answer;
        QString value = QStringLiteral("proposed");
        if (question == QLatin1String("yes-no"))
            given = prompts.Ask_Yes_No(text);
        else if (question == QLatin1String("ok-cancel"))
            given = prompts.Ask_Ok_Cancel(text);
        else
            given = prompts.Input_Box(QStringLiteral("Rename"), text, value);
        // QTextStream may hold text back; without the flush err could still be empty.
        stream.flush();

        QCOMPARE(given, answer);
        // The question is written even when --yes answers it, so the operator can read what was
        // agreed to.
        QVERIFY2(err.contains(text), qPrintable(err));
        // A cancelled input box must leave the proposed text untouched.
        QCOMPARE(value, QStringLiteral("proposed"));
    }

    void Prompts_Write_Messages_Line_By_Line_And_Pick_Nothing()
    {
        QString err;
        QTextStream stream(&err);
        TCli_Prompts prompts(stream, true);

        prompts.Show_Message(TMessage_Kind::Error, QStringLiteral("first\rsecond\r\nthird"));
        stream.flush();

        // Both a lone carriage return and the pair with a line feed become one line end, so the
        // pair does not produce an empty line. The last line gets an end as well.
        QCOMPARE(err, QStringLiteral("first\nsecond\nthird\n"));
        // An empty string means nothing was chosen. These prompts were made with yes set to true,
        // so even --yes does not pick a file or a folder.
        QCOMPARE(prompts.Open_File(QStringLiteral("Sound"), QStringLiteral("*.mp3")), QString());
        QCOMPARE(prompts.Save_File(QStringLiteral("Export"), QStringLiteral("*.xlsx"), QStringLiteral("a.xlsx")), QString());
        QCOMPARE(prompts.Pick_Folder(QStringLiteral("Import")), QString());
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Commands)
#include "test_cli_commands.moc"
