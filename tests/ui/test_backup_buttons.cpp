// The data folder box's Backup… and Restore…, pressed as the operator presses them: the
// current folder, open in the window, backed up and restored as a new folder that becomes
// current; a file that is no backup, and a taken name, refused before anything is added.

#include "window_fixture.h"

#include "support/fixtures.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/backup_texts.h"
#include "store/data_folders.h"
#include "store/folder_backup.h"
#include "store/settings_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

QStringList Root_Entries(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TTest_Backup_Buttons : public QObject
{
    Q_OBJECT

private slots:
    void Backup_Then_Restore_Makes_The_New_Folder_Current_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("English") << false;
        QTest::newRow("Arabic") << true;
    }

    void Backup_Then_Restore_Makes_The_New_Folder_Current()
    {
        QFETCH(bool, arabic);
        TWindow_Fixture f(arabic);
        const int table = f.Add_Table(QStringLiteral("Morning"));
        f.Add_Alarm(table, QTime(7, 30));
        f.Refresh();
        const QString archive = f.Dir.filePath(QStringLiteral("Default backup.zip"));

        // The window has the folder open all along.
        f.Prompts.Answer_Path(archive);
        f.Click("Button_DataBackup");
        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo(archive).isFile());
        QCOMPARE(f.Prompts.Messages().size(), 1);
        const TScripted_Prompts::TAsked told = f.Prompts.Asked.last();
        QCOMPARE(told.Icon, TMessage_Kind::Information);
        QVERIFY2(told.Text.contains(QDir::toNativeSeparators(archive)), qPrintable(told.Text));
        QVERIFY(told.Text.contains(arabic ? QStringLiteral(u"نسخة احتياطية") : QStringLiteral("backed up")));

        f.Prompts.Answer_Path(archive);
        f.Prompts.Answer_Input(QStringLiteral("Restored"));
        f.Click("Button_DataRestore");
        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(f.Prompts.All_Answers_Used());
        QCOMPARE(f.Prompts.Messages().size(), 1);
        QCOMPARE(Root_Entries(f.Root), (QStringList{QStringLiteral("Config.ini"), QStringLiteral("Default"),
                                                    QStringLiteral("Restored")}));
        QCOMPARE(Data_Folder_Name, QStringLiteral("Restored"));
        QCOMPARE(Side_Of(*f.Window).ComboBox_Data->currentText(), QStringLiteral("Restored"));
        QCOMPARE(Read_Config_Lines(f.Root + QStringLiteral("Config.ini")).value(1), QStringLiteral("Restored"));
        // The window works on the restored database: its table and alarm are there.
        QCOMPARE(f.Value(QStringLiteral("select profile_name from profiles where id = %1").arg(table)),
                 QStringLiteral("Morning"));
        QCOMPARE(f.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("1"));
    }

    void Refusals_Come_Before_Anything_Is_Added()
    {
        TWindow_Fixture f(false);
        const QString not_zip = f.Dir.filePath(QStringLiteral("bells.mp3"));
        Write_File(not_zip, "ID3 a sound, not a backup");
        const QString archive = f.Dir.filePath(QStringLiteral("Default.zip"));
        f.Prompts.Answer_Path(archive);
        f.Click("Button_DataBackup");
        const QStringList before = Root_Entries(f.Root);

        // No name is asked for a file that is no backup.
        f.Prompts.Answer_Path(not_zip);
        f.Click("Button_DataRestore");
        QCOMPARE(f.Prompts.Asked.last().Icon, TMessage_Kind::Error);
        QCOMPARE(f.Prompts.Asked.last().Text, Not_Zip_Text(not_zip) + QLatin1Char('\n') + Nothing_Restored_Text());

        // A taken name, letter case not counting, as an import refuses it.
        f.Prompts.Answer_Path(archive);
        f.Prompts.Answer_Input(QStringLiteral("default"));
        f.Click("Button_DataRestore");
        QCOMPARE(f.Prompts.Asked.last().Icon, TMessage_Kind::Warning);
        QCOMPARE(f.Prompts.Asked.last().Text, Name_Taken_Message());

        // A hidden name, the shape of the program's work folders: said why.
        f.Prompts.Answer_Path(archive);
        f.Prompts.Answer_Input(QStringLiteral(".jaras-new-Default"));
        f.Click("Button_DataRestore");
        QCOMPARE(f.Prompts.Asked.last().Icon, TMessage_Kind::Warning);
        QCOMPARE(f.Prompts.Asked.last().Text, Folder_Name_Refused_Message(QStringLiteral(".jaras-new-Default")));

        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        QVERIFY(f.Prompts.All_Answers_Used());
        QCOMPARE(Root_Entries(f.Root), before);
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
    }

    // A file that another program left under a name a restore refuses: the backup leaves
    // it out and says so before it says done; its restore is whole.
    void Backup_Tells_What_It_Left_Out()
    {
        TWindow_Fixture f(false);
        Write_File(f.Root + QStringLiteral("Default/Songs/notes:old.txt"), "notes");
        const QString archive = f.Dir.filePath(QStringLiteral("Default.zip"));
        f.Prompts.Answer_Path(archive);
        f.Click("Button_DataBackup");

        QVERIFY2(f.Prompts.Unexpected.isEmpty(), qPrintable(f.Prompts.Unexpected.join(QLatin1Char('\n'))));
        const QStringList messages = f.Prompts.Messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(f.Prompts.Asked.at(f.Prompts.Asked.size() - 2).Icon, TMessage_Kind::Warning);
        QVERIFY2(messages.first().contains(QStringLiteral("\"Songs/notes:old.txt\"")), qPrintable(messages.first()));
        QCOMPARE(f.Prompts.Asked.last().Icon, TMessage_Kind::Information);
        QVERIFY(Verify_Backup(archive).Is(TRestore_Result::Done));
    }
};

QTEST_MAIN(TTest_Backup_Buttons)
#include "test_backup_buttons.moc"
