// "jaras-cli folder ...": what the command line adds to the window's data folder box:
// --yes for questions, exit statuses, Config.ini following a rename or delete without a
// window, and the messages in the --lang language.

#include "cli_run_helper.h"
#include "support/file_access.h"
#include "support/fixtures.h"
#include "support/mounted_disk.h"
#include "core/program_values.h"
#include "store/data_folders.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QtTest>

#include <memory>

namespace {

// Every entry of a folder, hidden ones too, so that a work copy left behind shows.
QStringList Entries(const QString& folder)
{
    // On Unix a name beginning with a dot counts as hidden and is listed only with QDir::Hidden.
    // Sorting by name lets two lists be compared directly. A folder that does not exist also gives
    // an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Each test builds its own data root in a temporary folder, runs one command line on it and
// compares status, output and what is then on disk. The table of commands covers the ordinary
// results and refusals, two further tests look closer at export, and faults repeats export, import
// and rename where writing fails. Refusals are checked as much by what stays unchanged as by their
// message.
class TTest_Cli_Folder : public QObject
{
    Q_OBJECT

private slots:
    // Each row streams its values in the order of the columns, and their types must match the
    // column types exactly. Every row starts with School among its folders, because commands puts
    // a file into it and names it as current.
    void commands_data()
    {
        QTest::addColumn<QStringList>("folders");
        // "SOURCE" stands for a data folder outside the root, "BROKEN" for one without
        // data/port.mp3, "DEST" for an export destination already holding School.
        QTest::addColumn<QStringList>("args");
        // 0 when the command did its work, 1 when it failed, was refused or was declined.
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("folders_after");
        // Config.ini after the command (language line, current folder).
        QTest::addColumn<QStringList>("config_after");
        // A piece of stderr, or empty.
        QTest::addColumn<QString>("err_has");

        const QStringList one{QStringLiteral("School")};
        // Listed folders are compared in order, so the expected lists are alphabetical: Mosque
        // before School.
        const QStringList two{QStringLiteral("Mosque"), QStringLiteral("School")};
        // What commands writes to Config.ini beforehand; rows that expect it again show that the
        // command left the settings alone.
        const QStringList ar_school{QStringLiteral("ar"), QStringLiteral("School")};
        // Splits at every single space, so no argument in these rows can contain one: "--yes
        // folder delete School" becomes four arguments.
        const auto words = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); };

        // "--lang en" holds for this run only, so the file keeps "ar". The name is typed as
        // "mosque" but stored as the folder is spelled, "Mosque".
        QTest::newRow("use keeps the language line") << two << words("--lang en folder use mosque") << 0 << two
                                                     << QStringList{QStringLiteral("ar"), QStringLiteral("Mosque")}
                                                     << QString();
        QTest::newRow("use of a missing folder") << one << words("folder use Nowhere") << 1 << one << ar_school
                                                 << QStringLiteral("Nowhere");
        // Without "--yes" the question still appears on stderr, but it is taken as answered No, so
        // both folders stay.
        QTest::newRow("delete without --yes is declined") << two << words("folder delete School") << 1 << two
                                                          << ar_school << QStringLiteral("will be deleted");
        // School was current, so Config.ini has to pass to the remaining folder or it would name
        // one that is gone.
        QTest::newRow("delete of the current folder moves Config.ini")
            << two << words("--yes folder delete School") << 0 << QStringList{QStringLiteral("Mosque")}
            << QStringList{QStringLiteral("ar"), QStringLiteral("Mosque")} << QString();
        // "--yes" answers questions but does not lift this rule: the root keeps at least one data
        // folder.
        QTest::newRow("delete of the last folder is refused") << one << words("--yes folder delete School") << 1 << one
                                                              << ar_school << QStringLiteral("last data folder");
        // The old name is found in any case ("school" for School), and the current folder in
        // Config.ini follows to Term2.
        QTest::newRow("rename of the current folder moves Config.ini")
            << one << words("folder rename school Term2") << 0 << QStringList{QStringLiteral("Term2")}
            << QStringList{QStringLiteral("ar"), QStringLiteral("Term2")} << QString();
        QTest::newRow("rename to the same name changes nothing") << one << words("folder rename School School") << 0
                                                                 << one << ar_school << QString();
        QTest::newRow("rename onto an existing folder fails")
            << two << words("folder rename School Mosque") << 1 << two << ar_school << QStringLiteral("Mosque");
        // The path would carry the folder out of the root, where it would no longer be listed;
        // commands also checks that no Outside appears.
        QTest::newRow("rename out of the root is refused")
            << one << words("folder rename School ../Outside") << 1 << one << ar_school << QStringLiteral("not a valid");
        // A hidden name would vanish from the list and take the building folders' shape,
        // which init, import and restore clear away: refused, saying why.
        QTest::newRow("rename to a building folder's name is refused")
            << one << words("folder rename School .jaras-new-School") << 1 << one << ar_school
            << QStringLiteral("does not begin with \".\"");
        QTest::newRow("rename to a hidden name is refused in Arabic")
            << one << words("--lang ar folder rename School .School") << 1 << one << ar_school
            << QStringLiteral(u"أدخل اسماً لا يبدأ بنقطة");
        // Config.ini lies in the root beside the data folders, so a folder of that name would
        // stand where the settings file belongs.
        QTest::newRow("rename to the settings file's name is refused")
            << one << words("folder rename School Config.ini") << 1 << one << ar_school
            << QStringLiteral("settings file");
        QTest::newRow("import under a hidden name is refused")
            << one << words("folder import SOURCE --name .jaras-new-Annex") << 1 << one << ar_school
            << QStringLiteral("does not begin with \".\"");
        // An import changes the current folder from School to the new one, while the language line
        // stays.
        QTest::newRow("import under its own name becomes current")
            << one << words("folder import SOURCE") << 0 << QStringList{QStringLiteral("Annex"), QStringLiteral("School")}
            << QStringList{QStringLiteral("ar"), QStringLiteral("Annex")} << QString();
        QTest::newRow("import under --name") << one << words("folder import SOURCE --name Spring") << 0
                                             << QStringList{QStringLiteral("School"), QStringLiteral("Spring")}
                                             << QStringList{QStringLiteral("ar"), QStringLiteral("Spring")} << QString();
        // "school" clashes with School although the case differs, so two folders cannot differ by
        // case alone.
        QTest::newRow("import under a taken name") << one << words("folder import SOURCE --name school") << 1 << one
                                                   << ar_school << QStringLiteral("There is a data folder with the name");
        QTest::newRow("import under a path") << one << words("folder import SOURCE --name ../Outside") << 1 << one
                                             << ar_school << QStringLiteral("not a valid");
        QTest::newRow("import of a folder that is not a data folder")
            << one << words("folder import BROKEN") << 1 << one << ar_school
            << QStringLiteral("The selected folder is not right");
        // The language has to be given here even though Config.ini says Arabic, since commands
        // adds English to rows that name none.
        QTest::newRow("import message in Arabic") << one << words("--lang ar folder import BROKEN") << 1 << one
                                                  << ar_school
                                                  << QStringLiteral(u"المجلد المختار لا يحقق المعايير المطلوبة");
        QTest::newRow("export onto a folder of that name without --yes") << one << words("folder export DEST") << 1
                                                                         << one << ar_school
                                                                         << QStringLiteral("already holds");
    }

