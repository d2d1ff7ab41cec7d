// jaras-cli's "prepare" and "dump": the numbered sound files in table order, the refusals
// and the missing-file report, the exact text of the schedule image, and where the text
// goes when the program's folder does not take it.

#include "support/fixtures.h"
#include "cli_data_root.h"
#include "device/dump_file.h"
#include "core/time_text.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// Two alarm tables stored out of order (sort_id 7 and 3) and three alarms, written with
// plain SQL as another tool would write them:
//  1 "Bell", table Evening: 07:30, sound then control on port 1 (2500 ms sound, 10 s
//    control), outputs 1 and 2, a lesson to 13:45 with priority and display off; Saturday
//    and Monday; sound Songs/1.MP3.
//  2 "Adhan", table Morning: 10 minutes before Maghrib, sound only (3500 ms), no output,
//    priority set although it is no lesson; Monday; sound Songs/2.wma.
//  3 "Idle", table Morning: no weekday, so never prepared nor compiled.
const char* const Fixture_Rows[] = {
    "insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Evening', 7, -1), (2, 'Morning', 3, 0)",
    "insert into tbl_time (id, profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
    "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, extension, "
    "description, task_name, day1, day3, output1, output2, is_alarm_lesson, has_priority, is_display_off) values "
    "(1, 1, '07:30:00', 0, 0, '13:45:00', 3, 1, 10, 2500, 'bell.MP3', 'MP3', 'Bell', '', -1, -1, -1, -1, -1, -1, -1), "
    "(2, 2, '04:10:00', -1, -1, '00:00:00', 0, 1, 0, 3500, 'adhan.wma', 'wma', 'Adhan', '', 0, -1, 0, 0, 0, -1, 0), "
    "(3, 2, '06:00:00', 0, 0, '00:00:00', 0, 1, 0, 1000, 'idle.mp3', 'mp3', 'Idle', '', 0, 0, 0, 0, 0, 0, 0)",
};

// The image by hand, with the sound delay of a new data folder (3 s). Preparation
// renumbers Morning 1 and Evening 2, so Adhan takes file 1 and Bell file 2.
//  Bell:  h 7, m 30, file 0|2, duration round(2.5) = 2 (halves to even) + 10 + 3 = 15 s,
//         alarm_val 192 + port 1, o1 255 - 1 - 2, s_id 2, h2 13 + 128 + 64, m2 45.
//  Adhan: h 24 + Maghrib 4, m 128 + 10, file 0|1, duration round(3.5) = 4 + 3 = 7 s,
//         alarm_val 0, o1 255, s_id 1, h2 and m2 255 (no lesson, so no priority either).
// Saturday holds Bell; Monday holds Adhan (table 1) before Bell (table 2).
const QByteArray Bell_Line = "7\t30\t0\t2\t0\t0\t15\t193\t252\t2\t205\t45\t\r\n";
const QByteArray Adhan_Line = "28\t138\t0\t1\t0\t0\t7\t0\t255\t1\t255\t255\t\r\n";
const QByteArray Expected_Dump = Bell_Line + Adhan_Line + Bell_Line;

}  // namespace

class TTest_Cli_Prepare_Dump : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    QString Prepared() const { return Data->Folder() + QStringLiteral("/Profiles/Sounds/010"); }

    TCli_Result Run(const QStringList& args, const QString& lang = QStringLiteral("en"))
    {
        return Data->Run(QStringList{QStringLiteral("--lang"), lang} + args);
    }

