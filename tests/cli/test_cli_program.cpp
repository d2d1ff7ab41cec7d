// jaras-cli's "program": the clock receives exactly the image that "dump" writes, with the
// data folder's counts, sound delay and table order; the progress bar's positions on
// stderr; the failure text of each step; the refusals that send nothing; the USB link.

#include "cli_data_root.h"
#include "cli_usb_clock.h"
#include "device/clock_address.h"
#include "device/image_dump.h"
#include "support/crowded_schedule.h"
#include "support/simulator_thread.h"

#include <QtTest>

#include <memory>

namespace {

// Short enough that a silent clock fails in about a second, long enough for loopback.
constexpr int Test_Read_Timeout_Ms = 300;

// A null `usb` leaves the USB seam empty, which suits the network tests. The pointer is passed on
// as it is, so the driver has to outlive the run that uses these seams.
TCli_Seams Quick_Seams(TFtdi_Driver* usb = nullptr)
{
    TCli_Seams seams;
    seams.Read_Timeout_Ms = Test_Read_Timeout_Ms;
    seams.Usb_Driver = usb;
    return seams;
}

// {0, 25} becomes "0%\n25%\n". The tests compare this with the whole of stderr, so one extra
// message or one skipped position makes them fail.
QString Percent_Lines(const QList<int>& positions)
{
    QString lines;
    for (int position : positions)
        lines += QString::number(position) + QStringLiteral("%\n");
    return lines;
}

// Two tables stored out of order (sort_id 7 and 3), a prayer-relative alarm and one that
// runs on no weekday; the folder's sound delay is 5 s rather than a new folder's 3 s.
// Saturday holds Bell; Monday holds Adhan and Bell: 3 records, 36 bytes.
void Add_Mixed_Schedule(const TCli_Data_Root& data)
{
    // The ids are given because the alarms below name their table by profile_id. The sort_id gap
    // matters: in sort order Morning becomes table 1 and Evening table 2, so the highest table
    // number sent is 2, not 7.
    data.Rows(QStringLiteral(
        "insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Evening', 7, -1), (2, 'Morning', 3, 0)"));
    // day1 is Saturday and day3 is Monday, with -1 for yes. Bell has both days and Adhan only
    // Monday, which gives 1 + 2 records of 12 bytes. Idle has neither and must leave no trace in
    // the image.
    data.Rows(QStringLiteral(
        "insert into tbl_time (id, profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
        "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, extension, "
        "description, task_name, day1, day3, output1, output2, is_alarm_lesson, has_priority, is_display_off) values "
        "(1, 1, '07:30:00', 0, 0, '13:45:00', 3, 1, 10, 2500, 'bell.MP3', 'MP3', 'Bell', '', -1, -1, -1, -1, -1, -1, -1), "
        "(2, 2, '04:10:00', -1, -1, '00:00:00', 0, 1, 0, 3500, 'adhan.wma', 'wma', 'Adhan', '', 0, -1, 0, 0, 0, -1, 0), "
        "(3, 2, '06:00:00', 0, 0, '00:00:00', 0, 1, 0, 1000, 'idle.mp3', 'mp3', 'Idle', '', 0, 0, 0, 0, 0, 0, 0)"));
    // Row 1 of config holds the sound delay. A value other than the default shows that the delay
    // sent comes from the folder and is not a constant.
    data.Rows(QStringLiteral("update config set config_value = '5' where id = 1"));
    // Song files are named by alarm id and keep the extension's case as stored, so alarm 1 needs
    // "MP3" in capitals where file names are case-sensitive. Idle gets a file too, so its absence
    // from the prepared folder is due to its weekdays and not to a missing sound.
    Write_File(data.Songs_File(QStringLiteral("1"), QStringLiteral("MP3")), "bell sound");
    Write_File(data.Songs_File(QStringLiteral("2"), QStringLiteral("wma")), "adhan sound");
    Write_File(data.Songs_File(QStringLiteral("3"), QStringLiteral("mp3")), "idle sound");
}

// One table of `count` sound alarms on Saturday only: an image of 12 x count bytes.
void Add_Saturday_Alarms(const TCli_Data_Root& data, int count)
{
    // A single table with sort_id 1 keeps the table count in the settings frame at 1 whatever
    // `count` is.
    data.Rows(QStringLiteral("insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Day', 1, -1)"));
    // The recursive query counts i from 1 to `count` and uses it as the alarm id. The time is
    // 06:00 plus i minutes, so alarm 100 rings at 07:40. `count` must be at least 1, since the
    // first row is made unconditionally, and at most 1079, which gives 23:59; beyond that the hour
    // would reach 24.
    data.Rows(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ") + QString::number(count)
              + QStringLiteral(") insert into tbl_time (id, profile_id, run_time, lesson_finish_time, file_duration, file_name, "
                               "extension, description, task_name, day1) "
                               "select i, 1, printf('%02d:%02d:00', 6 + i / 60, i % 60), '00:00:00', 1000, 'tone.mp3', 'mp3', "
                               "'Tone ' || i, '', -1 from n"));
    // Each alarm looks for a sound under its own id, so `count` files are needed even though the
    // rows all name tone.mp3.
    for (int id = 1; id <= count; ++id)
        Write_File(data.Songs_File(QString::number(id), QStringLiteral("mp3")), "tone");
}

QByteArray File_Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The image as "dump" writes it, for comparison with what the clock received.
QByteArray Dumped_Image(const TCli_Data_Root& data)
{
    // The dump goes beside the data root in the temporary folder, so the call needs the same
    // `data` the clock was programmed from, with its schedule unchanged since then.
    const QString path = data.Dir.path() + QStringLiteral("/Data.txt");
    // A failed dump returns a marker that no image text can equal. The comparison then fails and
    // shows the reason, instead of matching an empty image by chance.
    const TCli_Result dumped = data.Run({QStringLiteral("dump"), QStringLiteral("--out"), path});
    return dumped.Status == 0 ? File_Bytes(path) : QByteArray("<dump failed>");
}

const QString Ip_Args = QStringLiteral("--ip=127.0.0.1");

}  // namespace

