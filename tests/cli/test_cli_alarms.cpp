// jaras-cli's alarm commands: what "alarm add" stores (times encoded as the editor encodes
// them, the stored sound file, the control-only placeholder), how the editor's refusals
// reach the command, the overlap question, a full weekday, what "alarm edit" changes, the
// list's words, order and end times in both languages, a sound that a full or read-only
// disk cannot take, deleting one alarm, and wrong usage.

#include "cli_data_root.h"
#include "support/crowded_schedule.h"

#include "support/mounted_disk.h"

#include <QtTest>

#include <memory>

namespace {

// The numbers in the file names are the nominal lengths in milliseconds, and the expectations
// below build on them: 1500 to 1600 ms and 2000 to 2100 ms when stored, 00:00:02 for both in the
// list. The base names matter too, because an alarm added without a description takes the sound's
// base name as its description.
const QString Mp3 = TCli_Data_Root::Sound(QStringLiteral("tone_1500ms.mp3"));
const QString Wma = TCli_Data_Root::Sound(QStringLiteral("tone_2000ms.wma"));

// "alarm add" followed by the words of `options`, split at blanks; "<mp3>" and "<wma>" stand
// for the fixture sounds. Empty values are given as "".
QStringList Add(const QString& options)
{
    // The words are split before the sound placeholders are filled in, so a fixture path with a
    // blank in it stays one argument. Any other value with a blank would fall apart into several,
    // which is why callers that need one replace a word in the returned list afterwards. Runs of
    // blanks give no empty arguments.
    QStringList args{QStringLiteral("alarm"), QStringLiteral("add")};
    for (QString word : options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        word.replace(QStringLiteral("<mp3>"), Mp3).replace(QStringLiteral("<wma>"), Wma);
        // Only a word that is exactly two quotation marks becomes an empty argument: the options
        // --days "" end as the two arguments --days and an empty string, which tells a value given
        // as nothing apart from an option left out.
        args << (word == QLatin1String("\"\"") ? QString() : word);
    }
    return args;
}

// `count` alarms of table 1 on the weekdays `day_columns` ("day1"), in one statement.
QString Insert_Alarms(int count, const QString& day_columns, const QString& extra_column = QString())
{
    // The rows go straight into the database, past the checks of "alarm add", so a test can reach
    // a limit without hundreds of command runs. The select gives one -1 for the day, so pass a
    // single day column. With the extra column is_alarm_lesson the statement names "day1,
    // is_alarm_lesson" and selects "-1, -1". A count below 1 still inserts one row, since the
    // recursion starts from "select 1". The start of 20:00 is hours away from the alarms the tests
    // add.
    return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "insert into tbl_time (profile_id, run_time, lesson_finish_time, %2%3) "
                          "select 1, '20:00:00', '00:00:00', -1%4 from n")
        .arg(count)
        .arg(day_columns, extra_column.isEmpty() ? QString() : QStringLiteral(", ") + extra_column,
             extra_column.isEmpty() ? QString() : QStringLiteral(", -1"));
}

// "day1 || ',' || day2 ..." : the Yes/No columns of a kind as one comma-separated value.
QString Joined(const QString& column, int count)
{
    // With "day" and 3 this gives day1 || ',' || day2 || ',' || day3. The commas keep the flags of
    // one kind together inside a row whose other values are separated by '|', so an expected
    // string can be read group by group. By SQL's rules a single NULL among the columns would make
    // the whole value NULL.
    QStringList columns;
    for (int i = 1; i <= count; ++i)
        columns << column + QString::number(i);
    return columns.join(QStringLiteral(" || ',' || "));
}

}  // namespace

// Each test function, and each row of its data function, runs on a data root of its own. Ids
// therefore start again at 1, and the expectations name them outright (id = 1, "3\n",
// Songs/1.mp3). The commands are driven through their arguments, and the results are read back
// from the database, the Songs folder, both output streams and the exit status.
class TTest_Cli_Alarms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // The language goes in front, so whatever follows may itself start with a global option: a
    // list beginning with --yes becomes --lang en --yes alarm and so on. English is the default
    // because most expected messages are English; the tests for both languages pass their own.
    TCli_Result Run(const QStringList& args, const QString& lang = QStringLiteral("en"))
    {
        return Data->Run(QStringList{QStringLiteral("--lang"), lang} + args);
    }

    // Counts the alarms of all tables together, so an alarm stored in the wrong table still shows
    // up as a change.
    int Alarm_Count() const { return Data->Value(QStringLiteral("select count(*) from tbl_time")).toInt(); }

