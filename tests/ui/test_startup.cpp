// Start-up up to the main window: a data folder to work in, and a database that opens.
// Every failure, a read-only or locked database included, ends with a message naming the
// cause and a non-zero status, never with an abort.

#include "window_fixture.h"

#include "support/file_access.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "core/program_values.h"
#include "store/data_folders.h"
#include "ui/startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {
// Answers the no-folder question: a name, or Cancel.
const QString Cancel = QStringLiteral("<Cancel>");
}  // namespace

// Each test drives Run_Startup against a fresh temporary folder, with scripted prompts standing in
// for the operator. Qt Test runs a slot once for each row of the function of the same name ending
// in _data, so a new case is usually just a new row.
class TTest_Startup : public QObject
{
    Q_OBJECT

private slots:
    void unusable_database_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty with `remove`: the file is missing
        QTest::addColumn<bool>("remove");
        // "read-only": the file may not be changed; "in use": another program holds it.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("english_words");
        // The signature is 15 characters and replaces 15 bytes from offset 4, so the file keeps
        // its 2048 bytes and the first four stay zero.
        QByteArray access(2048, '\0');
        access.replace(4, 15, "Standard Jet DB");
        QByteArray garbage;
        // A computed pattern gives the same bytes in every run: 11, 48, 85 and so on. No known
        // file signature appears at the start.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 37 + 11) % 251));
        // An SQLite header begins with 16 bytes, the last of them zero. A C string would lose that
        // zero, so it is appended apart: 15 + 1 + 4080 gives 4096 bytes with a good signature and
        // nothing usable after it.
        QByteArray damaged_sqlite = QByteArray("SQLite format 3") + '\0' + QByteArray(4080, '\x7f');
        const QString none;
        QTest::newRow("missing database") << QByteArray() << true << none << "not found";
        QTest::newRow("Access file of an older installation") << access << false << none << "Access database";
        QTest::newRow("not a database") << garbage << false << none << "not a database";
        QTest::newRow("damaged SQLite file") << damaged_sqlite << false << none << "damaged";
        // SQLite itself opens a zero-length file as a new, empty database, so a successful open is
        // not enough for start-up to go on.
        QTest::newRow("empty file without the alarm tables") << QByteArray() << false << none << "not a database";
        // In the two fault rows the content is ignored: the database made with the data folder
        // stays as it is, and only access to it is hindered.
        QTest::newRow("read-only database file") << QByteArray() << false << "read-only" << "read-only";
        QTest::newRow("database in use by another program")
            << QByteArray() << false << "in use" << "in use by another program";
    }

    void unusable_database()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, remove);
        QFETCH(QString, fault);
        QFETCH(QString, english_words);
        QTemporaryDir dir;
        // Declared after dir and therefore destroyed before it, while the folder still exists.
        const TWritable_Again writable_again(dir.path());
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
        Write_File(root + QStringLiteral("Config.ini"), "en\r\nDefault\r\n");
        const QString database = root + QStringLiteral("Default/data/Bell_Periods.mdb");
        // Three cases: the file is deleted, overwritten with the row's content, or, when a fault
        // is named, left intact.
        if (remove)
            QVERIFY(QFile::remove(database));
        else if (fault.isEmpty())
            Write_File(database, content);
        Use_Data_Root(root);

        TForm_DataModule data_module;
        TScripted_Prompts prompts;
        TRecording_Desktop desktop;
        TFixed_Time_Source time;
        std::unique_ptr<TForm_Alarm> window;
        std::unique_ptr<TOrdinary_User_Access> ordinary_user;
        std::unique_ptr<TPlain_Sql> other;
        if (fault == QLatin1String("read-only")) {
            // Some accounts, root for example, may write a file whatever its mode. The row would
            // then prove nothing, so it is skipped.
            if (!TOrdinary_User_Access::Possible())
                QSKIP("permission bits do not bind for this account here");
            Open_To_Everybody(dir.path());
            // Mode 0444 lets everybody read and nobody write. It is set before the change of
            // access in the next step, while the test still has its own rights.
            QVERIFY(Set_Mode(database, 0444));
            ordinary_user = std::make_unique<TOrdinary_User_Access>();
        } else if (fault == QLatin1String("in use")) {
            other = std::make_unique<TPlain_Sql>(database);
            QVERIFY(other->Is_Open());
            // The second connection holds SQLite's exclusive lock until the ROLLBACK below, so it
            // has to stay open throughout Run_Startup.
            QVERIFY(other->Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            // A short wait keeps the row quick: the lock is not released while start-up runs, so
            // waiting longer could not help.
            data_module.Set_Busy_Wait_Ms(100);
        }

        const int status = Run_Startup(data_module, prompts, desktop, time, window);
        // The obstacles are lifted before the checks, because a failing check returns from the
        // slot at once.
        ordinary_user.reset();
        if (other) {
            other->Exec(QStringLiteral("ROLLBACK"));
            other.reset();
        }

        QCOMPARE(status, Startup_Failed);
        QVERIFY(!window);
        QVERIFY(!data_module.Is_Connected());
        QCOMPARE(prompts.Messages().size(), 1);
        // The size was compared just above, and a failed QCOMPARE leaves the slot, so first() has
        // an element here.
        const TScripted_Prompts::TAsked& message = prompts.Asked.first();
        QCOMPARE(message.Icon, TMessage_Kind::Error);
        QVERIFY2(message.Text.contains(english_words), qPrintable(message.Text));
        // The path was built with forward slashes, but the message shows it in the platform's
        // form, with backslashes on Windows.
        QVERIFY2(message.Text.contains(QDir::toNativeSeparators(database)), qPrintable(message.Text));
        QVERIFY(message.Text.endsWith(QStringLiteral("The program will now close.")));
        // The operator's text stays free of the library's name; in the fault rows the technical
        // wording goes to Details instead.
        QVERIFY2(!message.Text.contains(QLatin1String("SQLite")), qPrintable(message.Text));
        if (!fault.isEmpty())
            QVERIFY2(message.Details.startsWith(QLatin1String("SQLite")), qPrintable(message.Details));
        QVERIFY(prompts.Unexpected.isEmpty());
    }

    void no_data_folder_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QStringList>("answers");
        // Counts refusals plus the closing message: ".." and then Cancel gives 2, while "a/b" and
        // then a good name gives 1.
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Cancel ends the program") << QByteArray() << QStringList{Cancel} << 1 << false;
        QTest::newRow("the proposed name creates the folder") << QByteArray() << QStringList{QStringLiteral("Default")}
                                                              << 0 << true;
        QTest::newRow("a refused name is asked again")
            << QByteArray() << QStringList{QStringLiteral("a/b"), QStringLiteral("Default")} << 1 << true;
        QTest::newRow("a hidden name is refused, saying why, and asked again")
            << QByteArray() << QStringList{QStringLiteral(".jaras-new-Default"), QStringLiteral("Default")} << 1 << true;
        QTest::newRow("a refused name, then Cancel") << QByteArray() << QStringList{QStringLiteral(".."), Cancel} << 2
                                                     << false;
        // The first line of Config.ini is the language, the second the data folder. "Gone" does
        // not exist, so the question still comes up.
        QTest::newRow("asked in Arabic when Config.ini says so")
            << QByteArray("ar\r\nGone\r\n") << QStringList{QStringLiteral("Default")} << 0 << true;
    }

    void no_data_folder()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, answers);
        QFETCH(int, messages);
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("All_Data")) + QLatin1Char('/');
        if (!config.isEmpty())
            Write_File(root + QStringLiteral("Config.ini"), config);
        Use_Data_Root(root);

        TForm_DataModule data_module;
        TScripted_Prompts prompts;
        TRecording_Desktop desktop;
        TFixed_Time_Source time;
        time.Time = Saturday_Morning();
        // The marker is queued as a declined box; any other answer counts as confirmed.
        for (const QString& answer : answers)
            prompts.Answer_Input(answer, answer != Cancel);
        std::unique_ptr<TForm_Alarm> window;
        const int status = Run_Startup(data_module, prompts, desktop, time, window);

        QVERIFY(prompts.Unexpected.isEmpty());
        // Together with the check above, this pins the number of questions: none beyond the
        // script, and none left unasked.
        QVERIFY(prompts.All_Answers_Used());
        QCOMPARE(prompts.Messages().size(), messages);
        // Only the hidden name passes this test: ".." is just two characters long and "a/b" does
        // not begin with a dot. For that row the exact reason is compared.
        if (answers.first().startsWith(QLatin1Char('.')) && answers.first().size() > 2)
            QCOMPARE(prompts.Messages().first(), Folder_Name_Refused_Message(answers.first()));
        // Prompts are recorded in order, so the first one is the question, even in rows where
        // messages follow.
        const TScripted_Prompts::TAsked& question = prompts.Asked.first();
        QCOMPARE(question.Kind, TScripted_Prompts::TKind::Input);
        QVERIFY2(question.Extra.endsWith(QStringLiteral("|Default")), qPrintable(question.Extra));
        const bool arabic = config.startsWith("ar");
        QCOMPARE(question.Text, arabic ? QStringLiteral(u"جرس — برمجة ساعة التنبيه")
                                       : QStringLiteral("Jaras — Bell Clock Programmer"));
        if (!starts) {
            QCOMPARE(status, Startup_Failed);
            QVERIFY(!window);
            // Giving up must not leave a folder behind.
            QVERIFY(List_Data_Folders(root).isEmpty());
            return;
        }
        QCOMPARE(status, 0);
        QVERIFY(window);
        QVERIFY(window->db);
        // An exact list also shows that a refused name left no folder of its own.
        QCOMPARE(List_Data_Folders(root), QStringList{QStringLiteral("Default")});
        QVERIFY(Is_Valid_Data_Folder(root + QStringLiteral("Default")));
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
        QCOMPARE(Is_Arabic, arabic);
    }
};

// Supplies main() with a QApplication. The class with Q_OBJECT lives in this .cpp, so the moc
// output has to be included below it.
QTEST_MAIN(TTest_Startup)
#include "test_startup.moc"
