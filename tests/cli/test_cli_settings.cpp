// jaras-cli's settings commands: the sound delay as the settings dialog stores it (0 is
// the dialog's empty choice), and the language written into Config.ini as the window's
// language buttons write it, with or without a data folder.

#include "cli_data_root.h"
#include "store/settings_file.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray File_Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

}  // namespace

// Qt Test calls init() before each data row and cleanup() after it, so a row may delete settings
// or the whole data folder without touching the next. The tests change settings by running the
// program, then look at the database or the bytes of Config.ini directly, so a command that
// answers well but stores the wrong thing still fails.
class TTest_Cli_Settings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // SQLite's quote() shows the stored type as well as the value: text 7 comes back as '7' and
    // the number 7 without quotes; empty text gives '' where a null gives NULL.
    QString Stored_Delay() const { return Data->Value(QStringLiteral("select quote(config_value) from config where id = 1")); }

private slots:
    void init() { Data = std::make_unique<TCli_Data_Root>(); }
    void cleanup() { Data.reset(); }

    void Delay_Is_Stored_As_The_Dialog_Stores_It_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("1, the smallest offered") << "1" << "'1'" << "1\n";
        QTest::newRow("10, the largest offered") << "10" << "'10'" << "10\n";
        QTest::newRow("leading zero written as the list writes it") << "07" << "'7'" << "7\n";
        // The one row whose stored text and printed text differ in substance: the empty text is
        // read back as 0.
        QTest::newRow("0 clears: empty text, not NULL") << "0" << "''" << "0\n";
    }

    void Delay_Is_Stored_As_The_Dialog_Stores_It()
    {
        QFETCH(QString, n);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        // Reading the delay first fixes the starting value. None of the rows sets 3, so a set
        // command that stored nothing could not pass.
        const TCli_Result before = Data->Run({QStringLiteral("delay")});
        QCOMPARE(before.Status, 0);
        // A new data folder's delay.
        QCOMPARE(before.Out, QStringLiteral("3\n"));

        const TCli_Result set = Data->Run({QStringLiteral("delay"), n});
        QVERIFY2(set.Status == 0, qPrintable(set.Err));
        // Setting prints nothing; only a second run, without a number, shows the new delay.
        QCOMPARE(set.Out, QString());
        QCOMPARE(Stored_Delay(), stored);
        QCOMPARE(Data->Run({QStringLiteral("delay")}).Out, printed);
    }

    void Delay_Usage_Errors_Store_Nothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("above the list") << QStringList{QStringLiteral("11")};
        QTest::newRow("negative") << QStringList{QStringLiteral("-1")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("five")};
        QTest::newRow("not whole") << QStringList{QStringLiteral("2.5")};
        // An empty argument is not a missing one: "delay" alone prints the value, while "delay"
        // with an empty text must be refused and not taken for the 0 that clears it.
        QTest::newRow("blank") << QStringList{QString()};
        QTest::newRow("two numbers") << QStringList{QStringLiteral("4"), QStringLiteral("5")};
    }

    void Delay_Usage_Errors_Store_Nothing()
    {
        QFETCH(QStringList, args);
        const TCli_Result result = Data->Run(QStringList{QStringLiteral("delay")} + args);
        // Status 2 stands for a command line that is wrong in itself; a well-formed command that
        // cannot be carried out ends with 1, as in the test of the missing row below.
        QCOMPARE(result.Status, 2);
        QVERIFY2(result.Err.contains(QStringLiteral("Usage: jaras-cli [options] delay [N]")), qPrintable(result.Err));
        QCOMPARE(Stored_Delay(), QStringLiteral("'3'"));
    }

    void Delay_Without_Its_Setting_Row_Is_Not_Stored()
    {
        // An SQL update that matches no row is not an error, so the missing row has to be noticed
        // and reported by the command itself.
        Data->Rows(QStringLiteral("delete from config where id = 1"));
        const TCli_Result set = Data->Run({QStringLiteral("delay"), QStringLiteral("5")});
        QCOMPARE(set.Status, 1);
        QVERIFY2(set.Err.contains(QStringLiteral("has no sound delay setting")), qPrintable(set.Err));
        // The row is never created, and the delay still reads as 0.
        QCOMPARE(Data->Value(QStringLiteral("select count(*) from config where id = 1")), QStringLiteral("0"));
        QCOMPARE(Data->Run({QStringLiteral("delay")}).Out, QStringLiteral("0\n"));
    }

    void Lang_Writes_Line_1_And_Keeps_Line_2_data()
    {
        QTest::addColumn<bool>("with_folder");
        QTest::addColumn<QByteArray>("config");  // "<none>": no Config.ini
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("en to ar") << true << QByteArray("en\r\nSchool\r\n") << "ar" << QByteArray("ar\r\nSchool\r\n");
        QTest::newRow("ar to en") << true << QByteArray("ar\r\nSchool\r\n") << "en" << QByteArray("en\r\nSchool\r\n");
        QTest::newRow("line 2 kept as written, not repaired")
            << true << QByteArray("en\r\nschool-old\r\n") << "ar" << QByteArray("ar\r\nschool-old\r\n");
        QTest::newRow("no file: the folder start-up would open")
            << true << QByteArray("<none>") << "ar" << QByteArray("ar\r\nSchool\r\n");
        QTest::newRow("no data folder at all") << false << QByteArray("ar\r\nGone\r\n") << "en"
                                               << QByteArray("en\r\nGone\r\n");
    }

    void Lang_Writes_Line_1_And_Keeps_Line_2()
    {
        QFETCH(bool, with_folder);
        QFETCH(QByteArray, config);
        QFETCH(QString, language);
        QFETCH(QByteArray, written);
        if (!with_folder)
            QVERIFY(QDir(Data->Folder()).removeRecursively());
        const QString path = Data->Root + QStringLiteral("Config.ini");
        QFile::remove(path);
        if (config != "<none>")
            Write_File(path, config);

        const TCli_Result result = Data->Run({QStringLiteral("lang"), language});
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(result.Out, QString());
        QCOMPARE(File_Bytes(path), written);
    }

    void Lang_Usage_Errors_Write_Nothing_data()
    {
        QTest::addColumn<QStringList>("args");
        // Unlike "delay", "lang" has no form that prints the present value, so the bare word is a
        // usage error.
        QTest::newRow("no language") << QStringList{};
        QTest::newRow("another language") << QStringList{QStringLiteral("fr")};
        QTest::newRow("letter case matters, as start-up reads it") << QStringList{QStringLiteral("AR")};
        QTest::newRow("two languages") << QStringList{QStringLiteral("ar"), QStringLiteral("en")};
    }

    void Lang_Usage_Errors_Write_Nothing()
    {
        QFETCH(QStringList, args);
        const QString path = Data->Root + QStringLiteral("Config.ini");
        Write_File(path, "en\r\nSchool\r\n");
        const TCli_Result result = Data->Run(QStringList{QStringLiteral("lang")} + args);
        QCOMPARE(result.Status, 2);
        QVERIFY2(result.Err.contains(QStringLiteral("Usage: jaras-cli [options] lang ar|en")), qPrintable(result.Err));
        QCOMPARE(File_Bytes(path), QByteArray("en\r\nSchool\r\n"));
    }

    void Lang_Reports_A_Settings_File_It_Cannot_Write()
    {
        // A folder where the file should be: no program can replace it with a file.
        const QString path = Data->Root + QStringLiteral("Config.ini");
        // The file has to go first, since mkpath() cannot make a folder where a file of that name
        // stands.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        const TCli_Result result = Data->Run({QStringLiteral("lang"), QStringLiteral("en")});
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(QStringLiteral("The settings file could not be saved")), qPrintable(result.Err));
        // The message must name the path in the platform's own form, with backslashes on Windows,
        // so the expected path is converted before the search.
        QVERIFY2(result.Err.contains(QDir::toNativeSeparators(path)), qPrintable(result.Err));
        // The folder must survive: the command may not delete what stands in the way to make room
        // for its file.
        QVERIFY(QFileInfo(path).isDir());
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Settings)
#include "test_cli_settings.moc"
