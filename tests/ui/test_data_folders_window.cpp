// The data folder box of the main window, pressed as the operator presses it, on a data
// root of the test's own: switching, import, export, rename and delete, with their edge
// cases in one table.

#include "window_fixture.h"

#include "support/fixtures.h"
#include "support/mounted_disk.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/settings_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The window on a data root with the data folders `names`, "Default" current; the root
// on a small disk of its own when `disk_bytes` is given.
struct TFolders_Window
{
    // The order here matters: the disk is put in place first, then the folders and Config.ini are
    // written, then the window is built and started on them. With `disk_bytes` at 0 no disk is
    // made and Disk stays null. Disk is also null when the small disk could not be made, so a test
    // that asks for one checks it before relying on it.
    explicit TFolders_Window(const QStringList& names, qint64 disk_bytes = 0)
    {
        if (disk_bytes > 0)
            Disk = TMounted_Disk::Small(Dir.filePath(QStringLiteral("All_Data")), disk_bytes, Disk_Error);
        // The rest of the fixture and the tests append names straight to Root, as in Root +
        // "Config.ini", so it has to end in a slash.
        Root = Make_Data_Root(Dir.filePath(QStringLiteral("All_Data")), names);
        // The first line is the language and the second the current data folder, which is why the
        // tests read the folder as `Config().value(1)`.
        Write_File(Root + QStringLiteral("Config.ini"), "en\r\nDefault\r\n");
        // A file of the current folder that a wrongly aimed rename or delete would take along.
        Write_File(Root + QStringLiteral("Default/Songs/keep.mp3"), "keep");
        Use_Data_Root(Root);
        Time.Time = Saturday_Morning();
        Window = std::make_unique<TForm_Alarm>(Data_Module, Prompts, Desktop, Time);
        // The dialer is set after construction but before Form_Create, so that it is in place when
        // the window starts up.
        Window->Clock_Link.Dialer = &Shared_Loopback_Dialer();
        Window->Form_Create();
        Window->show();
    }

    // `name` is the button's object name, and it must exist, since findChild gives null for an
    // unknown one. The press is handled before this returns, so a test queues its answers in
    // Prompts before the click and can compare results right after it.
    void Click(const char* name) const
    {
        QTest::mouseClick(Window->findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QStringList Listed() const
    {
        QStringList items;
        for (int i = 0; i < Side_Of(*Window).ComboBox_Data->count(); ++i)
            items << Side_Of(*Window).ComboBox_Data->itemText(i);
        return items;
    }
    // The file is read again on each call, so the result is what is on disk now and not what the
    // window believes.
    QStringList Config() const { return Read_Config_Lines(Root + QStringLiteral("Config.ini")); }
    // A data folder elsewhere to import, with or without Songs.
    QString Source(bool valid, bool songs)
    {
        // The folder is rebuilt from nothing on each call, so a second call in the same test does
        // not inherit songs that were added after the first. It lies beside All_Data, hence
        // outside the small disk when the data root is on one.
        const QString source = Dir.filePath(QStringLiteral("elsewhere/Annex"));
        QDir(source).removeRecursively();
        Make_Data_Root(Dir.filePath(QStringLiteral("elsewhere")), {QStringLiteral("Annex")});
        Write_File(source + QStringLiteral("/Profiles/note.txt"), "profiles");
        // Songs is removed whole, not just emptied, so that without `songs` the source has no such
        // folder. edge_cases then checks that the import does not make one up.
        QDir(source + QStringLiteral("/Songs")).removeRecursively();
        // Not named by an alarm id: a file named by the next id, with no row, is what a
        // killed insert leaves, and the store tidies it away on opening.
        if (songs)
            Write_File(source + QStringLiteral("/Songs/bell.mp3"), "song");
        // Taking away this one file is enough to make the folder count as no data folder;
        // everything else stays as in the valid case.
        if (!valid)
            QFile::remove(source + QStringLiteral("/data/port.mp3"));
        return source;
    }

    // Members are destroyed in reverse order, so the order of these fields matters. Window goes
    // first, while the data module, prompts, desktop and clock it was given still exist, and Disk
    // goes before Dir, the temporary directory in which it is mounted.
    QTemporaryDir Dir;
    std::unique_ptr<TMounted_Disk> Disk;
    QString Disk_Error;
    QString Root;
    TForm_DataModule Data_Module;
    TScripted_Prompts Prompts;
    TRecording_Desktop Desktop;
    TFixed_Time_Source Time;
    std::unique_ptr<TForm_Alarm> Window;
};

}  // namespace

// Each test builds a TFolders_Window of its own, queues the answers, acts on the window and then
// compares several views of the same fact: the folders on disk, Config.ini, the list in the window
// and the global Data_Folder_Name. A fault that updates only one of them shows up as a
// disagreement.
class Test_Data_Folders_Window : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. copies_on_a_full_disk sets
    // Is_Arabic and leaves it so; without the reset, the test after its last row would run in
    // Arabic.
    void init() { Is_Arabic = false; }