private slots:
    void init()
    {
        Data = std::make_unique<TCli_Data_Root>();
        for (const char* statement : Fixture_Rows)
            Data->Rows(QString::fromLatin1(statement));
        Write_File(Data->Songs_File(QStringLiteral("1"), QStringLiteral("MP3")), "bell sound");
        Write_File(Data->Songs_File(QStringLiteral("2"), QStringLiteral("wma")), "adhan sound");
        Write_File(Data->Songs_File(QStringLiteral("3"), QStringLiteral("mp3")), "idle sound");
    }
    void cleanup() { Data.reset(); }

    void Prepare_Numbers_Sounds_In_Table_Order()
    {
        // Left from an earlier preparation: nothing of it may survive.
        Write_File(Data->Folder() + QStringLiteral("/Profiles/Sounds/old.txt"), "old");
        Write_File(Prepared() + QStringLiteral("/00009.mp3"), "old");

        const TCli_Result result = Run({QStringLiteral("prepare")});
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Out, Prepared() + QLatin1Char('\n'));
        QCOMPARE(result.Err, QStringLiteral("50%\n100%\n"));
        QCOMPARE(QDir(Data->Folder() + QStringLiteral("/Profiles/Sounds")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("010")});
        QCOMPARE(QDir(Prepared()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("00001.wma"), QStringLiteral("00002.MP3")}));
        QCOMPARE(Read_File(Prepared() + QStringLiteral("/00001.wma")), QByteArray("adhan sound"));
        QCOMPARE(Read_File(Prepared() + QStringLiteral("/00002.MP3")), QByteArray("bell sound"));
        QCOMPARE(Data->Rows(QStringLiteral("select id, sort_id from profiles order by id")),
                 (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1")}));
    }

    void Prepare_Fails_With_Nothing_Scheduled_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("no alarm at all") << "delete from tbl_time";
        QTest::newRow("no alarm on any weekday") << "update tbl_time set day1 = 0, day3 = 0";
    }

    void Prepare_Fails_With_Nothing_Scheduled()
    {
        QFETCH(QString, statement);
        Data->Rows(statement);

        const TCli_Result result = Run({QStringLiteral("prepare")});
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QCOMPARE(result.Err, QString());
        QVERIFY(QDir(Prepared()).isEmpty());
    }

    void Prepare_Reports_A_Missing_Sound_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("missing");
        // The Arabic report is the product's own, word for word; English says the same.
        QTest::newRow("English") << "en" << QStringLiteral("The sound file \"Bell\" at \"%1\" is missing\n")
                                 << QStringLiteral("is missing");
        QTest::newRow("Arabic") << "ar" << QStringLiteral(u"الملف الصوتي \"Bell\" في التوقيت \"%1\" غير موجود\n")
                                << QStringLiteral(u"غير موجود");
    }

    void Prepare_Reports_A_Missing_Sound()
    {
        QFETCH(QString, lang);
        QFETCH(QString, line);
        QFETCH(QString, missing);
        QVERIFY(QFile::remove(Data->Songs_File(QStringLiteral("1"), QStringLiteral("MP3"))));

        const TCli_Result result = Run({QStringLiteral("prepare")}, lang);
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(line.arg(Long_Time_Text(QTime(7, 30)))), qPrintable(result.Err));
        QCOMPARE(result.Err.count(missing), 1);
        // The other sound keeps its number.
        QCOMPARE(QDir(Prepared()).entryList(QDir::Files), QStringList{QStringLiteral("00001.wma")});
    }

    void Dump_Writes_Every_Record_data()
    {
        QTest::addColumn<QString>("missing_sound");  // a Songs file removed first, or empty
        QTest::addColumn<QString>("said");
        QTest::newRow("every sound prepared") << "" << "Process done successfully\n";
        // The window's text dump goes on; the alarm keeps its file number.
        QTest::newRow("a sound missing") << "2.wma"
                                         << "The sound files were not all prepared; the programming file is written all the same\n";
    }

    void Dump_Writes_Every_Record()
    {
        QFETCH(QString, missing_sound);
        QFETCH(QString, said);
        if (!missing_sound.isEmpty())
            QVERIFY(QFile::remove(Data->Folder() + QStringLiteral("/Songs/") + missing_sound));
        const QString file = Data->Dir.path() + QStringLiteral("/out/Data.txt");

        const TCli_Result result = Run({QStringLiteral("dump"), QStringLiteral("--out"), file});
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(result.Out, file + QLatin1Char('\n'));
        QVERIFY2(result.Err.endsWith(said), qPrintable(result.Err));
        QCOMPARE(Read_File(file), Expected_Dump);
    }

    void Dump_Fails_When_The_File_Cannot_Be_Written()
    {
        const QString blocker = Data->Dir.path() + QStringLiteral("/a_file");
        Write_File(blocker, "not a folder");

        const TCli_Result result = Run({QStringLiteral("dump"), QStringLiteral("--out"), blocker + QStringLiteral("/Data.txt")});
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(QStringLiteral("The file \"%1/Data.txt\" could not be written").arg(blocker)), qPrintable(result.Err));
    }

    void Dump_Needs_A_File_Name_After_Out()
    {
        for (const QStringList& args : {QStringList{QStringLiteral("dump"), QStringLiteral("--out")},
                                        QStringList{QStringLiteral("dump"), QStringLiteral("--out=")},
                                        QStringList{QStringLiteral("prepare"), QStringLiteral("now")}}) {
            const TCli_Result result = Run(args);
            QCOMPARE(result.Status, 2);
            QCOMPARE(result.Out, QString());
        }
        QVERIFY(!QFileInfo::exists(Prepared()));
    }

    void Default_Place_Falls_Back_To_The_Data_Root_data()
    {
        QTest::addColumn<bool>("program_is_file");
        QTest::addColumn<bool>("root_is_file");
        QTest::addColumn<QString>("written");  // "program", "root" or "" for nowhere
        QTest::addColumn<int>("messages");

        QTest::newRow("the program's folder takes it") << false << false << "program" << 0;
        QTest::newRow("the program's folder is a file") << true << false << "root" << 1;
        QTest::newRow("neither takes it") << true << true << "" << 2;
    }

    void Default_Place_Falls_Back_To_The_Data_Root()
    {
        QFETCH(bool, program_is_file);
        QFETCH(bool, root_is_file);
        QFETCH(QString, written);
        QFETCH(int, messages);

        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/program");
        const QString root = dir.path() + QStringLiteral("/root/");
        if (program_is_file)
            Write_File(program, "x");
        if (root_is_file)
            Write_File(dir.path() + QStringLiteral("/root"), "x");
        const QString in_program = program + QStringLiteral("/Profiles/Data.txt");
        const QString in_root = root + QStringLiteral("Profiles/Data.txt");
        const TByte_Buffer image = QByteArray::fromHex("01020304050607080910ff00");

        TScripted_Prompts prompts;
        const TDump_Written dump = Write_Dump_To_Default_Place(image, program, root);
        Show(prompts, dump.Notices);
        const QString path = dump.Path;

        const QString expected = written == QLatin1String("program") ? in_program
                               : written == QLatin1String("root")    ? in_root
                                                                     : QString();
        QCOMPARE(path, expected);
        QCOMPARE(prompts.Messages().size(), messages);
        if (!expected.isEmpty())
            QCOMPARE(Read_File(expected), QByteArray("1\t2\t3\t4\t5\t6\t7\t8\t9\t16\t255\t0\t\r\n"));
        // The operator learns where it went and which place refused it.
        if (written == QLatin1String("root")) {
            QVERIFY(prompts.Messages().first().contains(in_program));
            QVERIFY(prompts.Messages().first().contains(in_root));
        }
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Prepare_Dump)
#include "test_cli_prepare_dump.moc"
