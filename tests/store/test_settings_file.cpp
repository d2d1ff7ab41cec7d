// Start-up's reading and repair of Config.ini, and the exact bytes written.

#include "core/program_values.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/settings_file.h"
#include "support/file_access.h"
#include "support/fixtures.h"

#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the settings code on real files in temporary folders: each test writes exact bytes, calls
// the loading, reading or saving function, then compares bytes, lines or program-wide values. The
// two _data methods supply rows that the methods of the same name fetch by column name. Language
// and folder travel through shared values such as Is_Arabic and Data_Folder_Name, so the root path
// must be set before a load or save. Loading also has to leave the data module connected, or
// unconnected when the file can't be written.
class TTest_Settings_File : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and again before each data row, so values set by one row
    // don't decide the next.
    void init() { Reset_Program_Values(); }

    void Load_Settings_Repairs_The_File_data()
    {
        QTest::addColumn<QByteArray>("content");  // "<none>": no file
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("written");  // the file afterwards

        // A marker is needed because empty content is a case of its own: a file that exists with
        // no bytes.
        const QByteArray none("<none>");
        QTest::newRow("no file: English on the first folder") << none << false << "Alpha" << QByteArray("en\r\nAlpha\r\n");
        QTest::newRow("empty file") << QByteArray() << false << "Alpha" << QByteArray("en\r\nAlpha\r\n");
        QTest::newRow("one line ar: language kept, folder repaired")
            << QByteArray("ar\r\n") << true << "Alpha" << QByteArray("ar\r\nAlpha\r\n");
        QTest::newRow("one line without line break") << QByteArray("ar") << true << "Alpha" << QByteArray("ar\r\nAlpha\r\n");
        QTest::newRow("valid file is left alone")
            << QByteArray("ar\r\nBeta\r\n") << true << "Beta" << QByteArray("ar\r\nBeta\r\n");
        // Two spellings are expected: the program takes "Beta" from the folder list, while the
        // file keeps "beta", since a match needs no rewrite.
        QTest::newRow("folder matched without case, spelled as listed")
            << QByteArray("en\r\nbeta\r\n") << false << "Beta" << QByteArray("en\r\nbeta\r\n");
        // Only the exact text "ar" selects Arabic. Another language line is no reason to rewrite:
        // with a folder that exists, the bytes stay as they are.
        QTest::newRow("capital AR means English") << QByteArray("AR\r\nBeta\r\n") << false << "Beta" << QByteArray("AR\r\nBeta\r\n");
        QTest::newRow("mixed Ar means English") << QByteArray("Ar\r\nBeta\r\n") << false << "Beta" << QByteArray("Ar\r\nBeta\r\n");
        QTest::newRow("ar with a blank means English") << QByteArray("ar \r\nBeta\r\n") << false << "Beta" << QByteArray("ar \r\nBeta\r\n");
        QTest::newRow("vanished folder falls back, language kept")
            << QByteArray("ar\r\nGone\r\n") << true << "Alpha" << QByteArray("ar\r\nAlpha\r\n");
        // The unknown "xx" becomes "en" only because the missing folder forces a rewrite, which
        // puts down the language in effect.
        QTest::newRow("vanished folder in English rewrites en")
            << QByteArray("xx\r\nGone\r\n") << false << "Alpha" << QByteArray("en\r\nAlpha\r\n");
        QTest::newRow("LF line ends are read") << QByteArray("ar\nBeta\n") << true << "Beta" << QByteArray("ar\nBeta\n");
        // The literal is split after the mark because a hex escape takes every hex digit that
        // follows: joined, the "a" of "ar" would be read as part of \xBF.
        QTest::newRow("byte-order mark is skipped")
            << QByteArray("\xEF\xBB\xBF" "ar\r\nBeta\r\n") << true << "Beta" << QByteArray("\xEF\xBB\xBF" "ar\r\nBeta\r\n");
        QTest::newRow("Arabic folder name")
            << QString::fromUtf8("ar\r\nمدرسة\r\n").toUtf8() << true << QString::fromUtf8("مدرسة")
            << QString::fromUtf8("ar\r\nمدرسة\r\n").toUtf8();
        // مدرسة in the Arabic code page of older installations: not valid UTF-8.
        const QByteArray school_1256("\xE3\xCF\xD1\xD3\xC9");
        // The first byte, E3, opens a three-byte UTF-8 sequence, but CF can't continue one, so the
        // decoder can tell this name from UTF-8.
        QTest::newRow("Windows-1256 folder name of an older installation")
            << "ar\r\n" + school_1256 + "\r\n" << true << QString::fromUtf8("مدرسة") << "ar\r\n" + school_1256 + "\r\n";
        QTest::newRow("Windows-1256 naming a vanished folder: rewritten in UTF-8")
            << "ar\r\n" + school_1256 + " \xC7\xE1\xE4\xE6\xD1\r\n" << true << "Alpha" << QByteArray("ar\r\nAlpha\r\n");
    }

    void Load_Settings_Repairs_The_File()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, arabic);
        QFETCH(QString, folder);
        QFETCH(QByteArray, written);

        QTemporaryDir dir;
        // The root path ends in a separator, as the file name is appended to it directly. "Alpha"
        // comes first in the list and is therefore the fallback the rows expect.
        Data_Root_Path = Make_Data_Root(dir.path(), {QStringLiteral("Alpha"), QStringLiteral("Beta"), QString::fromUtf8("مدرسة")});
        const QString config = Data_Root_Path + QStringLiteral("Config.ini");
        if (content != "<none>")
            Write_File(config, content);

        TForm_DataModule data_module;
        Load_Settings(data_module, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QString::fromUtf8("مدرسة")});

        QCOMPARE(Is_Arabic, arabic);
        QCOMPARE(Data_Folder_Name, folder);
        QCOMPARE(Data_Folder_Path, Data_Root_Path + folder);
        // Raw bytes are compared, so a needless rewrite that changed just the line ends or dropped
        // the byte-order mark would fail here.
        QCOMPARE(Read_File(config), written);
        QVERIFY(data_module.Is_Connected());
    }

    void Config_Lines_Follow_A_Text_List_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        // A final break ends a line and starts no new one: two breaks after "a" give two lines,
        // the second empty, not three.
        QTest::newRow("empty second line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
        QTest::newRow("bare CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("Windows-1256") << QByteArray("ar\r\n\xE3\xCF\xD1\xD3\xC9 \xC7\xE1\xE4\xE6\xD1\r\n")
                                      << QStringList{"ar", QString::fromUtf8("مدرسة النور")};
        // These UTF-8 bytes also stand for characters in Windows-1256, so UTF-8 has to be tried
        // first; the other order would give a wrong name without any error.
        QTest::newRow("UTF-8 that Windows-1256 would read otherwise")
            << QString::fromUtf8("ar\r\nمدرسة\r\n").toUtf8() << QStringList{"ar", QString::fromUtf8("مدرسة")};
    }

    void Config_Lines_Follow_A_Text_List()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        Write_File(dir.filePath(QStringLiteral("Config.ini")), content);
        QCOMPARE(Read_Config_Lines(dir.filePath(QStringLiteral("Config.ini"))), lines);
    }

    void Settings_File_That_Cannot_Be_Written_Is_Told_Plainly()
    {
        // An account such as root can write despite the mode bits, and the load would then succeed
        // and reach the QFAIL below.
        if (!TOrdinary_User_Access::Possible())
            QSKIP("permission bits do not bind for this account here");
        QTemporaryDir dir;
        // Declared after dir and so destroyed before it: the folder must be writable again when
        // QTemporaryDir removes its tree.
        const TWritable_Again writable_again(dir.path());
        Data_Root_Path = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Alpha")});
        Open_To_Everybody(dir.path());
        // Mode 0555 still lets the folder be listed and entered but no file be created in it. It
        // comes last, as the data folders had to be made first.
        QVERIFY(Set_Mode(Data_Root_Path, 0555));
        Is_Arabic = false;
        TForm_DataModule data_module;
        {
            // The inner block limits the changed access to the load; the checks after it run with
            // the usual account.
            TOrdinary_User_Access ordinary_user;
            try {
                Load_Settings(data_module, {QStringLiteral("Alpha")});
                QFAIL("a settings file was written in a read-only folder");
            } catch (const TDatabase_Error& error) {
                QVERIFY2(error.Text.startsWith(QStringLiteral("The settings file could not be saved:\n")
                                               + QDir::toNativeSeparators(Data_Root_Path + QStringLiteral("Config.ini"))),
                         qPrintable(error.Text));
                // Checked before the next line because every string contains the empty one: empty
                // details would fail there with a misleading message.
                QVERIFY(!error.Details.isEmpty());
                QVERIFY2(!error.Text.contains(error.Details), qPrintable(error.Text));
            }
        }
        QVERIFY(!QFile::exists(Data_Root_Path + QStringLiteral("Config.ini")));
        QVERIFY(!data_module.Is_Connected());
    }

    void Save_Settings_Writes_Two_Crlf_Lines_And_Sets_The_Language()
    {
        QTemporaryDir dir;
        // The separator is added by hand, since dir.path() has none at its end.
        Data_Root_Path = dir.path() + QLatin1Char('/');
        Data_Folder_Name = QString::fromUtf8("مدرسة النور");
        // The old file has a third line to show that saving replaces the whole file and doesn't
        // just edit the first two lines.
        Write_File(Data_Root_Path + QStringLiteral("Config.ini"), "en\r\nold\r\nthird line\r\n");

        Save_Settings(true);
        QVERIFY(Is_Arabic);
        QCOMPARE(Read_File(Data_Root_Path + QStringLiteral("Config.ini")),
                 QString::fromUtf8("ar\r\nمدرسة النور\r\n").toUtf8());
        // Saving English after Arabic shows that the flag is also cleared, and that the folder
        // name survives being written and read back.
        Save_Settings(false);
        QVERIFY(!Is_Arabic);
        QCOMPARE(Read_Config_Lines(Data_Root_Path + QStringLiteral("Config.ini")),
                 (QStringList{QStringLiteral("en"), QString::fromUtf8("مدرسة النور")}));
    }
};

QTEST_GUILESS_MAIN(TTest_Settings_File)
#include "test_settings_file.moc"