    // Runs one row: builds the root, a good and a broken source and an export destination, puts
    // their real paths into the arguments, runs the command and checks the result. All of these
    // exist in every row, so a command that touches the wrong one is noticed.
    void commands()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, folders_after);
        QFETCH(QStringList, config_after);
        QFETCH(QString, err_has);

        QTemporaryDir dir;
        // The returned root is joined to names without a slash in between, so it has to end with
        // one.
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("root")), folders);
        Write_File(root + QStringLiteral("Config.ini"), "ar\r\nSchool\r\n");
        Write_File(root + QStringLiteral("School/Songs/keep.mp3"), "keep");
        const QString elsewhere = Make_Data_Root(dir.filePath(QStringLiteral("elsewhere")), {QStringLiteral("Annex")});
        // Annex goes without a Songs folder, which shows that such a folder is still accepted by
        // import; a later check expects the copy to lack it too.
        QDir(elsewhere + QStringLiteral("Annex/Songs")).removeRecursively();
        Make_Data_Root(dir.filePath(QStringLiteral("broken")), {QStringLiteral("Broken")});
        // With this one file gone the folder no longer passes as a data folder, which is the case
        // BROKEN needs.
        QFile::remove(dir.filePath(QStringLiteral("broken/Broken/data/port.mp3")));
        const QString dest = dir.filePath(QStringLiteral("usb"));
        // The destination's School holds only this file, so anything else found there later was
        // put there by the command.
        Write_File(dest + QStringLiteral("/School/Songs/keep.mp3"), "older");

        // Replaced here and not in the table, because the temporary paths are known only now. Just
        // a whole argument is matched, and the loop changes the fetched list in place.
        for (QString& arg : args) {
            if (arg == QLatin1String("SOURCE"))
                arg = elsewhere + QStringLiteral("Annex");
            else if (arg == QLatin1String("BROKEN"))
                arg = dir.filePath(QStringLiteral("broken/Broken"));
            else if (arg == QLatin1String("DEST"))
                arg = dest;
        }
        // Config.ini says Arabic; the rows read the English messages unless they choose.
        if (!args.contains(QStringLiteral("--lang")))
            args.prepend(QStringLiteral("--lang=en"));
        const TCli_Result result = Run_Command_Line(QStringList{QStringLiteral("--root"), root} + args);

        // The status is checked first, with stderr as the failure text, so that a wrong result
        // shows the command's own reason.
        QVERIFY2(result.Status == status, qPrintable(result.Err));
        if (!err_has.isEmpty())
            QVERIFY2(result.Err.contains(err_has), qPrintable(result.Err));
        QCOMPARE(List_Data_Folders(root), folders_after);
        QCOMPARE(Read_Config_Lines(root + QStringLiteral("Config.ini")), config_after);
        // "../Outside" seen from the root is a folder beside it. The next check covers the other
        // outcome, a folder made inside the root after the dots were dropped.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Outside"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("root/Outside"))));
        // Nothing is copied from a folder that is not a data folder, nor over the older file
        // without a Yes; the current folder's own file stays wherever the folder now is.
        QCOMPARE(Read_File(dest + QStringLiteral("/School/Songs/keep.mp3")), QByteArray("older"));
        // The export without a Yes must not add to the older folder either, not only leave its
        // file alone.
        QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/School/data")));
        // keep.mp3 was written only into School, so the three other names are left out and the
        // check applies to School or to its new name Term2.
        for (const QString& folder : folders_after) {
            if (folder != QLatin1String("Mosque") && folder != QLatin1String("Annex") && folder != QLatin1String("Spring"))
                QCOMPARE(Read_File(root + folder + QStringLiteral("/Songs/keep.mp3")), QByteArray("keep"));
            // What is listed must also be complete: a renamed or imported folder has to be usable
            // as a data folder.
            QVERIFY(Is_Valid_Data_Folder(root + folder));
        }
        // Only a successful import ends with Annex or Spring in the list. The new folder is then
        // the current one, so the second line of config_after gives its name.
        if (folders_after.contains(QStringLiteral("Annex")) || folders_after.contains(QStringLiteral("Spring"))) {
            const QString imported = root + config_after.value(1);
            QVERIFY(!QFileInfo::exists(imported + QStringLiteral("/Songs")));
            // Nothing but the new folder's path goes to stdout, in the platform's own separators,
            // so a script can use it as it is.
            QCOMPARE(result.Out.trimmed(), QDir::toNativeSeparators(imported));
        }
    }

    // The counterpart of the declined export in the table: with "--yes" the older file is replaced
    // and the missing parts are added until the destination's School is a complete data folder.
    void export_with_yes_copies_everything()
    {
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("root")), {QStringLiteral("School")});
        Write_File(root + QStringLiteral("School/Songs/keep.mp3"), "keep");
        const QString dest = dir.filePath(QStringLiteral("usb"));
        Write_File(dest + QStringLiteral("/School/Songs/keep.mp3"), "older");

        const TCli_Result result = Run_Command_Line(
            {QStringLiteral("--root"), root, QStringLiteral("--yes"), QStringLiteral("folder"), QStringLiteral("export"), dest});

        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(Read_File(dest + QStringLiteral("/School/Songs/keep.mp3")), QByteArray("keep"));
        QVERIFY(Is_Valid_Data_Folder(dest + QStringLiteral("/School")));
        // The question for the folder, then the one for the file it replaced.
        QCOMPARE(result.Err.count(QStringLiteral("already")), 2);

        // Into the data folder itself: refused, nothing copied.
        const TCli_Result inside = Run_Command_Line({QStringLiteral("--root"), root, QStringLiteral("--yes"),
                                                     QStringLiteral("folder"), QStringLiteral("export"),
                                                     root + QStringLiteral("School/Profiles")});
        // "--yes" does not get past this refusal. An export goes into a folder named after the
        // data folder, so a copy would have appeared as School/Profiles/School, inside what was
        // being copied.
        QCOMPARE(inside.Status, 1);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("School/Profiles/School")));
    }

    // An export into the data folder is refused before anything is made: a destination
    // that does not exist yet is not created, also when reached through a link.
    void export_into_the_data_folder_makes_nothing_data()
    {
        QTest::addColumn<QString>("destination");  // under the temporary folder
        QTest::newRow("the data folder itself") << "root/School";
        // Two levels are missing here, so a check that looks only at the direct parent would find
        // nothing to compare.
        QTest::newRow("a new folder inside it") << "root/School/new/deeper";
        // The link stands outside the root and points to School, so the text of the path does not
        // show that it ends inside. The existing part has to be resolved, as "new" itself is not
        // there yet.
        QTest::newRow("a new folder inside it, through a link") << "link/new";
    }

    void export_into_the_data_folder_makes_nothing()
    {
        QFETCH(QString, destination);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("root")), {QStringLiteral("School")});
        QVERIFY(QFile::link(root + QStringLiteral("School"), dir.filePath(QStringLiteral("link"))));
        // Lists every path below the root, hidden ones included. The iterator promises no order,
        // so the list is sorted before it is compared. Names are compared, not file contents.
        const auto tree = [&root] {
            QStringList entries;
            QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                entries << it.next();
            entries.sort();
            return entries;
        };
        // Taken after the set-up and right before the command, so any difference comes from the
        // command.
        const QStringList before = tree();
        const TCli_Result result = Run_Command_Line({QStringLiteral("--root"), root, QStringLiteral("--lang"),
                                                     QStringLiteral("en"), QStringLiteral("--yes"), QStringLiteral("folder"),
                                                     QStringLiteral("export"), dir.filePath(destination)});
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(QStringLiteral("cannot be exported into itself")), qPrintable(result.Err));
        QCOMPARE(tree(), before);
    }

    // Copies and renames on a real full or read-only disk, or into a folder the program may
    // not write in: exit status 1, no path printed, nothing half-made left where it went,
    // and the operator reads the file and the reason in the --lang language.
    void faults_data()
    {
        QTest::addColumn<QString>("command");  // export, import or rename
        // "full", "read-only" (a read-only disk), "no permission" (a folder of mode 555).
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("lang");
        // Pieces of stderr.
        QTest::addColumn<QStringList>("err_has");

        // The pieces give the file and the reason separately, so the wording between them may
        // change. File names stay the same in the Arabic rows.
        QTest::newRow("export to a full disk") << "export" << "full" << "en"
                                               << QStringList{"big.mp3", "is full"};
        QTest::newRow("export to a full disk, in Arabic")
            << "export" << "full" << "ar" << QStringList{"big.mp3", QStringLiteral(u"ممتلئ")};
        QTest::newRow("export to a read-only disk") << "export" << "read-only" << "en"
                                                    << QStringList{"School", "can only be read"};
        QTest::newRow("export to a folder without permission")
            << "export" << "no permission" << "en" << QStringList{"School", "no permission"};
        QTest::newRow("export to a folder without permission, in Arabic")
            << "export" << "no permission" << "ar" << QStringList{"School", QStringLiteral(u"لا توجد صلاحية")};
        QTest::newRow("import onto a full disk") << "import" << "full" << "en"
                                                 << QStringList{"big.mp3", "is full", "could not be imported"};
        QTest::newRow("import onto a full disk, in Arabic")
            << "import" << "full" << "ar" << QStringList{"big.mp3", QStringLiteral(u"ممتلئ"), QStringLiteral(u"تعذر استيراد")};
        // A rename needs little or no room itself, but rewriting Config.ini does. The failure
        // therefore comes at the settings file, and the folder has to end up under its old name,
        // as the message says.
        QTest::newRow("rename on a full disk")
            << "rename" << "full" << "en" << QStringList{"Term2", "settings file", "keeps its name \"School\""};
        QTest::newRow("rename on a full disk, in Arabic")
            << "rename" << "full" << "ar" << QStringList{"Term2", QStringLiteral(u"ملف الإعدادات")};
    }

    // The order matters: first everything is written, then the contents are noted, then the fault
    // is put in place, and only then does the command run. A fault set earlier would break the
    // set-up instead of the command.
    void faults()
    {
        QFETCH(QString, command);
        QFETCH(QString, fault);
        QFETCH(QString, lang);
        QFETCH(QStringList, err_has);

        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("small"));
        // The disk at fault: the export's destination, or the data root of an import or rename.
        std::unique_ptr<TMounted_Disk> disk;
        QString why;
        // For "no permission" the first condition is false and no disk is mounted. Otherwise the
        // disk is assigned within the condition, and a null result skips the row with the reason,
        // as mounting is not possible everywhere.
        if (fault != QLatin1String("no permission") && !(disk = TMounted_Disk::Small(small, 512 * 1024, why)))
            QSKIP(qPrintable(why));
        // Declared after dir and disk, so it is destroyed before both, while the folder still
        // exists.
        const TWritable_Again writable_again(dir.path());
        // An export reads from an ordinary disk and writes to the small one; an import or rename
        // has its whole root on the small one, as that is where it writes.
        const QString root
            = Make_Data_Root(command == QLatin1String("export") ? dir.filePath(QStringLiteral("root")) : small + QStringLiteral("/root"),
                             {QStringLiteral("School")});
        Write_File(root + QStringLiteral("Config.ini"), "en\r\nSchool\r\n");
        // Sounds larger than the small disk.
        if (command == QLatin1String("export"))
            Write_File(root + QStringLiteral("School/Songs/big.mp3"), QByteArray(1 << 20, 'b'));
        // big.mp3 is 1 << 20 bytes, 1 MiB, while the disk was asked for with 512 * 1024, half of
        // that, so the copy runs out of room partway. The source is built in every row but used
        // only by import.
        const QString source = Make_Data_Root(dir.filePath(QStringLiteral("elsewhere")), {QStringLiteral("Annex")})
                               + QStringLiteral("Annex");
        Write_File(source + QStringLiteral("/Songs/big.mp3"), QByteArray(1 << 20, 'b'));
        // Only an export writes here. For import and rename it is an ordinary folder that has to
        // stay empty.
        const QString dest = command == QLatin1String("export") && fault != QLatin1String("no permission")
                                 ? small
                                 : dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(dest);
        // Includes Config.ini and hidden names, so a leftover work copy or temporary settings file
        // in the root makes the later comparison fail.
        const QStringList root_before = Entries(root);

        QStringList args{QStringLiteral("--root"), root, QStringLiteral("--lang"), lang, QStringLiteral("folder"), command};
        if (command == QLatin1String("export"))
            args << dest;
        else if (command == QLatin1String("import"))
            args << source;
        else
            args << QStringLiteral("School") << QStringLiteral("Term2");

        // Held by pointer because just one kind of fault needs it and because it has to end before
        // the checks do.
        std::unique_ptr<TOrdinary_User_Access> ordinary_user;
        // Export and import fill the disk with big.mp3 themselves; a rename copies no sounds, so
        // the room is used up beforehand. This comes after the root and Config.ini were written,
        // which need some of it.
        if (fault == QLatin1String("full") && command == QLatin1String("rename"))
            QVERIFY(disk->Fill());
        if (fault == QLatin1String("read-only"))
            QVERIFY2(disk->Make_Read_Only(why), qPrintable(why));
        if (fault == QLatin1String("no permission")) {
            // An account such as root may write regardless of the mode bits, so the export would
            // succeed and the row would prove nothing.
            if (!TOrdinary_User_Access::Possible())
                QSKIP("permission bits do not bind for this account here");
            Open_To_Everybody(dir.path());
            // Mode 555 lets everybody enter and list the folder but create nothing in it. It is
            // set after the temporary folder is opened up, as dest lies within that folder.
            QVERIFY(Set_Mode(dest, 0555));
            ordinary_user = std::make_unique<TOrdinary_User_Access>();
        }
        const TCli_Result result = Run_Command_Line(args);
        // Given up right after the command, so that the checks and the removal of the temporary
        // folder run with the test's own rights.
        ordinary_user.reset();

        QCOMPARE(result.Status, 1);
        // A path on stdout would tell a script that the folder is there, so a failed command
        // prints none.
        QCOMPARE(result.Out, QString());
        for (const QString& piece : err_has)
            QVERIFY2(result.Err.contains(piece), qPrintable(result.Err));
        // Nothing half-made is left to be listed, refused or opened later.
        QCOMPARE(Entries(dest), QStringList());
        QCOMPARE(Entries(root), root_before);
        QCOMPARE(List_Data_Folders(root), QStringList{QStringLiteral("School")});
        // The settings must still name School, also after the rename that failed while writing
        // them.
        QCOMPARE(Read_Config_Lines(root + QStringLiteral("Config.ini")), (QStringList{"en", "School"}));
        QVERIFY(Is_Valid_Data_Folder(root + QStringLiteral("School")));
    }
};

// The class is declared in this source file, so the moc output included below is what supplies its
// meta-object code; without it the program does not link.
QTEST_MAIN(TTest_Cli_Folder)
#include "test_cli_folder.moc"
