// jaras-cli's "status", "set-time" and "hijri": the status lines in both languages from a
// clock whose time is fixed, the date-time frame the clock receives for each choice of
// settings, the failure texts, the USB link with its address byte, the Hijri date a
// shift gives, and wrong options.

#include "cli_data_root.h"
#include "cli_usb_clock.h"
#include "core/time_source.h"
#include "support/simulator_thread.h"

#include <QtTest>

namespace {

// Given to the command as its read timeout, so that the rows with a silent clock do not hold up
// the run.
constexpr int Test_Read_Timeout_Ms = 300;

// A computer clock that moves only when the command pauses.
class TStepping_Clock : public TTime_Source
{
public:
    // Time stays public because the pause function of TComputer moves it; Now() just hands back
    // what was last set.
    explicit TStepping_Clock(const QDateTime& time) : Time(time) {}
    QDateTime Time;
    QDateTime Now() const override { return Time; }
};

// The computer as the command sees it: its time, its pauses and its USB driver. Seams holds a
// pointer to Clock and a function that captured this, so an object must not be copied or moved:
// the copy would still drive the first one's clock. It must also outlive the run that uses its
// Seams.
struct TComputer
{
    explicit TComputer(const QDateTime& time, TFtdi_Driver* usb = nullptr) : Clock(time)
    {
        Seams.Clock = &Clock;
        // A pause takes no real time: it is noted in Pauses and added to the clock, so the command
        // finds the time it waited for. From 11:59:59.400 a pause of 601 ms leads to 12:00:00.001.
        Seams.Sleep_Ms = [this](int ms) {
            Pauses << ms;
            Clock.Time = Clock.Time.addMSecs(ms);
        };
        Seams.Read_Timeout_Ms = Test_Read_Timeout_Ms;
        // Null in the tests that go over the network; the USB tests pass a driver that they own
        // and that must live as long as this object.
        Seams.Usb_Driver = usb;
    }
    TStepping_Clock Clock;
    QList<int> Pauses;
    TCli_Seams Seams;
};

// Runs one command against 127.0.0.1. The words in more come after the link options, so a test can
// add settings without repeating the address and port.
TCli_Result Run_On_Loopback(const QString& lang, const QString& command, quint16 port, const QStringList& more,
                            const TCli_Seams& seams)
{
    return Run_Command_Line(QStringList{QStringLiteral("--lang"), lang, command, QStringLiteral("--ip"), QStringLiteral("127.0.0.1"),
                                        QStringLiteral("--port"), QString::number(port)}
                                + more,
                            seams);
}

// The Hijri date is the same whatever time is given. With 2025/11/27 the clock still says
// 1446/9/1, so a status line with that date shows it was read from the clock and not reckoned from
// the Gregorian day.
TSimulator_Options Clock_Showing(const QDateTime& time, int calendar_mode, int hour_system)
{
    TSimulator_Options options;
    options.Clock = time;
    options.Hijri_Year = 1446;
    options.Hijri_Month = 9;
    options.Hijri_Day = 1;
    options.Calendar_Mode = calendar_mode;
    options.Hour_System = hour_system;
    return options;
}

// 600 ms before noon, which separates the two links: over the network the time goes out as
// 12:00:00 after a pause, over USB as 11:59:59 at once.
const QDateTime Before_Noon(QDate(2025, 3, 7), QTime(11, 59, 59, 400));

}  // namespace