private slots:
    // Qt Test calls this before every test function and before every data row, not before the
    // _data functions. A failure here keeps the test function from running, so no test starts
    // without its table.
    void init()
    {
        Data = std::make_unique<TCli_Data_Root>();
        // Table 1, active, the default of every command below.
        const TCli_Result table = Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term")});
        QVERIFY2(table.Status == 0, qPrintable(table.Err));
    }
    // A disk mounted inside the data root is held by a local variable of its test function, so it
    // is released before this removes the root beneath it.
    void cleanup() { Data.reset(); }

    // A time relative to a prayer is stored in the shape of a clock time: the hour is the prayer's
    // number (Fajr 0, Dhuhr 2, Asr 3, Isha 5), the minutes are the offset without its sign, and
    // the sign has a flag of its own. So 12 minutes before Dhuhr is 02:12:00 with both start flags
    // at -1. Yes is stored as -1 and No as 0.
    void Add_Encodes_Times_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("stored");

        // run_time | start relative | start negative | lesson | lesson end | end relative | end negative | priority | display off
        QTest::newRow("12 minutes before Dhuhr") << "--prayer dhuhr --offset -12" << "02:12:00|-1|-1|0|00:00:00|0|0|0|0";
        QTest::newRow("on Fajr, offset left out") << "--prayer FAJR" << "00:00:00|-1|0|0|00:00:00|0|0|0|0";
        QTest::newRow("59 minutes after Isha") << "--prayer isha --offset 59" << "05:59:00|-1|0|0|00:00:00|0|0|0|0";
        // The stored hour has two digits whatever was typed, so 7:30 is kept as 07:30:00. Without
        // a prayer both start flags stay 0, and only they tell this value from an encoded prayer
        // time.
        QTest::newRow("fixed, one-digit hour") << "--at 7:30" << "07:30:00|0|0|0|00:00:00|0|0|0|0";
        QTest::newRow("lesson to a fixed end, panel flags")
            << "--at 07:30 --lesson --end 08:15 --priority --display-off" << "07:30:00|0|0|-1|08:15:00|0|0|-1|-1";
        // Start and end are encoded independently. Dhuhr +30 gives 02:30:00 with flags -1 and 0,
        // and Asr -10 gives 03:10:00 with flags -1 and -1, so the end's sign must not leak into
        // the start's flag.
        QTest::newRow("lesson to 10 minutes before Asr")
            << "--prayer dhuhr --offset 30 --lesson --end-prayer asr --end-offset -10"
            << "02:30:00|-1|0|-1|03:10:00|-1|-1|0|0";
    }

    void Add_Encodes_Times()
    {
        QFETCH(QString, options);
        QFETCH(QString, stored);

        // Every row gets the same sound, because a sound alarm without one is wrong usage and
        // would end with status 2 before any time was encoded.
        const TCli_Result result = Run(Add(options + QStringLiteral(" --sound <wma>")));
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        // Standard output carries nothing but the new alarm's id and a line end, so a script can
        // take it as it is. Other tests here read the id back in just that way.
        QCOMPARE(result.Out, QStringLiteral("1\n"));
        QCOMPARE(Data->Value(QStringLiteral(
                     "select run_time, is_lesson_start_relative, is_lesson_start_negative, is_alarm_lesson, "
                     "lesson_finish_time, is_lesson_end_relative, is_lesson_end_negative, has_priority, is_display_off "
                     "from tbl_time where id = 1")),
                 stored);
    }

    // The stored control length is in seconds: 00:01:30 becomes 90 and 01:00:00 becomes 3600. The
    // stored sound is named after the alarm's id and keeps its source's extension, hence 1.mp3 or
    // 1.wma for the first alarm of a fresh root.
    void Add_Stores_Sound_And_Kind_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("songs_file");  // Songs/1.<extension>
        QTest::addColumn<QString>("source");      // "" for the data folder's port.mp3
        QTest::addColumn<int>("min_ms");
        QTest::addColumn<int>("max_ms");

        // type | port | control s | file_name | extension | description | name | days | outputs
        QTest::newRow("sound, defaults") << "--at 07:00 --sound <mp3>"
                                         << "0|1|0|tone_1500ms.mp3|mp3|tone_1500ms||-1,-1,-1,-1,-1,-1,-1|0,0,0,0,0,0,0,0" << "1.mp3"
                                         << Mp3 << 1500 << 1600;
        // The week starts on Saturday: sat, mon and fri set day1, day3 and day7, which reads
        // -1,0,-1,0,0,0,-1. The capitals in MON show that day names are taken in either case.
        // Without --days all seven are set, as in the row above.
        QTest::newRow("sound with description, name, days and outputs")
            << "--at 07:00 --sound <wma> --description Morning --name First --days sat,MON,fri --outputs 2,8"
            << "0|1|0|tone_2000ms.wma|wma|Morning|First|-1,0,-1,0,0,0,-1|0,-1,0,0,0,0,0,-1" << "1.wma" << Wma << 2000 << 2100;
        // A control-only alarm plays nothing, yet its row still names a file and a copy is still
        // stored for it. Its length must be exactly 0, which the limits 0 and 0 demand.
        QTest::newRow("control only takes the placeholder")
            << "--at 07:00 --type control --outputs 1 --control 00:00:45"
            << "1|1|45|port.mp3|mp3|Control||-1,-1,-1,-1,-1,-1,-1|-1,0,0,0,0,0,0,0" << "1.mp3" << QString() << 0 << 0;
        // With a control port in play the sound may not use that port's output, so when --outputs
        // is left out the other one of the first two is ticked: port 1 gives output 2, and port 2
        // in the next row gives output 1. A plain sound alarm without --outputs ticks none.
        QTest::newRow("control then sound, port 1: sound on output 2")
            << "--at 07:00 --type control-sound --control 00:01:30 --sound <wma>"
            << "2|1|90|tone_2000ms.wma|wma|tone_2000ms||-1,-1,-1,-1,-1,-1,-1|0,-1,0,0,0,0,0,0" << "1.wma" << Wma << 2000 << 2100;
        QTest::newRow("sound then control, port 2: sound on output 1")
            << "--at 07:00 --type sound-control --port 2 --control 01:00:00 --sound <mp3>"
            << "3|2|3600|tone_1500ms.mp3|mp3|tone_1500ms||-1,-1,-1,-1,-1,-1,-1|-1,0,0,0,0,0,0,0" << "1.mp3" << Mp3 << 1500 << 1600;
    }

    void Add_Stores_Sound_And_Kind()
    {
        QFETCH(QString, options);
        QFETCH(QString, stored);
        QFETCH(QString, songs_file);
        QFETCH(QString, source);
        QFETCH(int, min_ms);
        QFETCH(int, max_ms);

        const TCli_Result result = Run(Add(options));
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        const QString columns = QStringLiteral(
                                    "alarm_type, controlport_number, control_duration, file_name, extension, description, "
                                    "task_name, %1, %2")
                                    .arg(Joined(QStringLiteral("day"), 7), Joined(QStringLiteral("output"), 8));
        QCOMPARE(Data->Value(QStringLiteral("select %1 from tbl_time where id = 1").arg(columns)), stored);
        // The length is compared with a range and not with one number, since what is measured in a
        // compressed file can lie a little above the nominal length. The range is 100 ms wide and
        // starts at the nominal value.
        const int length = Data->Value(QStringLiteral("select file_duration from tbl_time where id = 1")).toInt();
        QVERIFY2(length >= min_ms && length <= max_ms, qPrintable(QString::number(length)));
        const QString copy = Data->Folder() + QStringLiteral("/Songs/") + songs_file;
        // Comparing the bytes shows that the sound is copied as it is, not converted, and that it
        // is the right file and not just one with the right name.
        QVERIFY(TCli_Data_Root::Same_Bytes(copy, source.isEmpty() ? Data->Folder() + QStringLiteral("/data/port.mp3") : source));
    }

    // The editor's checks themselves are the store's; here, that the command reaches each
    // through its options and ends with the check's message and exit status 1.
    void Add_Checks_Like_The_Editor_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        const QString past = QStringLiteral("Alarm end must not be more than 23:59:59");
        const QString output = QStringLiteral("You must select at least one sound output");
        const QString lesson_end = QStringLiteral("Lesson end must be bigger than lesson Start");
        const QString lessons = QStringLiteral("The count of alarms viewed on panel (Lesson Alarms) must not exceed 24");
        // The last second of the day is the limit. A start at 23:59:00 with 59 seconds of control
        // ends at 23:59:59 and is accepted; one second more, in the next row, reaches midnight and
        // is refused.
        QTest::newRow("control ending at 23:59:59") << "" << "--at 23:59 --type control --outputs 1 --control 00:00:59"
                                                    << "en" << 0 << "";
        QTest::newRow("control ending at midnight") << "" << "--at 23:59 --type control --outputs 1 --control 00:01:00"
                                                    << "en" << 1 << past;
        // All parts of the alarm count towards its end: 2 seconds of sound, 55 of control and 3 of
        // delay make 60, which takes 23:59:00 to midnight. Without the delay the alarm would end
        // at 23:59:57 and pass. The list test shows the same 3 seconds, where a 2-second sound at
        // 00:05:00 ends at 00:05:05.
        QTest::newRow("sound, control and delay ending at midnight")
            << "" << "--at 23:59 --type sound-control --control 00:00:55 --sound <wma>" << "ar" << 1
            << QStringLiteral(u"وقت انتهاء التنبيه يجب أن لا يتخطى 23:59:59");
        // When the prayer falls is not known while the alarm is being added, so even 23 hours of
        // control after Isha +59 is accepted.
        QTest::newRow("relative start has no end to check")
            << "" << "--prayer isha --offset 59 --type control --outputs 1 --control 23:00:00" << "en" << 0 << "";
        QTest::newRow("empty description") << "" << "--at 07:00 --sound <wma> --description \"\"" << "en" << 1
                                           << "Enter file name";
        // Read as encoded values, the start is 2 hours and 30 minutes and the end is 3 hours less
        // 45 minutes, that is 2:15, so the end comes first. With Asr -10, as in the encoding test,
        // the end is 2:50 and the lesson is accepted.
        QTest::newRow("relative lesson end before its start")
            << "" << "--prayer dhuhr --offset 30 --sound <wma> --lesson --end-prayer asr --end-offset -45" << "en" << 1
            << lesson_end;
        QTest::newRow("no weekday") << "" << "--at 07:00 --sound <wma> --days \"\"" << "en" << 1
                                    << "Choose the days of running the file";
        QTest::newRow("control without output") << "" << "--at 07:00 --type control" << "en" << 1 << output;
        QTest::newRow("control then sound without output")
            << "" << "--at 07:00 --type control-sound --sound <wma> --outputs \"\"" << "ar" << 1
            << QStringLiteral(u"يجب أن تقوم بتحديد مخرج صوت واحد على الأقل");
        // The setup fills the panel's limit of 24 lesson alarms exactly, so the one added by the
        // command is the first too many.
        QTest::newRow("25th lesson alarm") << Insert_Alarms(24, QStringLiteral("day1"), QStringLiteral("is_alarm_lesson"))
                                           << "--at 07:00 --sound <wma> --lesson --end 08:00" << "en" << 1 << lessons;
        QTest::newRow("sound that is not sound") << "" << "--at 07:00 --sound <junk>" << "en" << 1 << "cannot be read";
        QTest::newRow("sound that does not exist") << "" << "--at 07:00 --sound <missing>" << "en" << 1 << "cannot be read";
        // The clock takes MP3 and WMA files by their names: a real MP3 renamed is refused.
        QTest::newRow("sound named .txt") << "" << "--at 07:00 --sound <txt>" << "en" << 1
                                          << "The file \"tone.txt\" is not an MP3 or WMA sound file.";
        QTest::newRow("sound without extension") << "" << "--at 07:00 --sound <bare>" << "ar" << 1
                                                 << QStringLiteral(u"الملف \"tone\" ليس ملفاً صوتياً من نوع MP3 أو WMA.");
        // The counterpart of the two refusals above: the extension is compared without regard to
        // case, so TONE.MP3 is accepted.
        QTest::newRow("extension in capitals") << "" << "--at 07:00 --sound <caps>" << "en" << 0 << "";
        QTest::newRow("unknown table") << "" << "--table Nope --at 07:00 --sound <wma>" << "en" << 1
                                       << "The alarm table \"Nope\" does not exist";
    }

    void Add_Checks_Like_The_Editor()
    {
        QFETCH(QString, setup);
        QFETCH(QString, options);
        QFETCH(QString, lang);
        QFETCH(int, status);
        QFETCH(QString, message);
        if (!setup.isEmpty())
            Data->Rows(setup);
        // Counted after the setup, so that the 24 rows it may insert are not taken for the
        // command's work.
        const int before = Alarm_Count();
        // These paths replace their placeholders before Add splits the options at blanks, unlike
        // the two fixture sounds, which are filled in after the split. The temporary folder's path
        // must therefore hold no blank.
        const QString junk = Data->Dir.path() + QStringLiteral("/junk.mp3");
        Write_File(junk, "not a sound at all");
        options.replace(QStringLiteral("<junk>"), junk).replace(QStringLiteral("<missing>"), Data->Dir.path() + QStringLiteral("/none.mp3"));
        // The three copies have the bytes of a real MP3, so a refusal can come only from the name.
        // All of them are made for every row; a placeholder the options don't hold is simply not
        // replaced.
        for (const QString& renamed : {QStringLiteral("txt"), QStringLiteral("bare"), QStringLiteral("caps")}) {
            const QString name = renamed == QLatin1String("txt") ? QStringLiteral("tone.txt")
                : renamed == QLatin1String("bare")               ? QStringLiteral("tone")
                                                                 : QStringLiteral("TONE.MP3");
            const QString copy = Data->Dir.path() + QLatin1Char('/') + name;
            QFile::copy(Mp3, copy);
            options.replace(QLatin1Char('<') + renamed + QLatin1Char('>'), copy);
        }

        const TCli_Result result = Run(Add(options), lang);
        QVERIFY2(result.Status == status, qPrintable(result.Err));
        // An empty message is contained in every string, so for the accepted rows this line checks
        // nothing and the exit status and the count decide.
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        // A refusal must leave no row behind, and a success must add exactly one.
        QCOMPARE(Alarm_Count(), before + (status == 0 ? 1 : 0));
    }

    void Overlap_Question_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("status");

        // The alarm already there runs on Saturday and Sunday, so "sun,mon" shares Sunday with it
        // and "mon" shares nothing. Without --yes the question is answered with no, which ends in
        // status 1 and stores nothing.
        QTest::newRow("same start, shared weekday, declined") << "--at 07:00 --days sun,mon" << false << true << 1;
        QTest::newRow("same start, shared weekday, --yes") << "--at 07:00 --days sun,mon" << true << true << 0;
        QTest::newRow("same start, other weekday") << "--at 07:00 --days mon" << false << false << 0;
        // A 2-second sound at 07:00 is over, delay included, at 07:00:05, so an alarm one minute
        // later doesn't touch it.
        QTest::newRow("next minute") << "--at 07:01 --days sun" << false << false << 0;
        // The alarm at 08:00 in the other table runs on all days, so Saturday is shared; only the
        // different table keeps the question away.
        QTest::newRow("alarm of another table at that time") << "--at 08:00 --days sat" << false << false << 0;
        QTest::newRow("control only is never checked")
            << "--at 07:00 --days sun --type control --outputs 1 --control 00:10:00" << false << false << 0;
    }

    void Overlap_Question()
    {
        QFETCH(QString, options);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(int, status);
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --days sat,sun --sound <wma>"))).Status == 0);
        QVERIFY(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Other")}).Status == 0);
        QVERIFY(Run(Add(QStringLiteral("--table Other --at 08:00 --sound <wma>"))).Status == 0);

        // A table just added becomes the active one, so after "Other" was added the command must
        // name Term. Left out, the alarm would go to "Other" and there would be nothing at 07:00
        // to overlap with.
        QStringList args = Add(options + QStringLiteral(" --table Term --sound <wma>"));
        // A control-only alarm refuses --sound as wrong usage, so for that row the arguments are
        // built again without it.
        if (options.contains(QLatin1String("control")))
            args = Add(options + QStringLiteral(" --table Term"));
        if (yes)
            args.prepend(QStringLiteral("--yes"));
        const TCli_Result result = Run(args);
        QCOMPARE(result.Status, status);
        // The question is written to standard error even when --yes answers it, so the row with
        // --yes expects it as well. Standard output stays free for the id.
        QCOMPARE(result.Err.contains(
                     QStringLiteral("A sound of this length at this time overlaps other alarms. Do you want to continue?")),
                 asked);
        // Two alarms exist before the command, one in each table, so a stored one makes three and
        // has the id 3.
        QCOMPARE(Alarm_Count(), status == 0 ? 3 : 2);
        QCOMPARE(result.Out, status == 0 ? QStringLiteral("3\n") : QString());
    }

    void Full_Weekday_data()
    {
        QTest::addColumn<int>("saturday_alarms");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("stored_days");
        QTest::addColumn<bool>("refused");

        // A weekday of one table holds 512 alarms. With 511 there the new one is the 512th and
        // fits; with 512 the full day is dropped and the other days asked for are still stored. An
        // empty expected value means that no row may be stored at all.
        QTest::newRow("511 on Saturday: one more fits") << 511 << "sat,sun" << "-1,-1,0,0,0,0,0" << false;
        QTest::newRow("512 on Saturday: stored with Sunday only") << 512 << "sat,sun" << "0,-1,0,0,0,0,0" << true;
        // The only day asked for is full: an alarm that rings on no day is not stored.
        QTest::newRow("512 on Saturday: Saturday alone is not stored") << 512 << "sat" << QString() << true;
    }

    void Full_Weekday()
    {
        QFETCH(int, saturday_alarms);
        QFETCH(QString, days);
        QFETCH(QString, stored_days);
        QFETCH(bool, refused);
        Data->Rows(Insert_Alarms(saturday_alarms, QStringLiteral("day1")));

        // A control-only alarm is never checked for overlaps, so no question can get in the way
        // and the result depends on the weekday alone.
        const TCli_Result result = Run(Add(QStringLiteral("--at 07:00 --type control --outputs 1 --days ") + days));
        // The store's message, in the command line's language.
        QCOMPARE(result.Err.contains(QStringLiteral("Adding an alarm is not allowed on Saturday")), refused);
        if (stored_days.isEmpty()) {
            QCOMPARE(result.Status, 1);
            QCOMPARE(result.Out, QString());
            QVERIFY2(result.Err.endsWith(QStringLiteral("None of the days chosen has room for the alarm; nothing was stored\n")),
                     qPrintable(result.Err));
            QCOMPARE(Alarm_Count(), saturday_alarms);
            return;
        }
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        // The id is taken from the output because it depends on how many rows were inserted
        // before: 512 in the first case and 513 in the second.
        QCOMPARE(Data->Value(QStringLiteral("select %1 from tbl_time where id = %2")
                                 .arg(Joined(QStringLiteral("day"), 7), result.Out.trimmed())),
                 stored_days);
    }

    // The full weekday is met before the overlap, and told before the overlap question.
    void Full_Weekday_Is_Told_Before_The_Overlap_Question()
    {
        // Saturday is filled with alarms at 20:00, so the only possible overlap is the Sunday
        // alarm at 07:00. One command then meets both conditions: it loses Saturday and still
        // collides on Sunday.
        Data->Rows(Insert_Alarms(512, QStringLiteral("day1")));
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --days sun --sound <wma>"))).Status == 0);

        const TCli_Result result = Run(Add(QStringLiteral("--at 07:00 --days sat,sun --sound <wma>")));
        QCOMPARE(result.Status, 1);
        // indexOf gives -1 for a text that isn't there. Asking for full_day at 0 or above and
        // question after it therefore proves both that the two messages are present and that they
        // are in order. The status is 1 because the question is answered with no.
        const qsizetype full_day = result.Err.indexOf(QStringLiteral("Adding an alarm is not allowed on Saturday"));
        const qsizetype question = result.Err.indexOf(QStringLiteral("overlaps other alarms"));
        QVERIFY2(full_day >= 0 && question > full_day, qPrintable(result.Err));
    }

    // All tables together hold 5461 alarms on Saturday, none of them 512: the clock has no
    // room for one more that day, whichever table it is added to or changed in.
    void Weekday_Full_For_The_Clock()
    {
        // The table made by init is removed first, because the crowded schedule brings its own. 15
        // tables with 364 alarms each hold 5460, and the row inserted afterwards into table 2
        // makes 5461. That table has only 365, far below the 512 of a single table, so only the
        // limit over all tables can apply.
        Data->Rows(QStringLiteral("delete from profiles"));
        for (const QString& statement : Crowded_Schedule(15, 364, QStringLiteral("day1")))
            Data->Rows(statement);
        Data->Rows(QStringLiteral("insert into tbl_time (profile_id, run_time, lesson_finish_time, day1) values (2, '20:00:00', '00:00:00', -1)"));
        const QString refusal = QStringLiteral(
            "No alarm can be added to Saturday: it holds 5461 alarms of all tables, the most the clock takes in a day\n");
        const auto days_of = [this](const QString& id) {
            return Data->Value(QStringLiteral("select %1 from tbl_time where id = %2").arg(Joined(QStringLiteral("day"), 7), id));
        };

        const TCli_Result added = Run(Add(QStringLiteral("--at 23:00 --type control --outputs 1 --days sat,sun")));
        QVERIFY2(added.Status == 0, qPrintable(added.Err));
        // The whole error output is compared, so this also shows that the limit of a single table
        // isn't reported and that no question is asked.
        QCOMPARE(added.Err, refusal);
        const QString id = added.Out.trimmed();
        QCOMPARE(days_of(id), QStringLiteral("0,-1,0,0,0,0,0"));

        // An edit meets the same limit: this alarm doesn't run on Saturday yet, so Saturday is
        // refused while Sunday, which it already has, stays.
        const TCli_Result moved = Run({QStringLiteral("alarm"), QStringLiteral("edit"), id, QStringLiteral("--days"), QStringLiteral("sat,sun")});
        QVERIFY2(moved.Status == 0, qPrintable(moved.Err));
        QCOMPARE(moved.Err, refusal);
        QCOMPARE(days_of(id), QStringLiteral("0,-1,0,0,0,0,0"));

        // An alarm that runs on Saturday already keeps it: the day gets no fuller.
        const TCli_Result kept = Run({QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("1"), QStringLiteral("--days"), QStringLiteral("sat,mon")});
        // Alarm 1 is one of the 5461 itself. If the check counted it as an addition, every edit of
        // an alarm on a full day would take that day away from it.
        QVERIFY2(kept.Status == 0, qPrintable(kept.Err));
        QCOMPARE(kept.Err, QString());
        QCOMPARE(days_of(QStringLiteral("1")), QStringLiteral("-1,0,-1,0,0,0,0"));

        // Saturday alone: nothing is added, and a change to Saturday alone changes nothing.
        const QString none = QStringLiteral("None of the days chosen has room for the alarm; nothing was stored\n");
        const int count = Alarm_Count();
        const TCli_Result refused = Run(Add(QStringLiteral("--at 23:10 --type control --outputs 1 --days sat")));
        QCOMPARE(refused.Status, 1);
        QCOMPARE(refused.Out, QString());
        QCOMPARE(refused.Err, refusal + none);
        QCOMPARE(Alarm_Count(), count);
        const TCli_Result unmoved = Run({QStringLiteral("alarm"), QStringLiteral("edit"), id, QStringLiteral("--days"), QStringLiteral("sat")});
        QCOMPARE(unmoved.Status, 1);
        QCOMPARE(unmoved.Err, refusal + none);
        QCOMPARE(days_of(id), QStringLiteral("0,-1,0,0,0,0,0"));
    }

    void List_Words_Order_And_Ends_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("rows");

        // The expected order is not that of the stored times. Alarms relative to a prayer come
        // first, in the order of the prayers, and fixed times follow: Fajr +30, which would be
        // stored as 00:30, stands before the fixed 00:05. The ids show how far the order of adding
        // differs: 5, 4, 3, 2, 1, 6.
        const QString stars = QStringLiteral("*\t*\t*\t*\t*\t*\t*");
        // An end time appears only for a fixed start, since a prayer's time isn't known here.
        // Control-only rows leave the sound's name and length empty, and their end has no delay:
        // 23:59:00 and 59 seconds give 23:59:59. The 1500 ms sound is shown as 00:00:02, that is,
        // rounded up.
        QTest::newRow("English") << "en"
                                 << QStringList{
                                        "5\tFajr +30\t\t\tControl => Sound\t\ttone_2000ms.wma\t00:00:02\t00:00:30\t*\t\t\t\t\t\t*\t*\t\t\t",
                                        "4\tShuruq -05\t\tDhuhr +15\tSound => Control\t\ttone_1500ms.mp3\t00:00:02\t00:01:00\t" + stars + "\t\t*\t\t*",
                                        "3\tDhuhr +00\t\t\tControl\t\t\t\t00:00:10\t" + stars + "\t\t*\t\t",
                                        "2\tAsr -10\t\t16:00:00\tSound\t\ttone_2000ms.wma\t00:00:02\t\t" + stars + "\t\t\t*\t",
                                        "1\t00:05:00\t00:05:05\t\tSound\tFirst bell\ttone_2000ms.wma\t00:00:02\t\t" + stars + "\t\t\t\t",
                                        "6\t23:59:00\t23:59:59\t\tControl\t\t\t\t00:00:59\t" + stars + "\t*\t\t\t",
                                    };
        // Only the prayer names and the alarm types are translated. Ids, times, file names, the
        // name given by the user and the tabs must be the same as in English, or a script reading
        // the columns would depend on the language.
        QTest::newRow("Arabic")
            << "ar"
            << QStringList{
                   QStringLiteral(u"5\tوقت الفجر +30\t\t\tتحكم ثم صوت\t\ttone_2000ms.wma\t00:00:02\t00:00:30\t*\t\t\t\t\t\t*\t*\t\t\t"),
                   QStringLiteral(u"4\tوقت شروق الشمس -05\t\tوقت الظهر +15\tصوت ثم تحكم\t\ttone_1500ms.mp3\t00:00:02\t00:01:00\t") + stars
                       + QStringLiteral("\t\t*\t\t*"),
                   QStringLiteral(u"3\tوقت الظهر +00\t\t\tتحكم\t\t\t\t00:00:10\t") + stars + QStringLiteral("\t\t*\t\t"),
                   QStringLiteral(u"2\tوقت العصر -10\t\t16:00:00\tصوت\t\ttone_2000ms.wma\t00:00:02\t\t") + stars
                       + QStringLiteral("\t\t\t*\t"),
                   QStringLiteral(u"1\t00:05:00\t00:05:05\t\tصوت\tFirst bell\ttone_2000ms.wma\t00:00:02\t\t") + stars
                       + QStringLiteral("\t\t\t\t"),
                   QStringLiteral(u"6\t23:59:00\t23:59:59\t\tتحكم\t\t\t\t00:00:59\t") + stars + QStringLiteral("\t*\t\t\t"),
               };
    }

    void List_Words_Order_And_Ends()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, rows);
        // Added out of order; another table, added first, holds an alarm that must not show.
        QVERIFY(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Other")}).Status == 0);
        // This table is added last and so becomes the active one. The alarms below name no table
        // and land here, and the plain "alarm list" shows this table.
        QVERIFY(Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term 2")}).Status == 0);
        const QStringList alarms{
            "--at 00:05 --sound <wma> --name First_bell",
            "--prayer asr --offset -10 --sound <wma> --lesson --end 16:00 --priority",
            "--prayer dhuhr --offset 0 --type control --outputs 2 --control 00:00:10",
            "--prayer shuruq --offset -5 --type sound-control --control 00:01:00 --sound <mp3> --lesson "
            "--end-prayer dhuhr --end-offset 15 --display-off",
            "--prayer fajr --offset 30 --type control-sound --port 2 --control 00:00:30 --sound <wma> --days sat,fri",
            "--at 23:59 --type control --outputs 1 --control 00:00:59",
        };
        for (const QString& alarm : alarms) {
            QStringList args = Add(alarm);
            // Add splits at blanks, so the name travels with an underscore and gets its blank
            // here, once it is a single argument.
            args.replaceInStrings(QStringLiteral("First_bell"), QStringLiteral("First bell"));
            const TCli_Result added = Run(args);
            QVERIFY2(added.Status == 0, qPrintable(added.Err));
        }
        // This one gets the id 7 in the very first table. It must be missing from the active
        // table's list and appear in the list of its own table.
        QVERIFY(Run(Add(QStringLiteral("--table Term --at 06:00 --sound <wma>"))).Status == 0);

        const TCli_Result result = Run({QStringLiteral("alarm"), QStringLiteral("list")}, lang);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        const QString header = QStringLiteral(
            "id\tr_time\ta_finishtime\tlesson_finish_time1\tAlarmType\ttask_name\ta_filename\tF_Duration\tC_Duration\t"
            "d1\td2\td3\td4\td5\td6\td7\to1\to2\thasPriority\tisDisplayOff");
        // The output ends with a line end, so splitting it leaves one empty string at the end,
        // which the expected list includes. The header is the same in both languages.
        QCOMPARE(result.Out.split(QLatin1Char('\n')), QStringList{header} + rows + QStringList{QString()});

        // The table is asked for as "term" although it is stored as "Term", so names are matched
        // without regard to case. Two line ends mean the header and one alarm.
        const TCli_Result other = Run({QStringLiteral("alarm"), QStringLiteral("list"), QStringLiteral("--table"), QStringLiteral("term")}, lang);
        QCOMPARE(other.Out.count(QLatin1Char('\n')), 2);
        QVERIFY(other.Out.contains(QStringLiteral("\n7\t06:00:00\t06:00:05\t")));
    }

    void Edit_Changes_What_Is_Given_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("status");
        // run_time|rel|neg|alarm_type|o1,o2|lesson|lesson end|description|task_name|file_name|d1,d2,d3
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");

        // The row as the test stores it before the edit. The refused edits expect exactly this
        // text back, so a change that was only half made would show.
        const QString unchanged = QStringLiteral("07:00:00|0|0|0|-1,0|0|00:00:00|tone_1500ms|First|tone_1500ms.mp3|-1,-1,0");
        QTest::newRow("name only") << "--name Second" << 0
                                   << "07:00:00|0|0|0|-1,0|0|00:00:00|tone_1500ms|Second|tone_1500ms.mp3|-1,-1,0" << "";
        QTest::newRow("fixed start") << "--at 8:30" << 0
                                     << "08:30:00|0|0|0|-1,0|0|00:00:00|tone_1500ms|First|tone_1500ms.mp3|-1,-1,0" << "";
        QTest::newRow("start before Asr") << "--prayer asr --offset -10" << 0
                                          << "03:10:00|-1|-1|0|-1,0|0|00:00:00|tone_1500ms|First|tone_1500ms.mp3|-1,-1,0" << "";
        // Naming a type and a port moves the sound off the control port although no outputs were
        // given: port 1 turns the stored "-1,0" into "0,-1".
        QTest::newRow("type and port tick the outputs as the editor does")
            << "--type sound-control --port 1 --control 00:00:05" << 0
            << "07:00:00|0|0|3|0,-1|0|00:00:00|tone_1500ms|First|tone_1500ms.mp3|-1,-1,0" << "";
        // The description was the old sound's base name, so it changes along with the sound; the
        // row below gives one and keeps it.
        QTest::newRow("new sound takes its name") << "--sound <wma>" << 0
                                                  << "07:00:00|0|0|0|-1,0|0|00:00:00|tone_2000ms|First|tone_2000ms.wma|-1,-1,0" << "";
        QTest::newRow("new sound, own description") << "--sound <wma> --description Gong" << 0
                                                    << "07:00:00|0|0|0|-1,0|0|00:00:00|Gong|First|tone_2000ms.wma|-1,-1,0" << "";
        QTest::newRow("becomes a lesson") << "--lesson --end 07:45 --days mon" << 0
                                          << "07:00:00|0|0|0|-1,0|-1|07:45:00|tone_1500ms|First|tone_1500ms.mp3|0,0,-1" << "";
        // Status 1 marks a request that was understood but refused, status 2 one that is wrong
        // usage. Both must leave the row alone.
        QTest::newRow("no weekday left") << "--days \"\"" << 1 << unchanged << "Choose the days of running the file";
        QTest::newRow("offset of a fixed start") << "--offset 5" << 2 << unchanged << "--offset needs --prayer";
        QTest::newRow("a lesson needs its end") << "--lesson" << 2 << unchanged << "--end";
        QTest::newRow("no table change") << "--table Term" << 2 << unchanged << "stays in its table";
        QTest::newRow("unreadable sound") << "--sound <junk>" << 1 << unchanged << "cannot be read";
    }

    void Edit_Changes_What_Is_Given()
    {
        QFETCH(QString, options);
        QFETCH(int, status);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <mp3> --days sat,sun --outputs 1 --name First"))).Status == 0);
        const QString junk = Data->Dir.path() + QStringLiteral("/junk.mp3");
        Write_File(junk, "not a sound at all");

        // Add always starts with "alarm", "add". The second word is turned into "edit" and the id
        // put behind it, so that the same notation serves both commands: "--name Second" becomes
        // alarm edit 1 --name Second. As above, the junk path is filled in before the split and
        // must hold no blank.
        QStringList args = Add(options.replace(QStringLiteral("<junk>"), junk));
        args[1] = QStringLiteral("edit");
        args.insert(2, QStringLiteral("1"));
        const TCli_Result result = Run(args);
        QVERIFY2(result.Status == status, qPrintable(result.Err));
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(Data->Value(QStringLiteral("select run_time, is_lesson_start_relative, is_lesson_start_negative, alarm_type, "
                                            "output1 || ',' || output2, is_alarm_lesson, lesson_finish_time, description, "
                                            "task_name, file_name, day1 || ',' || day2 || ',' || day3 from tbl_time")),
                 stored);
        // The stored sound follows the row: replaced, or left as it was.
        const bool replaced = stored.contains(QLatin1String("tone_2000ms.wma"));
        // The two extensions give two different file names, so a new sound doesn't overwrite the
        // old one. The old file has to be removed as well, and after a refused edit the old one
        // must still be there and no new one.
        QCOMPARE(QFileInfo::exists(Data->Songs_File(QStringLiteral("1"), QStringLiteral("wma"))), replaced);
        QCOMPARE(QFileInfo::exists(Data->Songs_File(QStringLiteral("1"), QStringLiteral("mp3"))), !replaced);
    }

    // A row that plays on its own control port, as another program may have written it,
    // is refused by the store's check until the outputs are put right.
    void Edit_Refuses_Sound_On_The_Control_Port()
    {
        // Port 1 is the control port here, so the command itself ticks only output 2. The direct
        // update then adds output 1, a state the command would not store.
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <mp3> --type sound-control --port 1"))).Status == 0);
        Data->Rows(QStringLiteral("update tbl_time set output1 = -1, output2 = -1"));
        const QString row = QStringLiteral("select task_name || ':' || output1 || ',' || output2 from tbl_time");
        // The edit touches nothing but the name, yet it is refused: the row is checked as a whole,
        // not just the part that changes. The name must stay empty too.
        const TCli_Result refused = Run({QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("1"),
                                         QStringLiteral("--name"), QStringLiteral("Second")});
        QCOMPARE(refused.Status, 1);
        QVERIFY2(refused.Err.contains(QStringLiteral("The control port's output is only switched")), qPrintable(refused.Err));
        QCOMPARE(Data->Value(row), QStringLiteral(":-1,-1"));

        // The repair and the change may come in one command, since the check sees the row as it
        // would be after the edit.
        const TCli_Result mended = Run({QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("1"),
                                        QStringLiteral("--name"), QStringLiteral("Second"), QStringLiteral("--outputs"),
                                        QStringLiteral("2")});
        QVERIFY2(mended.Status == 0, qPrintable(mended.Err));
        QCOMPARE(Data->Value(row), QStringLiteral("Second:0,-1"));
    }

    void Edit_Asks_About_Overlap_And_Unknown_Ids()
    {
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <mp3> --days sat"))).Status == 0);
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <wma> --days sun"))).Status == 0);
        // Both alarms start at 07:00 but on different days, so they collide only once alarm 2 is
        // given Saturday too.
        const QStringList onto_saturday{QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("2"),
                                        QStringLiteral("--days"), QStringLiteral("sat,sun")};
        TCli_Result result = Run(onto_saturday);
        QCOMPARE(result.Status, 1);
        QVERIFY(result.Err.contains(QStringLiteral("overlaps other alarms")));
        // After the declined question the day must still be unset, which shows that the question
        // comes before anything is written.
        QCOMPARE(Data->Value(QStringLiteral("select day1 from tbl_time where id = 2")), QStringLiteral("0"));

        result = Run(QStringList{QStringLiteral("--yes")} + onto_saturday);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(Data->Value(QStringLiteral("select day1 from tbl_time where id = 2")), QStringLiteral("-1"));

        result = Run({QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("9"), QStringLiteral("--name"), QStringLiteral("x")});
        QCOMPARE(result.Status, 1);
        QVERIFY(result.Err.contains(QStringLiteral("There is no alarm with the id 9")));
    }

    // The Songs folder on a real small disk that the second sound does not fit on, or made
    // read-only after the first alarm: the operator reads why in the language of the
    // command, and nothing changes.
    void Sound_The_Disk_Cannot_Take_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");

        // The texts are filled in two steps. The rows below put "added" or "changed" in for %1,
        // and arg replaces only the lowest number left, so %2 stays. The test then puts the folder
        // in for %2, since its path is not known until the data root exists.
        const QString full_en = QStringLiteral("The disk that holds the sound files is full, so the alarm was not %1:\n%2\n"
                                               "Free some space on this disk, then try again.\n");
        const QString full_ar = QStringLiteral(u"القرص الذي يحتوي الملفات الصوتية ممتلئ، ولذلك لم %1 التنبيه:\n%2\n"
                                               u"أفرغ بعض المساحة على هذا القرص، ثم حاول مرة أخرى.\n");
        const QString read_only_en = QStringLiteral(
            "The disk that holds the sound files is read-only, so the alarm was not %1:\n%2\n"
            "Make the disk writable (or ask the computer's administrator to), then try again.\n");
        const QString read_only_ar = QStringLiteral(
            u"القرص الذي يحتوي الملفات الصوتية للقراءة فقط، ولذلك لم %1 التنبيه:\n%2\n"
            u"اجعل القرص قابلاً للكتابة (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.\n");
        const QString added_ar = QStringLiteral(u"يُضف");
        const QString changed_ar = QStringLiteral(u"يُعدَّل");
        QTest::newRow("add, disk full, English") << "en" << true << true << full_en.arg("added");
        QTest::newRow("add, disk full, Arabic") << "ar" << true << true << full_ar.arg(added_ar);
        QTest::newRow("edit, disk full, English") << "en" << true << false << full_en.arg("changed");
        QTest::newRow("edit, disk full, Arabic") << "ar" << true << false << full_ar.arg(changed_ar);
        QTest::newRow("add, Songs read-only, English") << "en" << false << true << read_only_en.arg("added");
        QTest::newRow("add, Songs read-only, Arabic") << "ar" << false << true << read_only_ar.arg(added_ar);
        QTest::newRow("edit, Songs read-only, English") << "en" << false << false << read_only_en.arg("changed");
        QTest::newRow("edit, Songs read-only, Arabic") << "ar" << false << false << read_only_ar.arg(changed_ar);
    }

    void Sound_The_Disk_Cannot_Take()
    {
        QFETCH(QString, lang);
        QFETCH(bool, full);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        const QString songs = Data->Folder() + QStringLiteral("/Songs");
        QString why;
        // The two kinds of disk must be set up at different moments. The small one is mounted over
        // Songs before the first alarm, so that this alarm's sound takes up space on it. The
        // read-only one comes after the first alarm, whose sound could not be written otherwise.
        // Where the system can't mount such a disk, the row is skipped and not failed.
        std::unique_ptr<TMounted_Disk> disk;
        // Four pages: the first sound (two) fits, the second (three) does not.
        if (full && !(disk = TMounted_Disk::Small(songs, 16 * 1024, why)))
            QSKIP(qPrintable(why));
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <mp3>"))).Status == 0);
        if (!full && !(disk = TMounted_Disk::Read_Only(songs, why)))
            QSKIP(qPrintable(why));
        // All columns of all rows are kept, so that a failed edit can't change a value that this
        // test doesn't name.
        const QString before = Data->Rows(QStringLiteral("select * from tbl_time")).join(QLatin1Char('\n'));

        const QStringList args = adding ? Add(QStringLiteral("--at 09:00 --sound <wma>"))
                                        : QStringList{QStringLiteral("alarm"), QStringLiteral("edit"), QStringLiteral("1"),
                                                      QStringLiteral("--sound"), Wma};
        const TCli_Result result = Run(args, lang);
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Err, message.arg(songs));
        QCOMPARE(result.Out, QString());
        QCOMPARE(Data->Rows(QStringLiteral("select * from tbl_time")).join(QLatin1Char('\n')), before);
        // Hidden files are listed too, so a half-written copy under a temporary name would be
        // found. The 1.mp3 must be the only file, whether the command was adding or changing.
        QCOMPARE(QDir(songs).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("1.mp3")});
        // For an edit this is the important part: the old sound must survive, byte for byte, when
        // the new one can't be stored.
        QVERIFY(TCli_Data_Root::Same_Bytes(Data->Songs_File(QStringLiteral("1"), QStringLiteral("mp3")), Mp3));
    }

    // The whole data folder on a real small disk, filled up: the database cannot take the
    // row, and the operator reads that in the language of the command.
    void Database_On_A_Full_Disk_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << "en"
                                 << QStringLiteral("The disk that holds the database is full, so the change could not be "
                                                   "saved:\n%1\nFree some space on this disk, then try again.\n");
        QTest::newRow("Arabic") << "ar"
                                << QStringLiteral(u"القرص الذي يحتوي قاعدة البيانات ممتلئ، ولذلك تعذر حفظ التغيير:\n%1\n"
                                                  u"أفرغ بعض المساحة على هذا القرص، ثم حاول مرة أخرى.\n");
    }

    void Database_On_A_Full_Disk()
    {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        // This test doesn't use the data folder made by init. It builds a second root on the disk
        // and only borrows the temporary folder as the place to mount it.
        const QString disk_folder = Data->Dir.path() + QStringLiteral("/disk");
        QString why;
        const std::unique_ptr<TMounted_Disk> disk = TMounted_Disk::Small(disk_folder, 1 << 20, why);
        if (!disk)
            QSKIP(qPrintable(why));
        const QString root = Make_Data_Root(disk_folder + QStringLiteral("/root"), {QStringLiteral("School")});
        // Run always works on the root made by init, so the commands for the root on the disk need
        // their own call, with --root in front.
        const auto run = [&](const QStringList& args) {
            return Run_Command_Line(QStringList{QStringLiteral("--root"), root, QStringLiteral("--lang"), lang} + args);
        };
        // The table has to exist before the disk is filled; afterwards it could not be stored, and
        // the alarm would fail for another reason.
        QVERIFY(run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term")}).Status == 0);
        // Room for the check that the database can be written when it is opened, not for the row.
        QVERIFY(disk->Fill(2 * 4096));

        const TCli_Result result = run(Add(QStringLiteral("--at 07:00 --sound <mp3>")));
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Err, message.arg(root + QStringLiteral("School/data/Bell_Periods.mdb")));
        // The command may not leave a sound behind for an alarm that has no row. Hidden files
        // count here as well.
        QVERIFY(QDir(root + QStringLiteral("School/Songs")).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The list still works on the full disk and prints just its header, so the failed command
        // neither damaged the database nor left a row in it.
        QCOMPARE(run({QStringLiteral("alarm"), QStringLiteral("list")})
                     .Out.count(QLatin1Char('\n')),
                 1);
    }

    void Delete_Alarm_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("message");

        // The question names the alarm by its description, here the sound's base name, and the
        // answer taken is printed below it. A refusal ends in status 1, like an error, so a script
        // can tell that nothing was deleted.
        QTest::newRow("declined") << "1" << false << 1 << "1 2"
                                  << QStringLiteral("Are you sure you want to delete the selected alarm?\n\ntone_1500ms\n-> Cancel");
        QTest::newRow("accepted") << "1" << true << 0 << "2" << "-> OK (--yes)";
        QTest::newRow("unknown id") << "7" << true << 1 << "1 2" << "There is no alarm with the id 7";
    }

    void Delete_Alarm()
    {
        QFETCH(QString, id);
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(QString, remaining);
        QFETCH(QString, message);
        QVERIFY(Run(Add(QStringLiteral("--at 07:00 --sound <mp3>"))).Status == 0);
        QVERIFY(Run(Add(QStringLiteral("--at 08:00 --sound <wma>"))).Status == 0);

        QStringList args{QStringLiteral("alarm"), QStringLiteral("delete"), id};
        if (yes)
            args.prepend(QStringLiteral("--yes"));
        const TCli_Result result = Run(args);
        QCOMPARE(result.Status, status);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(Data->Rows(QStringLiteral("select id from tbl_time order by id")).join(QLatin1Char(' ')), remaining);
        // The sound of alarm 1 must be there exactly as long as its row is. The remaining ids are
        // sorted, so a text starting with 1 means that the row was kept.
        QCOMPARE(QFileInfo::exists(Data->Songs_File(QStringLiteral("1"), QStringLiteral("mp3"))), remaining.startsWith(QLatin1Char('1')));
        // The sound of alarm 2 stays in all three cases: deleting one alarm must not touch
        // another's file.
        QVERIFY(QFileInfo::exists(Data->Songs_File(QStringLiteral("2"), QStringLiteral("wma"))));
    }

    void Usage_Errors_data()
    {
        QTest::addColumn<QStringList>("args");

        QTest::newRow("table add without a name") << QStringList{"table", "add"};
        QTest::newRow("table add with two names") << QStringList{"table", "add", "A", "B"};
        QTest::newRow("table alone") << QStringList{"table"};
        QTest::newRow("alarm list with a stray word") << QStringList{"alarm", "list", "Term"};
        QTest::newRow("alarm delete, id not a number") << QStringList{"alarm", "delete", "first"};
        QTest::newRow("no start") << Add("--sound <wma>");
        QTest::newRow("both starts") << Add("--at 07:00 --prayer fajr --sound <wma>");
        QTest::newRow("hour 24") << Add("--at 24:00 --sound <wma>");
        QTest::newRow("time with seconds") << Add("--at 07:00:00 --sound <wma>");
        QTest::newRow("unknown prayer") << Add("--prayer noon --sound <wma>");
        // Offsets run from -59 to 59, because the minutes of the stored time hold them. 60 would
        // no longer fit there, and its encoding would run into the next prayer's number.
        QTest::newRow("offset 60") << Add("--prayer asr --offset 60 --sound <wma>");
        QTest::newRow("offset -60") << Add("--prayer asr --offset -60 --sound <wma>");
        QTest::newRow("offset without prayer") << Add("--at 07:00 --offset 5 --sound <wma>");
        QTest::newRow("unknown type") << Add("--at 07:00 --type bell --sound <wma>");
        QTest::newRow("sound type without sound") << Add("--at 07:00");
        QTest::newRow("control type with a sound") << Add("--at 07:00 --type control --outputs 1 --sound <wma>");
        QTest::newRow("port 3") << Add("--at 07:00 --sound <wma> --port 3");
        // A control length needs its seconds, while a start, two groups above, must not have any.
        // 00:10 could be read as minutes or as hours, so it is refused.
        QTest::newRow("control duration without seconds") << Add("--at 07:00 --type control --outputs 1 --control 00:10");
        // Days are given by three letters. One wrong word makes the whole command fail, although
        // "sat" alone would be valid.
        QTest::newRow("unknown weekday") << Add("--at 07:00 --sound <wma> --days sat,sunday");
        QTest::newRow("output 9") << Add("--at 07:00 --sound <wma> --outputs 1,9");
        // Here the conflict is visible in the options themselves, so it is wrong usage with status
        // 2. The edit test meets the same conflict in a stored row, where it is a refusal with
        // status 1.
        QTest::newRow("sound on the control port")
            << Add("--at 07:00 --type control-sound --port 1 --outputs 1,2 --sound <wma>");
        QTest::newRow("lesson without end") << Add("--at 07:00 --sound <wma> --lesson");
        QTest::newRow("end without lesson") << Add("--at 07:00 --sound <wma> --end 08:00");
        QTest::newRow("priority without lesson") << Add("--at 07:00 --sound <wma> --priority");
        QTest::newRow("unknown option") << Add("--at 07:00 --sound <wma> --volume 3");
    }

    void Usage_Errors()
    {
        QFETCH(QStringList, args);

        const TCli_Result result = Run(args);
        QCOMPARE(result.Status, 2);
        // Wrong usage must show how the program is called, not just fail, so the error output has
        // to contain its name followed by a blank.
        QVERIFY2(result.Err.contains(QLatin1String("jaras-cli ")), qPrintable(result.Err));
        QCOMPARE(Alarm_Count(), 0);
        // The one table is the one made by init. This catches a "table add" with two names that
        // stores the first before it notices the second.
        QCOMPARE(Data->Value(QStringLiteral("select count(*) from profiles")), QStringLiteral("1"));
    }
};

// The main function made here uses an application object without a user interface, so the tests
// need no display. The class is declared in this source file, so the generated code for its slots
// has to be included below it.
QTEST_GUILESS_MAIN(TTest_Cli_Alarms)
#include "test_cli_alarms.moc"