// Each test function builds its data folder and its clock as locals, so every data row starts from
// a fresh folder and an empty log and no init or cleanup is needed. The functions ending in _data
// supply the rows that QFETCH reads by column name.
class TTest_Cli_Program : public QObject
{
    Q_OBJECT

private slots:
    // The expected text is a regular expression because the time taken differs from run to run.
    // The literal parentheses around "Flash Memory" are therefore escaped.
    void Sends_The_Compiled_Image_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("success");  // the outcome text as a pattern
        QTest::newRow("English") << "en"
                                 << "Process done successfully to the data of : \nSchool\nNow you can copy sound files into \n"
                                    "                    USB \\(Flash Memory\\)\n\nTaken Time: [0-9.,]+ Seconds\n";
        // The Arabic number may be written with the Arabic decimal separator, so the character
        // class accepts it beside the point and the comma.
        QTest::newRow("Arabic") << "ar"
                                << QStringLiteral(u"     تمت عملية البرمجة بنجاح لبيانات\nSchool\n يمكنك الآن نسخ الملفات الصوتية إلى ذاكرة\n"
                                                  u"                    USB \\(Flash Memory\\)\n\nالزمن المستغرق: [0-9.,٫]+ ثانية\n");
    }

    void Sends_The_Compiled_Image()
    {
        QFETCH(QString, lang);
        QFETCH(QString, success);
        TCli_Data_Root data;
        Add_Mixed_Schedule(data);
        // The outer braces matter: with parentheses this line would declare a function taking a
        // function, not a clock object.
        TSimulator_Thread clock{TSimulator_Options()};
        // Without --ip the address stored in the data folder is used.
        data.Rows(QStringLiteral("update config set config_value = '127.0.0.1' where id = 21"));

        // --port is still passed because the simulator's port is known only once it runs; only the
        // address comes from the folder.
        const TCli_Result result =
            data.Run({QStringLiteral("--lang"), lang, QStringLiteral("program"), QStringLiteral("--port"), QString::number(clock.Port())},
                     Quick_Seams());
        QCOMPARE(result.Status, 0);
        // Four frames make the whole exchange: inquiry, settings, one data frame and confirmation.
        // Each answered frame is worth a quarter, after the 0% shown at the start.
        QCOMPARE(result.Err, Percent_Lines({0, 25, 50, 75, 100}));
        // The anchored pattern has to match stdout from its first to its last character, so stray
        // output before or after the message fails the test.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(success)).match(result.Out).hasMatch(),
                 qPrintable(result.Out));
        // The seven sections are the byte counts of the days from Saturday: 1 record is 12 bytes,
        // Sunday has none, and Monday's 2 records are 24. Together they make the 36 bytes
        // confirmed in frame 4.
        QCOMPARE(clock.Log(), (QStringList{QStringLiteral("frame 1: inquiry ok"),
                                           QStringLiteral("frame 2: settings ok: sections 12 0 24 0 0 0 0, delay 5, tables 2"),
                                           QStringLiteral("frame 3: data frame 1 ok"),
                                           QStringLiteral("frame 4: confirmation ok: image of 36 bytes")}));
        // The received bytes are turned into dump text by the same function family and compared
        // with a separate "dump" run, so both commands must compile the folder to the same image.
        QCOMPARE(Image_Dump_Text(clock.Image()), Dumped_Image(data));
        // The sounds were prepared for the flash memory on the way.
        QCOMPARE(QDir(data.Folder() + QStringLiteral("/Profiles/Sounds/010")).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("00001.wma"), QStringLiteral("00002.MP3")}));
    }

    void Progress_Follows_The_Frames_data()
    {
        // The number of positions follows from the image size: one for the start, then one for
        // each inquiry, settings, data and confirmation frame.
        QTest::addColumn<int>("alarms");
        QTest::addColumn<QList<int>>("progress");
        // 132 bytes: one byte past the first data frame, so a second frame of mostly 255s.
        QTest::newRow("11 records") << 11 << QList<int>{0, 20, 40, 60, 80, 100};
        // Ten data frames and the three others make 13 steps. Positions are cut down, not rounded:
        // step 1 is 100/13 = 7.69, shown as 7, and step 4 is 30.77, shown as 30.
        QTest::newRow("1200 bytes") << 100 << QList<int>{0, 7, 15, 23, 30, 38, 46, 53, 61, 69, 76, 84, 92, 100};
    }

    void Progress_Follows_The_Frames()
    {
        QFETCH(int, alarms);
        QFETCH(QList<int>, progress);
        TCli_Data_Root data;
        Add_Saturday_Alarms(data, alarms);
        TSimulator_Thread clock{TSimulator_Options()};

        const TCli_Result result = data.Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("program"), Ip_Args,
                                             QStringLiteral("--port"), QString::number(clock.Port())},
                                            Quick_Seams());
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, Percent_Lines(progress));
        // The log is searched for this one line because the number of data frames differs between
        // the rows. The first section is the whole image, for example 12 x 11 = 132 bytes, and 3
        // is the delay of a new folder.
        QVERIFY(clock.Log().contains(
            QStringLiteral("frame 2: settings ok: sections %1 0 0 0 0 0 0, delay 3, tables 1").arg(12 * alarms)));
        QCOMPARE(Image_Dump_Text(clock.Image()), Dumped_Image(data));
    }

    void Failures_Name_The_Step_data()
    {
        // The expected stderr holds the positions reached and then the error, so each row fixes
        // both how far the exchange got and which message ends it.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<TSimulator_Options>("options");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("confirmed");  // whether the clock saw the confirmation frame

        // 30 records: three data frames, Frame_Total 6.
        const auto options = [](int TSimulator_Options::*fault, int frame) {
            // The pointer to member lets a row choose which integer fault to set while the other
            // options keep their defaults. Frames count from 1: inquiry 1, settings 2, data 3 to
            // 5, confirmation 6.
            TSimulator_Options made;
            made.*fault = frame;
            return made;
        };
        // Refuse is a bool, so it cannot go through the helper above, which takes integer members.
        TSimulator_Options refusing;
        refusing.Refuse = true;
        QTest::newRow("port closed") << "en" << false << TSimulator_Options() << "0%\nConnection failed. Make sure of the right IP\nThe address tried was 127.0.0.1.\n"
                                     << false;
        QTest::newRow("port closed, Arabic") << "ar" << false << TSimulator_Options()
                                             << QStringLiteral(u"0%\nلم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي\nجرت محاولة الاتصال بالعنوان 127.0.0.1.\n") << false;
        // The connection is taken and closed at once: the first exchange fails.
        QTest::newRow("refused") << "en" << true << refusing << "0%\nError in the init frame\n" << false;
        QTest::newRow("silent clock") << "en" << true << options(&TSimulator_Options::Silent_From, 1)
                                      << "0%\nError in the init frame\n" << false;
        // Only the inquiry is answered, so the bar stops at 1 of 6 steps: 100/6 = 16.67, cut to
        // 16.
        QTest::newRow("settings unanswered") << "en" << true << options(&TSimulator_Options::Silent_From, 2)
                                             << "0%\n16%\nError in configuration frame\n" << false;
        // Frames 1 to 4 are answered, which brings the bar to 4 of 6 steps, 66%. The message is
        // the same for each data frame; the position tells which one failed.
        QTest::newRow("third data frame unanswered") << "en" << true << options(&TSimulator_Options::Silent_From, 5)
                                                     << "0%\n16%\n33%\n50%\n66%\nError in sending data frames\n" << false;
        QTest::newRow("third data frame unanswered, Arabic") << "ar" << true << options(&TSimulator_Options::Silent_From, 5)
                                                             << QStringLiteral(u"0%\n16%\n33%\n50%\n66%\nفشل في إرسال إطارات البيانات\n")
                                                             << false;
        // The connection closes after two answered frames, so the first data frame is the one that
        // fails and 33% is the last position.
        QTest::newRow("dropped after the settings") << "en" << true << options(&TSimulator_Options::Drop_After, 2)
                                                    << "0%\n16%\n33%\nError in sending data frames\n" << false;
        // This is the one row where `confirmed` is true: the clock receives frame 6 and logs it
        // but gives no answer, so the command must still report failure at 83%.
        QTest::newRow("confirmation unanswered") << "en" << true << options(&TSimulator_Options::Silent_From, 6)
                                                 << "0%\n16%\n33%\n50%\n66%\n83%\nError in receiving final frame\n" << true;
    }

    void Failures_Name_The_Step()
    {
        QFETCH(QString, lang);
        QFETCH(bool, listening);
        QFETCH(TSimulator_Options, options);
        QFETCH(QString, err);
        QFETCH(bool, confirmed);
        TCli_Data_Root data;
        Add_Saturday_Alarms(data, 30);
        TSimulator_Thread clock(options);
        // The simulator runs in the "port closed" rows too, but the command is pointed at another
        // port. Its empty log then shows that nothing reached it.
        const quint16 port = listening ? clock.Port() : Closed_Port();

        const TCli_Result result = data.Run(
            {QStringLiteral("--lang"), lang, QStringLiteral("program"), Ip_Args, QStringLiteral("--port"), QString::number(port)},
            Quick_Seams());
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QCOMPARE(result.Err, err);
        const QStringList log = clock.Log();
        // Comparing in both directions also catches a confirmation frame sent after a failed data
        // frame.
        QCOMPARE(log.filter(QStringLiteral("confirmation")).size() > 0, confirmed);
        if (!listening)
            QCOMPARE(log, QStringList());
    }

    void Sends_Nothing_Without_Something_To_Send_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("err");
        // Neither this text nor the others in these rows starts with "0%": the refusal has to come
        // before the progress bar begins.
        QTest::newRow("no alarm table") << "en" << "delete from profiles" << "Create at least one alarm table\n";
        QTest::newRow("no alarm table, Arabic") << "ar" << "delete from profiles" << QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل\n");
        // Preparation fails without a word of its own, as 'prepare' does.
        QTest::newRow("no alarm on any weekday") << "en" << "update tbl_time set day1 = 0, day3 = 0" << "";
    }

    void Sends_Nothing_Without_Something_To_Send()
    {
        QFETCH(QString, lang);
        QFETCH(QString, statement);
        QFETCH(QString, err);
        TCli_Data_Root data;
        Add_Mixed_Schedule(data);
        data.Rows(statement);
        TSimulator_Thread clock{TSimulator_Options()};

        const TCli_Result result = data.Run(
            {QStringLiteral("--lang"), lang, QStringLiteral("program"), Ip_Args, QStringLiteral("--port"), QString::number(clock.Port())},
            Quick_Seams());
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QCOMPARE(result.Err, err);
        // An empty log means not even the inquiry frame arrived, so the check for something to
        // send comes before the exchange.
        QCOMPARE(clock.Log(), QStringList());
    }

    // Folders the store accepted table by table but the clock cannot take as a whole:
    // neither programmed nor dumped, and the sounds prepared by the last run stay.
    void Refuses_What_The_Clock_Cannot_Take_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("schedule");
        QTest::addColumn<QString>("err");

        // 24 tables of 512 alarms put 12288 on each day. The message names the days in the clock's
        // own order, Saturday first, so the list here must keep that order.
        QStringList full_days;
        for (const char* day : {"Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})
            full_days << QStringLiteral("%1 holds 12288 alarms").arg(QLatin1String(day));
        // 147,456 bytes a day: the settings frame's 16 bits would tell the clock 16,384.
        QTest::newRow("24 tables of 512 on every weekday")
            << "en" << Crowded_Schedule(24, 512)
            << QStringLiteral("The clock cannot take these alarms: ") + full_days.join(QStringLiteral(", "))
                   + QStringLiteral(", and the clock takes at most 5461 alarms a day, of all tables together. Delete some "
                                    "of them or move them to a less crowded day.\n");
        // Two tables of 2731 give one alarm too many. At 12 bytes a record, 5461 alarms take 65532
        // bytes and fit in 16 bits, whose highest value is 65535; 5462 would take 65544.
        QTest::newRow("5462 on Sunday, Arabic")
            << "ar" << Crowded_Schedule(2, 2731, QStringLiteral("day2"))
            << QStringLiteral(u"لا تتسع الساعة لهذه التنبيهات: يوم الأحد فيه 5462 تنبيهاً، وأقصى ما تأخذه الساعة 5461 تنبيهاً "
                              u"في اليوم من كل الجداول معاً. احذف بعضها أو انقلها إلى يوم أقل ازدحاماً.\n");
        // One alarm per table puts just 256 on Saturday, far below the daily limit, so the table
        // number is the only thing left to refuse.
        QTest::newRow("256 tables") << "en" << Crowded_Schedule(256, 1, QStringLiteral("day1"))
                                    << "The clock cannot take these alarms: alarm table number 256 has alarms, and the clock "
                                       "takes at most 255 alarm tables. Delete or merge some tables.\n";
    }

    void Refuses_What_The_Clock_Cannot_Take()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, schedule);
        QFETCH(QString, err);
        TCli_Data_Root data;
        for (const QString& statement : schedule)
            data.Rows(statement);
        // Every sound is there: the schedule alone is what the clock cannot take.
        const int alarms = data.Value(QStringLiteral("select count(*) from tbl_time")).toInt();
        // This relies on the alarm ids running from 1 to the row count without gaps.
        for (int id = 1; id <= alarms; ++id)
            Write_File(data.Songs_File(QString::number(id), QStringLiteral("mp3")), "tone");
        // The planted file has the name that a new preparation would give its first sound, but
        // other content than "tone". Overwriting it would therefore show as well as deleting it.
        const QString prepared = data.Folder() + QStringLiteral("/Profiles/Sounds/010/00001.mp3");
        Write_File(prepared, "last run's sound");
        TSimulator_Thread clock{TSimulator_Options()};

        const TCli_Result programmed = data.Run(
            {QStringLiteral("--lang"), lang, QStringLiteral("program"), Ip_Args, QStringLiteral("--port"), QString::number(clock.Port())},
            Quick_Seams());
        QCOMPARE(programmed.Status, 1);
        QCOMPARE(programmed.Out, QString());
        QCOMPARE(programmed.Err, err);
        QCOMPARE(clock.Log(), QStringList());

        const QString dump = data.Dir.path() + QStringLiteral("/Data.txt");
        const TCli_Result dumped = data.Run({QStringLiteral("--lang"), lang, QStringLiteral("dump"), QStringLiteral("--out"), dump});
        QCOMPARE(dumped.Status, 1);
        QCOMPARE(dumped.Out, QString());
        // The dump must give the very same text as programming did, so the limit is one rule for
        // both commands.
        QCOMPARE(dumped.Err, err);
        QVERIFY(!QFileInfo::exists(dump));

        // The exact list also shows that no further numbered sounds were added before the refusal.
        QCOMPARE(QDir(data.Folder() + QStringLiteral("/Profiles/Sounds/010")).entryList(QDir::Files),
                 QStringList{QStringLiteral("00001.mp3")});
        QCOMPARE(File_Bytes(prepared), QByteArray("last run's sound"));
    }

    // The most tables the clock takes still go out whole. (5461 alarms a day pass the same
    // rule; 5461 sound files are too many to make and remove for each test run.)
    void Sends_255_Tables()
    {
        TCli_Data_Root data;
        for (const QString& statement : Crowded_Schedule(255, 1, QStringLiteral("day1")))
            data.Rows(statement);
        for (int id = 1; id <= 255; ++id)
            Write_File(data.Songs_File(QString::number(id), QStringLiteral("mp3")), "tone");
        TSimulator_Thread clock{TSimulator_Options()};

        const TCli_Result result = data.Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("program"), Ip_Args,
                                             QStringLiteral("--port"), QString::number(clock.Port())},
                                            Quick_Seams());
        // Only the end of stderr is shown, because the progress lines come first and the error, if
        // there is one, comes last.
        QVERIFY2(result.Status == 0, qPrintable(result.Err.right(300)));
        // 255 tables with one alarm each on Saturday make 255 x 12 = 3060 bytes in the first
        // section.
        QVERIFY(clock.Log().contains(QStringLiteral("frame 2: settings ok: sections 3060 0 0 0 0 0 0, delay 3, tables 255")));
        QCOMPARE(Image_Dump_Text(clock.Image()), Dumped_Image(data));
    }

    void Programs_Over_Usb_data()
    {
        // The rows cover the default address 0 and both spellings of the option, with a separate
        // word and with an equals sign.
        QTest::addColumn<QStringList>("panel_args");
        QTest::addColumn<int>("address");
        QTest::newRow("no --panel") << QStringList() << 0;
        QTest::newRow("--panel 7") << QStringList{QStringLiteral("--panel"), QStringLiteral("7")} << 7;
        QTest::newRow("--panel=255") << QStringList{QStringLiteral("--panel=255")} << 255;
    }

    void Programs_Over_Usb()
    {
        QFETCH(QStringList, panel_args);
        QFETCH(int, address);
        TCli_Data_Root data;
        Add_Mixed_Schedule(data);
        TCli_Usb_Clock usb;

        const TCli_Result result = data.Run(
            QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("program"), QStringLiteral("--usb")} + panel_args,
            Quick_Seams(&usb));
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, Percent_Lines({0, 25, 50, 75, 100}));
        // The USB message has neither the data folder's name nor a time taken, so it can be
        // compared exactly where the network test needs a pattern.
        QCOMPARE(result.Out, QStringLiteral("Process done successfully\nNow you can copy sound files into \n"
                                            "                    USB (Flash Memory)\n"));
        // One address is recorded for each of the four frames, and each must be the panel's: an
        // address applied to the first frame alone would fail here.
        QCOMPARE(usb.Addresses, QList<int>(4, address));
        QCOMPARE(Image_Dump_Text(usb.Clock.Image), Dumped_Image(data));
        QCOMPARE(usb.Clock.Sound_Delay, 5);
        QCOMPARE(usb.Clock.Max_Table_Order, 2);
        QVERIFY(usb.Opened.isEmpty());  // closed again
    }

    void Usb_Without_The_Adapter()
    {
        TCli_Data_Root data;
        Add_Mixed_Schedule(data);
        // `false` makes the fake driver one without an adapter. The bar has already shown 0% when
        // opening the link fails, and the write count must stay at zero.
        TCli_Usb_Clock usb(false);

        const TCli_Result result =
            data.Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("program"), QStringLiteral("--usb")}, Quick_Seams(&usb));
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QCOMPARE(result.Err, QStringLiteral("0%\nProgramming failed!\nMake sure that the device is connected, then try again\n"));
        QCOMPARE(usb.Writes, 0);
    }

    // Every command that talks to the clock, with the address from each place it can come
    // from: the address it would dial is read from the dialer, which dials loopback only.
    void Clock_Commands_Ask_For_The_Address_They_Would_Dial_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("stored");  // config row 21; empty: no such row
        QTest::addColumn<QStringList>("ip_args");
        QTest::addColumn<QString>("asked");  // empty: refused before dialling
        QTest::addColumn<int>("status");
        for (const char* command : {"connect", "status", "set-time", "program"}) {
            const QString name = QLatin1String(command);
            // The helper adds the command name as the first column and returns the row, so the
            // calls below go on with the remaining four columns. The command is also part of the
            // row name, which keeps names distinct across the four commands.
            const auto row = [&name](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(what))) << name;
            };
            // Without a stored row the command falls back to 192.168.1.50. Status 1 here, as in
            // the next row, means the address was accepted and dialled but the connection failed.
            row("no address row") << QString() << QStringList{} << QStringLiteral("192.168.1.50") << 1;
            row("stored address") << QStringLiteral("10.1.2.3") << QStringList{} << QStringLiteral("10.1.2.3") << 1;
            // The window's empty box means the clock's own access point; an empty --ip is a
            // script's empty variable, and is refused rather than dialled anywhere.
            row("empty --ip") << QStringLiteral("127.0.0.1") << QStringList{QStringLiteral("--ip=")} << QString() << 2;
            row("--ip and an empty word") << QStringLiteral("127.0.0.1") << QStringList{QStringLiteral("--ip"), QString()}
                                          << QString() << 2;
            row("--ip of blanks") << QStringLiteral("127.0.0.1") << QStringList{QStringLiteral("--ip=  ")} << QString() << 2;
            // Something was given after --ip, so this is not a usage error with status 2. The
            // address itself is refused, with status 1 and nothing dialled.
            row("--ip of three numbers") << QStringLiteral("127.0.0.1") << QStringList{QStringLiteral("--ip=1.2.3")} << QString() << 1;
            // A stored address goes through the same check as a typed one: its last number, 256,
            // is above the highest allowed value.
            row("stored address above 255") << QStringLiteral("10.0.0.256") << QStringList{} << QString() << 1;
        }
    }

    void Clock_Commands_Ask_For_The_Address_They_Would_Dial()
    {
        QFETCH(QString, command);
        QFETCH(QString, stored);
        QFETCH(QStringList, ip_args);
        QFETCH(QString, asked);
        QFETCH(int, status);
        TCli_Data_Root data;
        Add_Saturday_Alarms(data, 2);
        // After the deletion the run is expected to leave row 21 in place again with the default
        // address, which the last check of this test reads.
        if (stored.isEmpty())
            data.Rows(QStringLiteral("delete from config where id = 21"));
        else
            data.Rows(QStringLiteral("update config set config_value = '%1' where id = 21").arg(stored));
        TLoopback_Dialer dialer;
        if (!asked.isEmpty())
            dialer.Expect(asked);
        TCli_Seams seams = Quick_Seams();
        seams.Dialer = &dialer;
        // The empty function replaces real waiting, so commands that pause between steps do not
        // slow down the 28 rows.
        seams.Sleep_Ms = [](int) {};

        const TCli_Result result = data.Run(QStringList{QStringLiteral("--lang"), QStringLiteral("en"), command} + ip_args, seams);
        QCOMPARE(result.Status, status);
        if (status == 2) {
            QCOMPARE(dialer.Asked(), QStringList{});
            QVERIFY2(result.Err.contains(QStringLiteral("--ip needs an address")), qPrintable(result.Err));
            QVERIFY(!QFileInfo::exists(data.Folder() + QStringLiteral("/Profiles/Sounds")));
        } else if (asked.isEmpty()) {
            QCOMPARE(dialer.Asked(), QStringList{});
            // Five characters are cut off, the length of "--ip=", so "--ip=1.2.3" gives "1.2.3".
            // This works because the rows that pass --ip and its value as two words end in the
            // status 2 branch.
            const QString address = ip_args.isEmpty() ? stored : ip_args[0].mid(5);
            QVERIFY2(result.Err.contains(Invalid_Address_Text(address, false)), qPrintable(result.Err));
            // Refused before the prepared sound folder is replaced.
            QVERIFY(!QFileInfo::exists(data.Folder() + QStringLiteral("/Profiles/Sounds")));
        } else {
            // The whole list is compared, so the address must be right and must also be dialled
            // exactly once.
            QCOMPARE(dialer.Asked(), QStringList{asked});
            QVERIFY2(result.Err.contains(QStringLiteral("Connection failed. Make sure of the right IP")), qPrintable(result.Err));
        }
        // The command line never stores the address it tried.
        QCOMPARE(data.Value(QStringLiteral("select config_value from config where id = 21")),
                 stored.isEmpty() ? QStringLiteral("192.168.1.50") : stored);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display or a platform
// plugin.
QTEST_GUILESS_MAIN(TTest_Cli_Program)
#include "test_cli_program.moc"
