// Getting the clock's flash memory ready from the main window: the numbered sound files
// with their progress and the busy state, and the hidden text dump of the image.

#include "window_fixture.h"

#include "support/fixtures.h"
#include "core/program_values.h"
#include "device/image_dump.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Clicks the two buttons that prepare output for the clock and checks what the operator sees
// during and after the work. Each test builds its own window fixture, fills the database through
// it, refreshes the window and then clicks. Results are read back from the fixture's recorded
// prompts, its record of opened paths and the files on disk. The checks follow the click directly,
// with no waiting, so they rely on the work being finished when the click returns.
class TTest_Sound_File_Buttons : public QObject
{
    Q_OBJECT

private slots:
    void creating_files_without_a_table()
    {
        TWindow_Fixture fixture(false);
        // Keyboard focus is only reported in an active window, so without this wait the hasFocus()
        // check below could fail although the focus was set correctly.
        QVERIFY(QTest::qWaitForWindowActive(fixture.Window.get()));
        fixture.Click("Button_CreatingFiles");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral("Create at least one alarm table")});
        // The refusal leads the operator on: focus lands on the group box, nothing is opened and
        // the programming button stays usable.
        QVERIFY(Side_Of(*fixture.Window).ComboBox_Groups->hasFocus());
        QVERIFY(fixture.Desktop.Opened.isEmpty());
        QVERIFY(Side_Of(*fixture.Window).Button_Programming->isEnabled());
    }

    // Qt Test runs creating_files() once for each row here. Column names and types must match the
    // QFETCH lines there, or the test aborts.
    void creating_files_data()
    {
        QTest::addColumn<int>("alarms");
        QTest::addColumn<bool>("opened");
        QTest::newRow("two alarms: the prepared folder is opened") << 2 << true;
        QTest::newRow("no alarm to prepare: nothing is opened") << 0 << false;
    }

    void creating_files()
    {
        QFETCH(int, alarms);
        QFETCH(bool, opened);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        // Alarms are an hour apart, so two alarms ring at 07:00 and 08:00 and none share a time.
        for (int i = 0; i < alarms; ++i)
            fixture.Add_Alarm(table, QTime(7 + i, 0));
        fixture.Refresh();

        // What the operator sees while the files are copied.
        QStringList during;
        // The widgets' state is sampled inside the progress signal, because by the time the click
        // returns they are back to normal. The booleans print as 1 or 0, and isVisibleTo() asks
        // about the widget relative to the window, whether or not the window itself is on screen.
        connect(List_Of(window).ProgressBar_files, &QProgressBar::valueChanged, &window, [&](int value) {
            during << QStringLiteral("%1 files bar %2, data bar %3, %4 %5")
                          .arg(value)
                          .arg(List_Of(window).ProgressBar_files->isVisibleTo(&window))
                          .arg(List_Of(window).ProgressBar_Data->isVisibleTo(&window)
                               || List_Of(window).Label_ProgressData->isVisibleTo(&window))
                          .arg(Side_Of(window).Button_CreatingFiles->isEnabled() ? QStringLiteral("enabled")
                                                                                 : QStringLiteral("disabled"))
                          .arg(Side_Of(window).Button_CreatingFiles->text());
        });
        fixture.Click("Button_CreatingFiles");

        // Only rows with alarms are sure to leave a sample, and last() must not be called on an
        // empty list.
        if (alarms > 0)
            QCOMPARE(during.last(), QStringLiteral("100 files bar 1, data bar 0, disabled Please, Wait ..."));
        const QString sounds = Data_Folder_Path + QStringLiteral("/Profiles/Sounds");
        QCOMPARE(fixture.Desktop.Opened, opened ? QStringList{sounds} : QStringList{});
        // One file is expected per alarm. With no alarm the count is 0 whether the folder is empty
        // or was never made, since entryList() of an absent folder is empty.
        QCOMPARE(QDir(sounds + QStringLiteral("/010")).entryList(QDir::Files).size(), alarms);
        for (QWidget* progress :
             std::initializer_list<QWidget*>{List_Of(window).ProgressBar_files, List_Of(window).Label_ProgressFiles,
                                             List_Of(window).ProgressBar_Data, List_Of(window).Label_ProgressData})
            QVERIFY2(!progress->isVisibleTo(&window), qPrintable(progress->objectName()));
        QVERIFY(Side_Of(window).Button_CreatingFiles->isEnabled());
        QCOMPARE(Side_Of(window).Button_CreatingFiles->text(), QStringLiteral("Creating Sound Files"));
    }

    void creating_files_where_nothing_opens_the_folder_data()
    {
        // The text ends in a carriage return because the folder's path is appended to it in the
        // expected message.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << false << QStringLiteral("The sound files are ready, but no program on this computer opens their folder:\r");
        QTest::newRow("Arabic") << true
                                << QStringLiteral(u"تم تشكيل الملفات الصوتية، ولكن لا يوجد على هذا الجهاز برنامج يفتح مجلدها:\r");
    }

    void creating_files_where_nothing_opens_the_folder()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, text);
        TWindow_Fixture fixture(arabic);
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term 1")), QTime(7, 0));
        fixture.Refresh();
        // Must be set before the click, since the folder is opened during it.
        fixture.Desktop.Fail_Open = true;

        fixture.Click("Button_CreatingFiles");

        const QString sounds = Data_Folder_Path + QStringLiteral("/Profiles/Sounds");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{text + QDir::toNativeSeparators(sounds)});
        QCOMPARE(fixture.Prompts.Asked[0].Icon, TMessage_Kind::Warning);
        // The box offers the folder for the clipboard, as the file manager's address bar wants it.
        QCOMPARE(fixture.Prompts.Asked[0].Extra, QDir::toNativeSeparators(sounds));
        // Failing to open the folder does not undo the work: the alarm's file is still there.
        QCOMPARE(QDir(sounds + QStringLiteral("/010")).entryList(QDir::Files).size(), 1);
        QVERIFY(Side_Of(*fixture.Window).Button_CreatingFiles->isEnabled());
    }

    void text_dump_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("alarms");
        QTest::addColumn<bool>("program_folder_usable");
        QTest::newRow("English, written beside the program") << false << 2 << true;
        QTest::newRow("Arabic, program folder unusable: written in the data root") << true << 1 << false;
        QTest::newRow("no alarm: no success message, the empty image written all the same") << false << 0 << true;
    }

    void text_dump()
    {
        QFETCH(bool, arabic);
        QFETCH(int, alarms);
        QFETCH(bool, program_folder_usable);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        for (int i = 0; i < alarms; ++i)
            fixture.Add_Alarm(table, QTime(7 + i, 0));
        fixture.Refresh();
        // Points the dump into the fixture's temporary folder, so the test writes nothing beside
        // the real test program.
        window.Dump_Folder = fixture.Dir.filePath(QStringLiteral("program"));
        // A file where the folder Profiles should be makes the program's folder unusable.
        Write_File(window.Dump_Folder + (program_folder_usable ? QStringLiteral("/jaras") : QStringLiteral("/Profiles")),
                   "x");

        fixture.Click("Button_GenerateText");

        // Data_Root_Path is joined without a slash, so it has to end in one, unlike Dump_Folder.
        const QString expected = program_folder_usable ? window.Dump_Folder + QStringLiteral("/Profiles/Data.txt")
                                                       : Data_Root_Path + QStringLiteral("Profiles/Data.txt");
        QCOMPARE(fixture.Desktop.Opened, QStringList{expected});
        const QByteArray dump = Read_File(expected);
        // The expected text is built from a second compile of the same database with the same
        // delay, so nothing may change the alarms or Sound_Delay in between.
        QCOMPARE(dump, Image_Dump_Text(window.db->Compile_Programming_Run(Sound_Delay, true).Alarm_Array));
        // Seven line ends per alarm: two alarms give 14, and the empty image gives none.
        QCOMPARE(dump.count("\r\n"), alarms * 7);
        QStringList messages = fixture.Prompts.Messages();
        // Success is said last, once the file is whole.
        if (alarms > 0) {
            // Guards takeLast(), which needs a non-empty list. Taking the success message off
            // leaves only the other messages for the checks below.
            QVERIFY(!messages.isEmpty());
            QCOMPARE(messages.takeLast(), arabic ? QStringLiteral(u"تمت العملية بنجاح")
                                                  : QStringLiteral("Process done successfully"));
        }
        if (program_folder_usable) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        } else {
            // The operator learns where the file went instead.
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(QDir::toNativeSeparators(expected)), qPrintable(messages[0]));
            // The Arabic wording is fixed here because the only row with an unusable program
            // folder is the Arabic one. An English row of that kind would need its own text.
            QVERIFY2(messages[0].startsWith(QStringLiteral(u"تعذرت كتابة الملف")), qPrintable(messages[0]));
        }
        QVERIFY(Side_Of(window).Button_Programming->isEnabled());
        QVERIFY(!List_Of(window).ProgressBar_Data->isVisibleTo(&window));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TTest_Sound_File_Buttons)
#include "test_sound_file_buttons.moc"