    // The values of a row must follow the order of the columns. In most rows the two empty values
    // after the button mean that no picker and no input box is expected.
    void edge_cases_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("button");
        // Import: "valid", "valid with songs", "not a data folder"; empty for no picker.
        QTest::addColumn<QString>("source");
        // The input box's answer; "<cancel>" presses Cancel; empty for no input box.
        QTest::addColumn<QString>("input");
        // The Yes/No answer: -1 when no question is expected.
        QTest::addColumn<int>("yes_no");
        QTest::addColumn<bool>("delete_fails");
        // Written in name order without regard to case, because it is compared as a list with both
        // the disk and the combo box. "Annex" therefore comes before "Default".
        QTest::addColumn<QStringList>("folders_after");
        QTest::addColumn<QString>("current_after");
        // The one message expected, or empty.
        QTest::addColumn<QString>("message");
        // True when the window must close and report Program_Ended exactly once.
        QTest::addColumn<bool>("ended");

        const QStringList one{QStringLiteral("Default")};
        const QStringList two{QStringLiteral("Default"), QStringLiteral("Other")};
        const QString none;
        const QString d = QStringLiteral("Default");

        QTest::newRow("delete with a single folder asks nothing")
            << one << "Button_DataDelete" << none << none << -1 << false << one << d << none << false;
        QTest::newRow("delete answered No keeps the folder")
            << two << "Button_DataDelete" << none << none << 0 << false << two << d << none << false;
        // "Default" is the current folder and the one deleted, so "Other" has to become current in
        // the list, in Config.ini and in the database that is open.
        QTest::newRow("delete makes the first remaining folder current")
            << two << "Button_DataDelete" << none << none << 1 << false << QStringList{QStringLiteral("Other")}
            << "Other" << none << false;
        QTest::newRow("failed delete tells, shows All_Data and ends")
            << two << "Button_DataDelete" << none << none << 1 << true << two << d << "delete failed" << true;
        QTest::newRow("rename to the same name does nothing")
            << one << "Button_DataRename" << none << d << -1 << false << one << d << none << false;
        // An empty input is still an answer here: for the rename button edge_cases queues the
        // input whatever it is, so "" means an input box confirmed with nothing in it.
        QTest::newRow("rename to an empty name does nothing")
            << one << "Button_DataRename" << none << "" << -1 << false << one << d << none << false;
        QTest::newRow("rename cancelled does nothing")
            << one << "Button_DataRename" << none << "<cancel>" << -1 << false << one << d << none << false;
        QTest::newRow("rename to .. is refused") << one << "Button_DataRename" << none << ".." << -1 << false << one
                                                 << d << none << false;
        // Taken literally, this name would move the folder out of All_Data to the place beside it
        // that edge_cases checks as `outside`.
        QTest::newRow("rename to a path is refused") << one << "Button_DataRename" << none << "../Outside" << -1
                                                     << false << one << d << none << false;
        // A hidden name would vanish from the list and could be cleared away as a building
        // folder: refused, and said, since the operator would not guess why.
        QTest::newRow("rename to a building folder's name is refused and said")
            << one << "Button_DataRename" << none << ".jaras-new-Default" << -1 << false << one << d
            << "refused name" << false;
        // The settings file is written as "Config.ini"; the small letters here show that the
        // comparison must ignore case.
        QTest::newRow("rename to the settings file's name is refused and said")
            << one << "Button_DataRename" << none << "config.ini" << -1 << false << one << d << "refused name" << false;
        QTest::newRow("rename to a new name switches to it")
            << one << "Button_DataRename" << none << "Renamed" << -1 << false << QStringList{QStringLiteral("Renamed")}
            << "Renamed" << none << false;
        QTest::newRow("rename onto an existing folder fails and ends")
            << two << "Button_DataRename" << none << "Other" << -1 << false << two << d << "rename failed" << true;
        QTest::newRow("import without Songs") << one << "Button_DataImport" << "valid" << "Imported" << -1 << false
                                              << QStringList{d, QStringLiteral("Imported")} << "Imported" << none
                                              << false;
        QTest::newRow("import with Songs") << one << "Button_DataImport" << "valid with songs" << "Imported" << -1
                                           << false << QStringList{d, QStringLiteral("Imported")} << "Imported"
                                           << none << false;
        // "other" against the existing "Other": names that differ only in case count as the same
        // folder.
        QTest::newRow("import under a taken name") << two << "Button_DataImport" << "valid" << "other" << -1 << false
                                                   << two << d << "name taken" << false;
        // Cancel in the name box does not cancel the import. The source folder is called "Annex",
        // so that is the name it gets, and the text typed before Cancel is dropped.
        QTest::newRow("cancelled name box imports under the folder's own name")
            << one << "Button_DataImport" << "valid" << "<cancel>" << -1 << false
            << QStringList{QStringLiteral("Annex"), d} << "Annex" << none << false;
        QTest::newRow("import under a path is refused") << one << "Button_DataImport" << "valid" << "../Outside" << -1
                                                        << false << one << d << none << false;
        QTest::newRow("import under a hidden name is refused and said")
            << one << "Button_DataImport" << "valid" << ".Annex" << -1 << false << one << d << "refused name" << false;
        // The source is turned away before a name is asked for, so the input stays empty and
        // edge_cases queues no answer for a name box.
        QTest::newRow("import of a folder that is not a data folder")
            << one << "Button_DataImport" << "not a data folder" << none << -1 << false << one << d
            << "not a data folder" << false;
    }

    void edge_cases()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, button);
        QFETCH(QString, source);
        QFETCH(QString, input);
        QFETCH(int, yes_no);
        QFETCH(bool, delete_fails);
        QFETCH(QStringList, folders_after);
        QFETCH(QString, current_after);
        QFETCH(QString, message);
        QFETCH(bool, ended);

        TFolders_Window f(folders);
        // The spy is attached after the window has started, so it counts only what the click
        // causes.
        QSignalSpy program_ended(f.Window.get(), &TForm_Alarm::Program_Ended);
        // Root is All_Data inside Dir, so "../Outside" seen from Root is exactly this path.
        const QString outside = f.Dir.filePath(QStringLiteral("Outside"));
        if (!source.isEmpty())
            f.Prompts.Answer_Path(f.Source(source != QLatin1String("not a data folder"), source.contains(QLatin1String("songs"))));
        // The text queued with Cancel is a usable folder name on purpose: if it were used after
        // all, a folder "typed but cancelled" would turn up in the comparison below. A delete
        // queues no input, nor does an import whose source is refused.
        if (input == QLatin1String("<cancel>"))
            f.Prompts.Answer_Input(QStringLiteral("typed but cancelled"), false);
        else if (button == QLatin1String("Button_DataRename") || (!source.isEmpty() && source != QLatin1String("not a data folder")))
            f.Prompts.Answer_Input(input);
        // 1 queues Yes and 0 queues No. With -1 nothing is queued, so a question would come
        // without an answer prepared for it.
        if (yes_no >= 0)
            f.Prompts.Answer_Yes_No(yes_no == 1);
        f.Desktop.Fail_Delete = delete_fails;

        f.Click(button.toLatin1().constData());

        // Checked first, because a prompt nobody planned for explains later mismatches better than
        // they explain themselves. The next line is the other half: an answer left over means an
        // expected prompt never came.
        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(f.Prompts.All_Answers_Used());
        // Hidden folders are included so that a building folder such as ".jaras-new-Default" left
        // behind makes the comparison fail.
        QStringList on_disk = QDir(f.Root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
        QCOMPARE(on_disk, folders_after);
        QVERIFY(!QFileInfo::exists(outside));
        QCOMPARE(Data_Folder_Name, current_after);
        QCOMPARE(program_ended.count(), ended ? 1 : 0);
        QCOMPARE(f.Window->isVisible(), !ended);

        const QStringList messages = f.Prompts.Messages();
        // The table holds short labels, and the real sentence is fetched here. The refusal text is
        // built from the name that was typed, so it needs `input`.
        const QString expected = message == QLatin1String("delete failed")       ? Delete_Failed_Message()
                               : message == QLatin1String("rename failed")       ? Rename_Failed_Message()
                               : message == QLatin1String("name taken")          ? Name_Taken_Message()
                               : message == QLatin1String("not a data folder")   ? Not_Data_Folder_Message()
                               : message == QLatin1String("refused name")        ? Folder_Name_Refused_Message(input)
                                                                                 : QString();
        // The whole list is compared, so a second message fails as surely as a missing one.
        QCOMPARE(messages, expected.isEmpty() ? QStringList() : QStringList{expected});
        // These are the failed delete and the failed rename. Both must show the data root to the
        // operator and leave Default with its file; the window is closed by then, so the checks on
        // its list and database are skipped.
        if (ended) {
            QCOMPARE(f.Desktop.Opened.size(), 1);
            // Canonical paths are compared because the same folder may be written with a closing
            // slash or reached through a link.
            QCOMPARE(QFileInfo(f.Desktop.Opened.first()).canonicalFilePath(), QFileInfo(f.Root).canonicalFilePath());
            // What remains is said apart from the sentence.
            QVERIFY(!f.Prompts.Asked.last().Details.isEmpty());
            QCOMPARE(Read_File(f.Root + QStringLiteral("Default/Songs/keep.mp3")), QByteArray("keep"));
            return;
        }
        // A question that deletes takes No as its default.
        for (const TScripted_Prompts::TAsked& asked : f.Prompts.Asked) {
            if (asked.Kind == TScripted_Prompts::TKind::Yes_No)
                QCOMPARE(asked.Default, TDefault_Button::Negative);
        }
        QCOMPARE(f.Listed(), folders_after);
        QCOMPARE(Side_Of(*f.Window).ComboBox_Data->currentText(), current_after);
        // `value(1)` gives an empty string when the file has fewer than two lines, so a damaged
        // Config.ini fails the comparison instead of reading past the end.
        QCOMPARE(f.Config().value(1), current_after);
        // The window works on the current folder's database.
        QVERIFY(f.Data_Module.Is_Connected());
        QVERIFY(f.Window->db);
        QCOMPARE(QFileInfo(f.Root + current_after + QStringLiteral("/data/Bell_Periods.mdb")).exists(), true);
        // Only the successful import rows end on one of these two names.
        if (current_after == QLatin1String("Imported") || current_after == QLatin1String("Annex")) {
            const QString imported = f.Root + current_after;
            QVERIFY(Is_Valid_Data_Folder(imported));
            QCOMPARE(Read_File(imported + QStringLiteral("/Profiles/note.txt")), QByteArray("profiles"));
            const bool with_songs = source.contains(QLatin1String("songs"));
            QCOMPARE(QFileInfo(imported + QStringLiteral("/Songs")).isDir(), with_songs);
            if (with_songs)
                QCOMPARE(Read_File(imported + QStringLiteral("/Songs/bell.mp3")), QByteArray("song"));
        }
        // Skipped when Default was deleted or renamed, since the path no longer exists then.
        if (folders_after.contains(QStringLiteral("Default")))
            QCOMPARE(Read_File(f.Root + QStringLiteral("Default/Songs/keep.mp3")), QByteArray("keep"));
    }

    // One table is added in each folder, and the groups list tells them apart: 0 entries after
    // switching to Other, then 1 after switching back. Had the second table gone into Default's
    // database, the last count would be 2.
    void switching_works_on_the_chosen_folder()
    {
        TFolders_Window f({QStringLiteral("Default"), QStringLiteral("Other")});
        f.Window->db->AddNewConfiguration(QStringLiteral("Term in Default"));
        const int other = f.Listed().indexOf(QStringLiteral("Other"));
        Side_Of(*f.Window).ComboBox_Data->setCurrentIndex(other);
        // QComboBox emits `activated` only when a user makes the choice, not on setCurrentIndex,
        // so the test sends the signal itself after setting the index.
        emit Side_Of(*f.Window).ComboBox_Data->activated(other);

        QVERIFY2(f.Prompts.Messages().isEmpty(), qPrintable(f.Prompts.Messages().join(QLatin1Char('\n'))));
        QCOMPARE(Data_Folder_Name, QStringLiteral("Other"));
        QCOMPARE(f.Config(), (QStringList{QStringLiteral("en"), QStringLiteral("Other")}));
        // The table of the other folder is not listed; a table added now lands in Other.
        QCOMPARE(Side_Of(*f.Window).ComboBox_Groups->count(), 0);
        // `db` is read from the window again instead of being kept from before the switch, so the
        // table goes to whatever database the window uses now.
        f.Window->db->AddNewConfiguration(QStringLiteral("Term in Other"));
        QCOMPARE(f.Window->Form_Profile != nullptr, true);

        const int back = f.Listed().indexOf(QStringLiteral("Default"));
        Side_Of(*f.Window).ComboBox_Data->setCurrentIndex(back);
        emit Side_Of(*f.Window).ComboBox_Data->activated(back);
        QCOMPARE(Side_Of(*f.Window).ComboBox_Groups->count(), 1);
        QCOMPARE(Side_Of(*f.Window).ComboBox_Groups->itemText(0), QStringLiteral("Term in Default"));
    }

    // The window must undo a switch that cannot be completed: one message, and then the combo box,
    // Config.ini, the global name and the open database all back on Default.
    void switching_to_a_damaged_folder_goes_back()
    {
        TFolders_Window f({QStringLiteral("Default"), QStringLiteral("Other")});
        // Damaged only after the window has started on Default, so it is the switch that meets the
        // bad file and not the start.
        Write_File(f.Root + QStringLiteral("Other/data/Bell_Periods.mdb"), "not a database at all");
        const int other = f.Listed().indexOf(QStringLiteral("Other"));
        Side_Of(*f.Window).ComboBox_Data->setCurrentIndex(other);
        emit Side_Of(*f.Window).ComboBox_Data->activated(other);

        QCOMPARE(f.Prompts.Messages().size(), 1);
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
        QCOMPARE(Side_Of(*f.Window).ComboBox_Data->currentText(), QStringLiteral("Default"));
        QCOMPARE(f.Config().value(1), QStringLiteral("Default"));
        QVERIFY(f.Data_Module.Is_Connected());
        QVERIFY(f.Window->isVisible());
    }

    // Unlike a failed delete, this one is answered with no message and no end of the program. The
    // folder is still on disk, so the window must list it and keep it as current.
    void delete_reported_done_but_folder_still_there()
    {
        TFolders_Window f({QStringLiteral("Default"), QStringLiteral("Other")});
        f.Desktop.Keep_Deleted = true;
        f.Prompts.Answer_Yes_No(true);
        f.Click("Button_DataDelete");

        QVERIFY(f.Prompts.Messages().isEmpty());
        QCOMPARE(f.Listed(), (QStringList{QStringLiteral("Default"), QStringLiteral("Other")}));
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
        QCOMPARE(f.Config().value(1), QStringLiteral("Default"));
        // The window goes on with the folder's database rather than with none.
        QVERIFY(f.Data_Module.Is_Connected());
        QVERIFY(f.Window->isVisible());
    }

    void export_asks_before_it_touches_a_folder_of_that_name_data()
    {
        QTest::addColumn<bool>("go_on");
        QTest::newRow("No leaves both untouched") << false;
        QTest::newRow("Yes copies, asking for each file") << true;
    }

    // Up to three prompts come in a fixed order: the destination, whether to go on although the
    // folder exists there, and then a question for the file that exists on both sides. The answers
    // are queued in that order.
    void export_asks_before_it_touches_a_folder_of_that_name()
    {
        QFETCH(bool, go_on);
        TFolders_Window f({QStringLiteral("Default")});
        f.Desktop.Prompts = &f.Prompts;
        const QString destination = f.Dir.filePath(QStringLiteral("usb"));
        // The content differs from the "keep" in the data root, so reading the file afterwards
        // tells which of the two survived.
        Write_File(destination + QStringLiteral("/Default/Songs/keep.mp3"), "older");
        f.Prompts.Answer_Path(destination);
        f.Prompts.Answer_Yes_No(go_on);
        if (go_on)
            f.Prompts.Answer_Yes_No(false);  // keep the older keep.mp3

        f.Click("Button_DataExport");

        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(f.Prompts.All_Answers_Used());
        // Entry 0 is the request for the destination, so entry 1 is the question about the
        // existing folder. Pressing Enter without reading must not go on.
        QCOMPARE(f.Prompts.Asked.at(1).Default, TDefault_Button::Negative);
        // "older" is expected in both rows: with No nothing is copied, and with Yes the file's own
        // question is answered No. The database on the next line shows whether the rest was
        // copied.
        QCOMPARE(Read_File(destination + QStringLiteral("/Default/Songs/keep.mp3")), QByteArray("older"));
        QCOMPARE(QFileInfo::exists(destination + QStringLiteral("/Default/data/Bell_Periods.mdb")), go_on);
        QCOMPARE(Read_File(f.Root + QStringLiteral("Default/Songs/keep.mp3")), QByteArray("keep"));
        QVERIFY(f.Data_Module.Is_Connected());
    }

    // The chosen destination lies inside Default, so the copy would land within the folder being
    // copied. The refusal has to come before the first file, hence the empty Copied list.
    void export_into_the_folder_itself_is_refused()
    {
        TFolders_Window f({QStringLiteral("Default")});
        f.Prompts.Answer_Path(f.Root + QStringLiteral("Default/Profiles"));
        f.Click("Button_DataExport");
        QCOMPARE(f.Prompts.Messages(), QStringList{Export_Inside_Source_Message(f.Root + QStringLiteral("Default"))});
        QVERIFY(f.Desktop.Copied.isEmpty());
    }

    // On a real full disk the window says which file did not fit and where, or that the
    // settings could not follow a rename, and goes on with the folder it had: nothing is
    // left half-made, and the next start opens the same folder.
    void copies_on_a_full_disk_data()
    {
        // Each row names its button, its language and pieces that must all occur in the first
        // message; the full wording is left free.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QStringList>("message_has");
        QTest::newRow("export") << "Button_DataExport" << false
                                << QStringList{QStringLiteral("big.mp3"), QStringLiteral("is full"),
                                               QStringLiteral("could not be exported")};
        QTest::newRow("export, in Arabic") << "Button_DataExport" << true
                                           << QStringList{QStringLiteral("big.mp3"), QStringLiteral(u"ممتلئ"),
                                                          QStringLiteral(u"تعذر تصدير")};
        QTest::newRow("import") << "Button_DataImport" << false
                                << QStringList{QStringLiteral("big.mp3"), QStringLiteral("is full"),
                                               QStringLiteral("could not be imported")};
        QTest::newRow("rename") << "Button_DataRename" << false
                                << QStringList{QStringLiteral("\"Renamed\""), QStringLiteral("keeps its name"),
                                               QStringLiteral("settings file could not be saved")};
        QTest::newRow("rename, in Arabic") << "Button_DataRename" << true
                                           << QStringList{QStringLiteral("\"Renamed\""),
                                                          QStringLiteral(u"لذلك أُعيد إلى المجلد اسمه"),
                                                          QStringLiteral(u"تعذر حفظ ملف الإعدادات")};
    }

    void copies_on_a_full_disk()
    {
        QFETCH(QString, button);
        QFETCH(bool, arabic);
        QFETCH(QStringList, message_has);
        const bool exporting = button == QLatin1String("Button_DataExport");
        // The export's destination is the small disk; for the others, the data root.
        TFolders_Window f({QStringLiteral("Default")}, exporting ? 0 : 512 * 1024);
        const QString usb = f.Dir.filePath(QStringLiteral("usb"));
        // For import and rename the reason comes from the fixture's own disk; for export the call
        // below fills it in.
        QString why = f.Disk_Error;
        std::unique_ptr<TMounted_Disk> usb_disk;
        if (exporting)
            usb_disk = TMounted_Disk::Small(usb, 512 * 1024, why);
        const TMounted_Disk* disk = exporting ? usb_disk.get() : f.Disk.get();
        // Where a small disk cannot be mounted the row is skipped with the reason, rather than
        // failed.
        if (!disk)
            QSKIP(qPrintable(why));
        Is_Arabic = arabic;
        if (exporting) {
            // 1 << 20 is 1,048,576 bytes, twice the 524,288 of the small disk, so the copy cannot
            // fit. The source itself is on the ordinary disk, where it can be written.
            Write_File(f.Root + QStringLiteral("Default/Songs/big.mp3"), QByteArray(1 << 20, 'b'));
            f.Prompts.Answer_Path(usb);
        } else if (button == QLatin1String("Button_DataImport")) {
            const QString source = f.Source(true, true);
            Write_File(source + QStringLiteral("/Songs/big.mp3"), QByteArray(1 << 20, 'b'));
            f.Prompts.Answer_Path(source);
            f.Prompts.Answer_Input(QStringLiteral("Imported"));
        } else {
            // A rename copies nothing, so a large file would not bring it to fail. The disk is
            // filled instead, and only now, because the window needed room to open its database.
            f.Prompts.Answer_Input(QStringLiteral("Renamed"));
            QVERIFY(disk->Fill());
        }
        // Taken after the disk was filled, so whatever the filling leaves in the root is in both
        // lists. Hidden entries count, which catches a half-made folder.
        const QStringList root_before
            = QDir(f.Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);

        QSignalSpy program_ended(f.Window.get(), &TForm_Alarm::Program_Ended);
        f.Click(button.toLatin1().constData());

        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(f.Prompts.All_Answers_Used());
        const QStringList messages = f.Prompts.Messages();
        QVERIFY(!messages.isEmpty());
        for (const QString& piece : message_has)
            QVERIFY2(messages.first().contains(piece), qPrintable(messages.first()));
        QCOMPARE(QDir(f.Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), root_before);
        // For import and rename this folder was never made, and entryList of a missing folder is
        // empty, so the check holds for those rows too.
        QCOMPARE(QDir(usb).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
        // Asks which folder the saved settings lead to, instead of comparing the lines, since it
        // is the choice at the next start that must not change.
        QCOMPARE(Choose_Settings(f.Config(), List_Data_Folders(f.Root)).Folder, QStringLiteral("Default"));
        // A database opens for changes only with a little room on its disk: on a disk this
        // full the window then ends after saying so, rather than go on without one.
        const bool ended = program_ended.count() == 1;
        QVERIFY2(messages.size() == (ended ? 2 : 1), qPrintable(messages.join(QStringLiteral("\n----\n"))));
        QCOMPARE(f.Window->isVisible(), !ended);
        if (ended) {
            // Only the rename row fills the data root's disk completely, so only there may the
            // window end for want of a database.
            QVERIFY(button == QLatin1String("Button_DataRename"));
            return;
        }
        QCOMPARE(f.Listed(), QStringList{QStringLiteral("Default")});
        QVERIFY(f.Data_Module.Is_Connected());
    }

    // The source has bell.mp3 plus bell2.mp3 to bell12.mp3, 1 + 11 = 12 songs, which is over the
    // limit of 10 set below.
    void many_files_copy_with_a_progress_window()
    {
        TFolders_Window f({QStringLiteral("Default")});
        const QString source = f.Source(true, true);
        for (int i = 2; i <= 12; ++i)
            Write_File(source + QStringLiteral("/Songs/bell%1.mp3").arg(i), "song");
        f.Window->Copy_Progress_From_Files = 10;
        f.Prompts.Answer_Path(source);
        f.Prompts.Answer_Input(QStringLiteral("Big"));
        f.Click("Button_DataImport");

        // An import with Songs leaves three entries here and one without leaves two. All three are
        // true, so the progress window is chosen for the import as a whole and not only for the
        // part with many files.
        QCOMPARE(f.Desktop.Copy_Progress, (QList<bool>{true, true, true}));
        QCOMPARE(QDir(f.Root + QStringLiteral("Big/Songs")).entryList(QDir::Files).size(), 12);
        // The progress window is gone once the copy ends.
        QVERIFY(!f.Window->findChild<QWidget*>(QStringLiteral("Form_CopyProgress")));

        // A small folder copies without one.
        f.Desktop.Copy_Progress.clear();
        // Source rebuilds the folder, so the twelve songs are gone and this import stays under the
        // limit.
        f.Prompts.Answer_Path(f.Source(true, false));
        f.Prompts.Answer_Input(QStringLiteral("Small"));
        f.Click("Button_DataImport");
        QCOMPARE(f.Desktop.Copy_Progress, (QList<bool>{false, false}));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included here, after the class.
QTEST_MAIN(Test_Data_Folders_Window)
#include "test_data_folders_window.moc"