// Each test starts its own simulated clock or USB adapter where it needs one, and its own
// TComputer, so no state passes from one row to the next.
class TTest_Cli_Date_Time : public QObject
{
    Q_OBJECT

private slots:
    void Status_Lines_data()
    {
        // The two times are separate columns: clock is what the device holds, computer is what the
        // command reads as its own time.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<TSimulator_Options>("clock");
        QTest::addColumn<QDateTime>("computer");
        QTest::addColumn<QString>("out");

        // A computer date far from the clock's, so a Gregorian line taken from the computer by
        // mistake could not match.
        const QDate other_day(2026, 12, 15);
        // The clock is five seconds ahead of the computer, and the device time must be the clock's
        // 10:00:05. Month and day are printed without leading zeros, the time of day with them.
        QTest::newRow("English, Gregorian, 12 hours")
            << "en" << Clock_Showing(QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5)), 1, 12) << QDateTime(other_day, QTime(10, 0, 0))
            << "Gregorian : 2025/3/7\nHijri Date : 1446/9/1\nHijri Date Mode : Gregorian\nTime Mode : 12 Hours\nDevice Time : 10:00:05\n";
        // Here the clock is 113 seconds behind the computer (09:08:07 against 09:10:00), the
        // opposite sign to the row before.
        QTest::newRow("Arabic, Hijri, 24 hours")
            << "ar" << Clock_Showing(QDateTime(QDate(2025, 11, 27), QTime(9, 8, 7)), 2, 24) << QDateTime(other_day, QTime(9, 10, 0))
            << QStringLiteral(u"التاريخ الميلادي : 2025/11/27\nالتاريخ الهجري : 1446/9/1\nنمط عرض التاريخ : هجري\n"
                              u"نمط الوقت : 24 ساعة\nوقت الساعة : 09:08:07\n");
        // The clock is already past midnight while the computer is not: a difference of
        // almost minus one day, which must still give the clock's own time of day.
        QTest::newRow("English, both calendars, clock past midnight")
            << "en" << Clock_Showing(QDateTime(QDate(2025, 3, 8), QTime(0, 0, 3)), 3, 24) << QDateTime(QDate(2025, 3, 7), QTime(23, 59, 58))
            << "Gregorian : 2025/3/8\nHijri Date : 1446/9/1\nHijri Date Mode : Gregorian - Hijri\nTime Mode : 24 Hours\nDevice Time : 00:00:03\n";
        // Code 0 is accepted for both settings, unlike calendar mode 9, which the failure rows
        // below expect to be refused.
        QTest::newRow("Arabic, unknown codes read as both and 24")
            << "ar" << Clock_Showing(QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5)), 0, 0) << QDateTime(other_day, QTime(10, 0, 0))
            << QStringLiteral(u"التاريخ الميلادي : 2025/3/7\nالتاريخ الهجري : 1446/9/1\nنمط عرض التاريخ : ميلادي - هجري\n"
                              u"نمط الوقت : 24 ساعة\nوقت الساعة : 10:00:05\n");
    }

    void Status_Lines()
    {
        QFETCH(QString, lang);
        QFETCH(TSimulator_Options, clock);
        QFETCH(QDateTime, computer);
        QFETCH(QString, out);
        // Must be running before the command is built, since the port to connect to is asked from
        // it.
        TSimulator_Thread simulated(clock);
        TComputer pc(computer);

        const TCli_Result result = Run_On_Loopback(lang, QStringLiteral("status"), simulated.Port(), {}, pc.Seams);
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Out, out);
        // The whole log is compared, so a second request or a repeated one would fail even if the
        // printed lines were right.
        QCOMPARE(simulated.Log(), QStringList{QStringLiteral("frame 1: status request ok")});
    }

    void Failures_data()
    {
        // Stdout has no column of its own: what it must hold follows from the command and the
        // language, and the test works it out.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<TSimulator_Options>("clock");
        QTest::addColumn<QString>("err");

        TSimulator_Options silent;
        silent.Silent_From = 1;
        TSimulator_Options short_reply;
        short_reply.Short_Reply = 1;
        // A connection that never came about names the address tried. Once the clock is connected
        // but does not answer well, the text is the general one, without an address.
        const QString closed_en = QStringLiteral("Connection failed. Make sure of the right IP\nThe address tried was 127.0.0.1.\n");
        const QString failed_en = QStringLiteral("Process failed. Try again later.\n");
        const QString failed_ar = QStringLiteral(u"فشلت العملية. عادو المحاولة مرة أخرى\n");
        // Both commands must report these failures in the same words, so the rows are made in a
        // loop; addRow puts the command into the row name to keep the names apart.
        for (const char* command : {"status", "set-time"}) {
            const QString name = QString::fromLatin1(command);
            QTest::addRow("%s, port closed", command) << name << "en" << false << TSimulator_Options() << closed_en;
            QTest::addRow("%s, silent clock", command) << name << "en" << true << silent << failed_en;
            QTest::addRow("%s, silent clock, Arabic", command) << name << "ar" << true << silent << failed_ar;
        }
        QTest::newRow("status, reply a byte short") << "status" << "en" << true << short_reply << failed_en;
        // Well formed, but 2049/32/52 and Hijri 1466/97/100 are no dates.
        TSimulator_Options no_date;
        // Pairs of a position in the reply and the value put there. By the dates above, the year
        // is stored less 2000 (49 for 2049) and the Hijri year less 1400 (66 for 1466).
        no_date.Status_Bytes = {{7, 49}, {8, 32}, {9, 52}, {13, 66}, {14, 97}, {15, 100}};
        QTest::newRow("status, reply that is no date") << "status" << "en" << true << no_date << failed_en;
        QTest::newRow("status, reply that is no date, Arabic") << "status" << "ar" << true << no_date << failed_ar;
        // What Wi-Fi brings unchecked but for the status job's own check.
        TSimulator_Options damaged = Clock_Showing(QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5)), 3, 24);
        // The changed hour is still a valid one, so range checks would let it pass; the reply has
        // to be refused because its content and its check no longer agree.
        damaged.Corrupt_Reply = 1;  // would read 11:00:05
        QTest::newRow("status, one bit of the reply changed") << "status" << "en" << true << damaged << failed_en;
        TSimulator_Options ones;
        // Every field read from this reply is within its range too, so here as well the refusal
        // cannot come from the date or the time.
        ones.Status_Raw = TByte_Buffer(21, char(1));  // would read 2001/1/1 01:01:01
        QTest::newRow("status, 21 bytes of 1") << "status" << "en" << true << ones << failed_en;
        TSimulator_Options april_31 = Clock_Showing(QDateTime(QDate(2025, 4, 30), QTime(10, 0, 5)), 3, 24);
        // QDate cannot hold 31 April, so the clock is given the 30th and the day byte is
        // overwritten. A day from 1 to 31 is not enough: it must exist in its month.
        april_31.Status_Bytes = {{9, 31}};
        QTest::newRow("status, 2025/4/31") << "status" << "en" << true << april_31 << failed_en;
        // A mode outside the known ones is taken as a bad reply, so the command fails and prints
        // no status line.
        QTest::newRow("status, calendar mode 9")
            << "status" << "ar" << true << Clock_Showing(QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5)), 9, 24) << failed_ar;
    }

    void Failures()
    {
        QFETCH(QString, command);
        QFETCH(QString, lang);
        QFETCH(bool, listening);
        QFETCH(TSimulator_Options, clock);
        QFETCH(QString, err);
        // Started in the closed-port rows as well, where the command is simply pointed at another
        // port.
        TSimulator_Thread simulated(clock);
        TComputer pc(Before_Noon);

        // No settings are passed, so set-time works with its defaults, and the Hijri date it tells
        // is that of a shift of 0.
        const TCli_Result result =
            Run_On_Loopback(lang, command, listening ? simulated.Port() : Closed_Port(), {}, pc.Seams);
        QCOMPARE(result.Status, 1);
        // set-time tells the Hijri date of its shift before it tries the clock.
        const QString preview = command == QLatin1String("status") ? QString()
                              : lang == QLatin1String("ar") ? QStringLiteral(u"التاريخ الهجري بهذه الإزاحة : 1446/9/7\n")
                                                            : QStringLiteral("Hijri date with this shift : 1446/9/7\n");
        // The preview stays on stdout although the command fails, while the failure text goes to
        // stderr. A script that reads stdout therefore sees one line even with status 1.
        QCOMPARE(result.Out, preview);
        QCOMPARE(result.Err, err);
    }

    void Set_Time_Sends_The_Frame_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("settings");
        // The verdict is the simulator's reading of the frame, so the row checks what a clock
        // would understand and not just which bytes were sent.
        QTest::addColumn<QString>("verdict");
        // The elapsed time differs from run to run, so the output is matched against a regular
        // expression.
        QTest::addColumn<QString>("out");  // a pattern

        // The Hijri date the shift gives comes first: 7 March 2025 was 7 Ramadan 1446.
        const QString english = QStringLiteral("Hijri date with this shift : %2\n"
                                               "Date & Time adjustment done successfully with a system of  %1\n\n"
                                               "Elapsed Time: [0-9.,]+ Seconds\n");
        // The first argument fills %1 and the second %2, though %2 stands earlier in the text: the
        // hours come first in the call, then the date.
        QTest::newRow("defaults") << "en" << QStringList()
                                  << "date-time ok: 2025-03-07 12:00:00, calendar 3, 24 hours, Hijri shift 0" << english.arg("24 Hours", "1446/9/7");
        // The shift goes as its size with bit 7 for the sign (-2 is 130), which the clock reads back as -2.
        QTest::newRow("gregorian, 12 hours, shift -2")
            << "en" << QStringList{QStringLiteral("--calendar"), QStringLiteral("gregorian"), QStringLiteral("--hours"), QStringLiteral("12"),
                                   QStringLiteral("--shift"), QStringLiteral("-2")}
            << "date-time ok: 2025-03-07 12:00:00, calendar 1, 12 hours, Hijri shift -2" << english.arg("12 Hours", "1446/9/5");
        // The largest shift. The pattern fixes the month and leaves the day open: 127 days after 7
        // March is 12 July 2025, in the first month of 1447.
        QTest::newRow("hijri, shift 127")
            << "en" << QStringList{QStringLiteral("--calendar=hijri"), QStringLiteral("--shift=127")}
            << "date-time ok: 2025-03-07 12:00:00, calendar 2, 24 hours, Hijri shift 127" << english.arg("24 Hours", "1447/1/\\d+");
        // The smallest shift, which by the sign rule above travels as 127 + 128 = 255. It leads
        // back to 31 October 2024, in the fourth month of 1446.
        QTest::newRow("both, shift -127")
            << "en" << QStringList{QStringLiteral("--calendar=both"), QStringLiteral("--shift=-127"), QStringLiteral("--hours=24")}
            << "date-time ok: 2025-03-07 12:00:00, calendar 3, 24 hours, Hijri shift -127" << english.arg("24 Hours", "1446/4/\\d+");
        // The number pattern also takes the Arabic decimal separator, which the English one does
        // not list.
        QTest::newRow("Arabic, 12 hours")
            << "ar" << QStringList{QStringLiteral("--hours"), QStringLiteral("12")}
            << "date-time ok: 2025-03-07 12:00:00, calendar 3, 12 hours, Hijri shift 0"
            << QStringLiteral(u"التاريخ الهجري بهذه الإزاحة : 1446/9/7\n"
                              u"تم الانتهاء من عملية ضبظ التاريخ والوقت بنظام  12 ساعة\n\nالزمن المستغرق: [0-9.,٫]+ ثانية\n");
    }

    void Set_Time_Sends_The_Frame()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, settings);
        QFETCH(QString, verdict);
        QFETCH(QString, out);
        TSimulator_Thread simulated{TSimulator_Options()};
        TComputer pc(Before_Noon);

        const TCli_Result result = Run_On_Loopback(lang, QStringLiteral("set-time"), simulated.Port(), settings, pc.Seams);
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        // Anchored at both ends, so the pattern must cover the whole output; without that, extra
        // text before or after it would go unnoticed.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(result.Out).hasMatch(), qPrintable(result.Out));
        // Sent just after the next whole second of the computer's clock.
        QCOMPARE(pc.Pauses, QList<int>{601});
        QCOMPARE(simulated.Log(), QStringList{QStringLiteral("frame 1: ") + verdict});
    }

    void Status_Over_Usb()
    {
        TCli_Usb_Clock usb;
        // The real time and not Before_Noon, because the adapter's clock follows the real one and
        // the two should be close together, as a clock and a computer normally are.
        TComputer pc(QDateTime::currentDateTime(), &usb);

        const TCli_Result result = Run_Command_Line(
            {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("status"), QStringLiteral("--usb"), QStringLiteral("--panel=9")},
            pc.Seams);
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        // The adapter's clock reports the computer's own date and time.
        const QStringList lines = result.Out.split(QLatin1Char('\n'));
        // Five lines give six pieces, because the split leaves an empty one after the last
        // newline.
        QCOMPARE(lines.size(), 6);
        // Date and time move with the day of the run, so these two lines are checked by their
        // form; the three between them are fixed and compared exactly.
        QVERIFY2(lines[0].startsWith(QStringLiteral("Gregorian : 20")), qPrintable(lines[0]));
        QCOMPARE(lines.mid(1, 3), (QStringList{QStringLiteral("Hijri Date : 1448/6/24"), QStringLiteral("Hijri Date Mode : Gregorian - Hijri"),
                                               QStringLiteral("Time Mode : 24 Hours")}));
        QVERIFY2(QRegularExpression(QStringLiteral("^Device Time : \\d\\d:\\d\\d:\\d\\d$")).match(lines[4]).hasMatch(), qPrintable(lines[4]));
        // The panel number must reach the adapter as the address, and be sent once.
        QCOMPARE(usb.Addresses, QList<int>{9});
        // Nothing may be left open on the driver after the command. The failure rows below ask the
        // same.
        QVERIFY(usb.Opened.isEmpty());
    }

    void Set_Time_Over_Usb()
    {
        TCli_Usb_Clock usb;
        TComputer pc(Before_Noon, &usb);

        const TCli_Result result = Run_Command_Line({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("set-time"),
                                                     QStringLiteral("--usb"), QStringLiteral("--panel"), QStringLiteral("3"),
                                                     QStringLiteral("--calendar"), QStringLiteral("gregorian"), QStringLiteral("--shift"),
                                                     QStringLiteral("-2")},
                                                    pc.Seams);
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        // Compared exactly, as there is no elapsed-time line over USB and so nothing that changes
        // between runs.
        QCOMPARE(result.Out, QStringLiteral("Hijri date with this shift : 1446/9/5\n"
                                            "Date & Time adjustment done successfully with a system of  24 Hours\n"));
        // The USB link sends at once, without waiting for a whole second.
        QCOMPARE(pc.Pauses, QList<int>());
        // The fields as the simulated clock understood them, so the sign of the shift has already
        // been through the frame and back.
        const TDate_Time_Fields& sent = usb.Clock.Last_Date_Time;
        // The 400 ms are dropped and not rounded up: 11:59:59.400 is sent as 11:59:59.
        QCOMPARE(QDateTime(QDate(sent.Year, sent.Month, sent.Day), QTime(sent.Hour, sent.Minute, sent.Second)),
                 QDateTime(QDate(2025, 3, 7), QTime(11, 59, 59)));
        QCOMPARE(sent.Calendar_Mode, 1);
        QCOMPARE(sent.Hour_System, 24);
        QCOMPARE(sent.Hijri_Shift, -2);
        QCOMPARE(usb.Addresses, QList<int>{3});
        QVERIFY(usb.Opened.isEmpty());
    }

    void Usb_Failures_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("attached");
        // Compared in full, so an empty string means that stderr must stay empty although the
        // command fails.
        QTest::addColumn<QString>("err");
        // The link's own text, which holds both languages.
        QTest::newRow("status, no adapter") << "status" << false
                                            << QStringLiteral(u"تأكد من توصيل الجهاز بشكل جيد\n\nMake sure that the device is connected\n");
        // A reply whose checksum is wrong fails without a text.
        QTest::newRow("status, wrong checksum") << "status" << true << "";
        // set-time gives the same English line for both failures, whereas status prints the
        // two-language text in one case and nothing in the other.
        QTest::newRow("set-time, no adapter") << "set-time" << false << "Make sure that the device is connected\n";
        QTest::newRow("set-time, wrong checksum") << "set-time" << true << "Make sure that the device is connected\n";
    }

    void Usb_Failures()
    {
        QFETCH(QString, command);
        QFETCH(bool, attached);
        QFETCH(QString, err);
        TCli_Usb_Clock usb(attached);
        // Set in every row. Without an adapter there is no reply to damage, so it matters just
        // where attached is true.
        usb.Flip_Checksum_Bit = true;
        TComputer pc(Before_Noon, &usb);

        const TCli_Result result =
            Run_Command_Line({QStringLiteral("--lang"), QStringLiteral("en"), command, QStringLiteral("--usb")}, pc.Seams);
        QCOMPARE(result.Status, 1);
        // As over the network, set-time tells the Hijri date before it touches the link, so the
        // line appears even with no adapter.
        QCOMPARE(result.Out, command == QLatin1String("status") ? QString()
                                                                : QStringLiteral("Hijri date with this shift : 1446/9/7\n"));
        QCOMPARE(result.Err, err);
        QVERIFY(usb.Opened.isEmpty());
    }

    // The dates are ICU's own answers, read through its Python binding. No clock and no
    // data folder are needed.
    void Hijri_Date_data()
    {
        // Rows hold the words after the command, so that --date and --shift can be left out or
        // written in either form.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("first of Ramadan") << "en" << QStringList{"--date", "2025-03-01"} << "1 Ramadan 1446\n";
        QTest::newRow("first of Ramadan, Arabic") << "ar" << QStringList{"--date", "2025-03-01"} << QStringLiteral(u"1 رمضان 1446\n");
        // The shift moves the day before it is converted: 28 February 2025 is looked up, which
        // gives the last day of a 29-day Sha'ban.
        QTest::newRow("shifted back to Sha'ban") << "en" << QStringList{"--date", "2025-03-01", "--shift", "-1"} << "29 Sha'ban 1446\n";
        QTest::newRow("2050") << "en" << QStringList{"--date=2050-07-01"} << "11 Shawwal 1472\n";
        // Agrees with the row before: 1 March plus 127 days is 6 July 2050, five days after 1
        // July, so 11 Shawwal becomes 16 Shawwal.
        QTest::newRow("2050, shift 127, Arabic") << "ar" << QStringList{"--date=2050-03-01", "--shift=127"} << QStringLiteral(u"16 شوال 1472\n");
        QTest::newRow("2076, shift -127") << "en" << QStringList{"--date", "2076-12-31", "--shift", "-127"} << "26 Ramadan 1499\n";
        // The last day with an answer. One day more is refused, as the test after this one shows.
        QTest::newRow("the calendar's last day") << "en" << QStringList{"--date", "2174-11-25"} << "30 Dhu al-Hijjah 1600\n";
        // Without --date: the computer's day, 7 March 2025.
        QTest::newRow("today") << "en" << QStringList{} << "7 Ramadan 1446\n";
        // The shift counts from the computer's day: 7 March plus 127 days is 12 July 2025, the
        // same day that set-time reaches with this shift.
        QTest::newRow("today, shift 127") << "en" << QStringList{"--shift", "127"} << "17 Muharram 1447\n";
    }

    void Hijri_Date()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        // Fixes what "today" means for the rows without --date; without it they would hold on one
        // day alone.
        TComputer pc(Before_Noon);

        const TCli_Result result = Run_Command_Line(QStringList{"--lang", lang, "hijri"} + args, pc.Seams);
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Out, out);
    }

    void Hijri_Date_Outside_The_Calendar_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("2200") << "en" << QStringList{"--date", "2200-01-01"}
                              << "2200-01-01 has no Umm al-Qura date: the calendar runs from the year 1300 to 1600 AH\n";
        // The message names the day after the shift, 2174-11-26, and not the one typed, since that
        // is the day without a Hijri date.
        QTest::newRow("shifted past the last day, Arabic")
            << "ar" << QStringList{"--date", "2174-11-25", "--shift", "1"}
            << QStringLiteral(u"لا يقابل يوم 2174-11-26 تاريخ في تقويم أم القرى، فهو يمتد من سنة 1300 إلى سنة 1600 هـ\n");
        // The other end, far before the calendar begins. The year is printed with four digits, as
        // it was typed.
        QTest::newRow("year 1") << "en" << QStringList{"--date", "0001-01-01"}
                                << "0001-01-01 has no Umm al-Qura date: the calendar runs from the year 1300 to 1600 AH\n";
    }

    void Hijri_Date_Outside_The_Calendar()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        TComputer pc(Before_Noon);

        const TCli_Result result = Run_Command_Line(QStringList{"--lang", lang, "hijri"} + args, pc.Seams);
        // Status 1 and not 2: the options are well formed, but there is no answer for that day.
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QCOMPARE(result.Err, err);
    }

    void Refuses_Wrong_Options_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");  // what the message must name

        // Puts the command before its options and names the text that stderr must contain, so the
        // message has to point at the option or value at fault.
        const auto row = [](const char* name, const QString& command, const QStringList& more, const QString& named) {
            QTest::newRow(name) << (QStringList{command} + more) << named;
        };
        const QString set_time = QStringLiteral("set-time");
        const QString status = QStringLiteral("status");
        const QString program = QStringLiteral("program");
        // From here to the end the rows pair a command with one mistake each, so the word named
        // can come from that mistake alone.
        row("calendar not known", set_time, {QStringLiteral("--calendar"), QStringLiteral("julian")}, QStringLiteral("--calendar"));
        row("hours not 12 or 24", set_time, {QStringLiteral("--hours"), QStringLiteral("13")}, QStringLiteral("--hours"));
        // One past the largest size that fits beside the sign bit. With the next row this sets the
        // range at -127 to 127, whose ends the frame test accepts.
        row("shift 128", set_time, {QStringLiteral("--shift"), QStringLiteral("128")}, QStringLiteral("--shift"));
        row("shift -128", set_time, {QStringLiteral("--shift=-128")}, QStringLiteral("--shift"));
        row("shift not a number", set_time, {QStringLiteral("--shift"), QStringLiteral("two")}, QStringLiteral("--shift"));
        row("shift without a value", set_time, {QStringLiteral("--shift")}, QStringLiteral("--shift"));
        row("an argument", set_time, {QStringLiteral("now")}, QStringLiteral("now"));
        const QString hijri = QStringLiteral("hijri");
        row("hijri, shift 128", hijri, {QStringLiteral("--shift"), QStringLiteral("128")}, QStringLiteral("--shift"));
        row("hijri, shift not a number", hijri, {QStringLiteral("--shift=1.5")}, QStringLiteral("--shift"));
        // 2025 is not a leap year, so the form is right but the day does not exist; the message
        // must repeat the value.
        row("hijri, no such day", hijri, {QStringLiteral("--date"), QStringLiteral("2025-02-29")}, QStringLiteral("2025-02-29"));
        // Here the form itself is wrong, so the message must say which form is expected.
        row("hijri, date in another form", hijri, {QStringLiteral("--date"), QStringLiteral("1/3/2025")}, QStringLiteral("YYYY-MM-DD"));
        // hijri needs no clock, so even an option that is valid for other commands is refused.
        row("hijri, a link option", hijri, {QStringLiteral("--usb")}, QStringLiteral("--usb"));
        // A panel number means something just on the USB link, so it is refused without --usb and
        // not silently ignored. The next row does the same for an address given together with
        // --usb.
        row("panel without usb", status, {QStringLiteral("--panel"), QStringLiteral("7")}, QStringLiteral("--panel"));
        row("ip with usb", status, {QStringLiteral("--usb"), QStringLiteral("--ip"), QStringLiteral("127.0.0.1")}, QStringLiteral("--ip"));
        row("port above 65535", status, {QStringLiteral("--port"), QStringLiteral("70000")}, QStringLiteral("--port"));
        // The panel number travels as one address byte. 0 and 256, the neighbours of 1 to 255,
        // must be refused before anything is sent.
        row("panel 0", program, {QStringLiteral("--usb"), QStringLiteral("--panel"), QStringLiteral("0")}, QStringLiteral("--panel"));
        row("panel 256", program, {QStringLiteral("--usb"), QStringLiteral("--panel=256")}, QStringLiteral("--panel"));
        row("unknown option", program, {QStringLiteral("--wifi")}, QStringLiteral("--wifi"));
    }

    void Refuses_Wrong_Options()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // An adapter is attached, so a --usb row whose mistake went unnoticed would reach it and
        // be counted.
        TCli_Usb_Clock usb;
        TComputer pc(Before_Noon, &usb);

        const TCli_Result result = Run_Command_Line(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args, pc.Seams);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(named), qPrintable(result.Err));
        // Options are checked before the link is used: a refused command line must not have
        // written to the clock.
        QCOMPARE(usb.Writes, 0);
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Date_Time)
#include "test_cli_date_time.moc"
