// The clock jobs end to end against the simulated clock: progress, the image the clock
// receives, every failure text, the status values and the date-time frame.

#include "core/program_values.h"
#include "device/clock_job.h"
#include "device/clock_job_runner.h"
#include "device/usb_link.h"
#include "support/loopback_dialer.h"
#include "support/simulated_ftdi.h"
#include "support/simulator_thread.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>

namespace {

// Keeps the rows with a silent clock short: three attempts of 300 ms cost about 0.9 seconds. It
// applies to the network jobs; the USB tests see 2000 ms whatever is set here.
constexpr int Short_Read_Timeout_Ms = 300;

// A computer clock that moves only when the job pauses.
class TStepping_Clock : public TTime_Source
{
public:
    // Set directly by the tests. Time stands still between two calls of Now() unless a test's own
    // Sleep_Ms moves it.
    QDateTime Time;
    QDateTime Now() const override { return Time; }
};

// Gives a pattern in which a lost, repeated or swapped piece shows up in a comparison. 251 is
// prime, so the values 0, 7, 14 and so on run through 251 different bytes before they repeat; byte
// 36 is 252 % 251 = 1.
TByte_Buffer Image_Of(int length)
{
    TByte_Buffer image;
    for (int i = 0; i < length; ++i)
        image.append(char(i * 7 % 251));
    return image;
}

// Status reply bytes by position, as the simulated clock replaces them.
using TStatus_Bytes = QMap<int, int>;

// The common starting point: a valid programming job over the network, to which each test applies
// its own changes. Dialer, and later Clock, Usb_Driver and Stop, are plain pointers, so what they
// point to has to outlive the job.
TClock_Job_Input Programming_Input(quint16 port, const TByte_Buffer& image)
{
    TClock_Job_Input input;
    input.Address = QStringLiteral("127.0.0.1");
    input.Dialer = &Shared_Loopback_Dialer();
    input.Port = port;
    input.Read_Timeout_Ms = Short_Read_Timeout_Ms;
    input.Data_Folder_Name = QStringLiteral("School");
    input.Programming.Alarm_Array = image;
    // The first count follows from the image at 12 bytes an entry, so 1200 bytes give 100 and 24
    // bytes give 2. Image and count must agree, which is why both come from the same argument.
    input.Programming.Counts = {std::uint16_t(image.size() / 12), 0, 0, 0, 0, 0, 0};
    input.Programming.Sound_Delay = 3;
    input.Programming.Max_Table_Order = 2;
    return input;
}

struct TRun
{
    bool Succeeded = false;
    QString Message;
    QList<int> Progress;
    // Stays empty when the job never reports an address, and the tests use that to tell a refused
    // address from a failed connection.
    QString Address;
};

// Runs the job to its end on the calling thread and gathers result and events in one value. The
// callbacks hold references to the local `run`, which is sound because Execute() returns before
// `run` does.
TRun Run(const TClock_Job_Input& input)
{
    TRun run;
    TClock_Job_Events events;
    events.Progress = [&](int position) { run.Progress << position; };
    events.Address_Used = [&](const QString& address) { run.Address = address; };
    const TClock_Job_Outcome outcome = TClock_Job(input, events).Execute();
    run.Succeeded = outcome.Succeeded;
    run.Message = outcome.Message;
    return run;
}

// Lines of the simulated clock's log that hold `part`.
int Logged(const TSimulator_Thread& clock, const QString& part)
{
    // Counts lines, not occurrences: "frame 4: data frame 2 ok" holds "frame " twice and still
    // counts as one.
    int count = 0;
    for (const QString& line : clock.Log())
        count += line.contains(part) ? 1 : 0;
    return count;
}

// A silent adapter that asks the job to stop once the first frame is on the line.
class TStopping_Ftdi : public TSimulated_Ftdi
{
public:
    // The test hands the address of this flag to the job as its Stop, so the driver itself can ask
    // for the stop in the middle of an exchange.
    std::atomic<bool> Stop{false};
    int Write(const QByteArray& bytes) override
    {
        // Set before the bytes go out, so the flag is already up when the job waits for the
        // answer. The write is still carried out and counted.
        Stop = true;
        return TSimulated_Ftdi::Write(bytes);
    }
};

const QString Stopped_Text = QStringLiteral("The job with the clock was stopped before it was complete");

}  // namespace

// Most tests start from Programming_Input, change what they are about, run the job and compare
// three things: the outcome, the events reported on the way, and what the simulated clock or
// adapter recorded. The network clock answers from its own thread, since the job blocks the test's
// thread while it waits. The USB adapter is an object that the job calls directly.
class TTest_Clock_Jobs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Program-wide values would otherwise carry over from one row to the next. Is_Arabic stays
        // false in the tests that expect Arabic too: there the language reaches the job through
        // input.Arabic.
        Reset_Program_Values();
        Is_Arabic = false;
    }

    // A job runs on its own thread: its outcome travels in its result, never through the
    // program-wide text, which the window thread alone writes.
    void cleanup() { QVERIFY(Device_Message.isEmpty()); }

    void Programming_Progress_data()
    {
        QTest::addColumn<int>("image_length");
        QTest::addColumn<QList<int>>("progress");
        // Three steps without data: the init frame, the settings and the confirmation, so 100 / 3
        // gives 33, 66 and 100 with the fraction dropped. The list ends with a second report of
        // 100, which the longer image does not have.
        QTest::newRow("empty image") << 0 << QList<int>{0, 33, 66, 100, 100};
        // 1200 bytes travel in ten data frames, which makes 2 + 10 + 1 = 13 steps. Step 1 is 100 /
        // 13 = 7, step 2 is 200 / 13 = 15, and step 13 is 100; the leading 0 is reported before
        // any of them.
        QTest::newRow("1200 bytes") << 1200 << QList<int>{0, 7, 15, 23, 30, 38, 46, 53, 61, 69, 76, 84, 92, 100};
    }

    void Programming_Progress()
    {
        QFETCH(int, image_length);
        QFETCH(QList<int>, progress);
        TSimulator_Thread clock({});
        const TByte_Buffer image = Image_Of(image_length);
        const TRun run = Run(Programming_Input(clock.Port(), image));
        QVERIFY(run.Succeeded);
        QCOMPARE(run.Progress, progress);
        // Compares the bytes the clock put together from the frames with those sent, so frames in
        // the wrong order or a short last frame would show.
        QCOMPARE(clock.Image(), image);
        QVERIFY(run.Message.startsWith(QStringLiteral("Process done successfully to the data of : \rSchool\r")));
        // The number of seconds differs from run to run, so only the words before and after it are
        // checked.
        QVERIFY(run.Message.contains(QStringLiteral("\r\rTaken Time: ")));
        QVERIFY(run.Message.endsWith(QStringLiteral(" Seconds")));
    }

    void Programming_Failures_data()
    {
        QTest::addColumn<TSimulator_Options>("options");
        QTest::addColumn<QString>("message");
        // Attempts count here, not only steps. A frame that gets no answer is sent three times, so
        // a clock silent from exchange n has seen n - 1 answered frames and 3 more.
        QTest::addColumn<int>("frames_seen");

        TSimulator_Options refusing;
        refusing.Refuse = true;
        TSimulator_Options silent_inquiry;
        silent_inquiry.Silent_From = 1;
        TSimulator_Options silent_settings;
        silent_settings.Silent_From = 2;
        TSimulator_Options third_data_frame;
        // Exchange 1 is the init frame and 2 the settings, so the third data frame is exchange 5.
        // Four answered frames and three attempts make the 7 in its row.
        third_data_frame.Silent_From = 5;
        TSimulator_Options silent_confirmation;
        // Ten data frames follow the first two exchanges, so the confirmation is exchange 13, and
        // 12 + 3 = 15 frames are seen.
        silent_confirmation.Silent_From = 13;
        // Refusal closes the connection after accepting it: the first exchange fails.
        QTest::newRow("refused connection") << refusing << "Error in the init frame" << 0;
        QTest::newRow("silent clock") << silent_inquiry << "Error in the init frame" << 3;
        QTest::newRow("settings unanswered") << silent_settings << "Error in configuration frame" << 4;
        QTest::newRow("third data frame") << third_data_frame << "Error in sending data frames" << 7;
        QTest::newRow("confirmation") << silent_confirmation << "Error in receiving final frame" << 15;
    }

    void Programming_Failures()
    {
        QFETCH(TSimulator_Options, options);
        QFETCH(QString, message);
        QFETCH(int, frames_seen);
        TSimulator_Thread clock(options);
        // The length is part of the expected numbers: with another count of data frames, exchange
        // 13 would no longer be the confirmation.
        const TRun run = Run(Programming_Input(clock.Port(), Image_Of(1200)));
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, message);
        int frames = 0;
        for (const QString& line : clock.Log())
            frames += line.startsWith(QStringLiteral("frame ")) ? 1 : 0;
        QCOMPARE(frames, frames_seen);
    }

    void Closed_Port_Gives_The_Connection_Text_Only()
    {
        TSimulator_Thread clock({});
        const quint16 port = clock.Port();
        TClock_Job_Input input = Programming_Input(port, Image_Of(24));
        // Adding 1 to 65535 would wrap to port 0 in 16 bits, so port 1 is taken in that case.
        input.Port = quint16(port == 65535 ? 1 : port + 1);  // nobody listens there
        input.Connect_Timeout_Ms = 500;
        const TRun run = Run(input);
        QVERIFY(!run.Succeeded);
        // The address box follows Address_Used, so the text says it went back to the access point.
        QCOMPARE(run.Message, QStringLiteral("Connection failed. Make sure of the right IP\rThe address tried was 127.0.0.1.\r"
                                             "The address box was set back to the default, 192.168.4.1."));
        // Only the starting 0 is reported: progress moves with answered frames, and here none was
        // sent.
        QCOMPARE(run.Progress, QList<int>{0});
        QCOMPARE(run.Address, QStringLiteral("192.168.4.1"));
    }

    // What the link would dial is checked through the dialer, which dials only loopback.
    void Address_Decides_What_Is_Dialled_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("dialled");
        QTest::addColumn<QString>("message");
        // The text names the host as dialled, not as typed.
        const auto failed = [](const char* dialled) {
            return QStringLiteral("Connection failed. Make sure of the right IP\rThe address tried was %1.\r"
                                  "The address box was set back to the default, 192.168.4.1.")
                .arg(QLatin1String(dialled));
        };
        // An empty address is not an error but stands for the default, which is dialled and named
        // in the text like a typed one.
        QTest::newRow("empty means the access point") << QString() << QStringList{QStringLiteral("192.168.4.1")}
                                                      << failed("192.168.4.1");
        QTest::newRow("leading zeros are decimal") << QStringLiteral("010.001.000.009")
                                                   << QStringList{QStringLiteral("10.1.0.9")} << failed("10.1.0.9");
        QTest::newRow("host name as written") << QStringLiteral("clock-1.school")
                                              << QStringList{QStringLiteral("clock-1.school")} << failed("clock-1.school");
        // A refused address is quoted back as typed, and these rows expect an empty dial list
        // because the job ends before it asks the dialer.
        const auto refused = [](const char* address) {
            return QStringLiteral("The clock's address \"%1\" is not right. Write four numbers from 0 to 255 separated "
                                  "by points, such as 192.168.4.1, or the clock's name on the network.")
                .arg(QLatin1String(address));
        };
        QTest::newRow("three numbers") << QStringLiteral("1.2.3") << QStringList{} << refused("1.2.3");
        QTest::newRow("number above 255") << QStringLiteral("1.2.3.256") << QStringList{} << refused("1.2.3.256");
        QTest::newRow("space") << QStringLiteral("a b") << QStringList{} << refused("a b");
    }

    void Address_Decides_What_Is_Dialled()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, dialled);
        QFETCH(QString, message);
        // A dialer of its own, so that the lists compared at the end hold only this row's
        // requests.
        TLoopback_Dialer dialer;
        for (const QString& host : dialled)
            dialer.Expect(host);
        // The rules for the address are the same for the three kinds of job, so each row goes
        // through all of them with one dialer.
        for (const TJob_Kind kind : {TJob_Kind::Programming, TJob_Kind::Read_Status, TJob_Kind::Send_Date_Time}) {
            TClock_Job_Input input = Programming_Input(9, {});
            input.Pro_Type = kind;
            input.Address = address;
            input.Dialer = &dialer;
            // No real waiting: sending the date and time pauses until the next second, which would
            // only slow this test down.
            input.Sleep_Ms = [](int) {};
            const TRun run = Run(input);
            QVERIFY(!run.Succeeded);
            QCOMPARE(run.Message, message);
            // A refused text stays in the box to be corrected; a failed connection leaves the access point.
            QCOMPARE(run.Address, dialled.isEmpty() ? QString() : QStringLiteral("192.168.4.1"));
        }
        // One request from each of the three jobs, so a row that dials expects its host three
        // times and a refused row expects nothing at all.
        QStringList asked;
        for (int i = 0; i < 3; ++i)
            asked += dialled;
        QCOMPARE(dialer.Asked(), asked);
        // Being asked for a host and dialling it are recorded apart. Equal lists mean that no
        // connection left this computer.
        QCOMPARE(dialer.Not_Dialled(), asked);
    }

    void End_Text_Comes_In_Both_Languages()
    {
        TSimulator_Thread clock({});
        TClock_Job_Input input = Programming_Input(clock.Port(), Image_Of(12));
        input.Arabic = true;
        // Message follows input.Arabic, while Text carries both languages whichever was chosen.
        const TClock_Job_Outcome outcome = TClock_Job(input, {}).Execute();
        QVERIFY(outcome.Succeeded);
        QCOMPARE(outcome.Message, outcome.Text.Arabic);
        QVERIFY(outcome.Text.English.startsWith(QStringLiteral("Process done successfully to the data of : \rSchool\r")));
        QVERIFY(outcome.Text.English.contains(QStringLiteral("\r\rTaken Time: ")));
    }

    void Arabic_Success_Text_Ends_With_The_Time()
    {
        TSimulator_Thread clock({});
        TClock_Job_Input input = Programming_Input(clock.Port(), Image_Of(12));
        input.Arabic = true;
        const TRun run = Run(input);
        QVERIFY(run.Succeeded);
        QVERIFY(run.Message.startsWith(QStringLiteral(u"     تمت عملية البرمجة بنجاح لبيانات\rSchool\r")));
        QVERIFY(run.Message.contains(QStringLiteral(u"\r\rالزمن المستغرق: ")));
        QVERIFY(run.Message.endsWith(QStringLiteral(u" ثانية")));
    }

    void Status_Values()
    {
        TSimulator_Options options;
        options.Clock = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5));
        options.Hijri_Year = 1446;
        options.Hijri_Month = 9;
        options.Hijri_Day = 1;
        options.Calendar_Mode = 1;
        options.Hour_System = 12;
        TSimulator_Thread clock(options);
        TStepping_Clock computer;
        // The dates lie more than a year apart and the times of day five seconds. The expected
        // difference of 5 shows that only the time of day is compared, the clock's minus the
        // computer's.
        computer.Time = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0));
        TClock_Job_Input input = Programming_Input(clock.Port(), {});
        input.Pro_Type = TJob_Kind::Read_Status;
        input.Clock = &computer;
        TClock_Status status;
        int difference = 0;
        TClock_Job_Events events;
        events.Status_Read = [&](const TClock_Status& read, int seconds) {
            // Copied into a local, because the reference belongs to the job and is used here after
            // the job has ended.
            status = read;
            difference = seconds;
        };
        const TClock_Job_Outcome read = TClock_Job(input, events).Execute();
        QVERIFY(read.Succeeded);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(status.Year).arg(status.Month).arg(status.Day), QStringLiteral("2025/3/7"));
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(status.Hijri_Year).arg(status.Hijri_Month).arg(status.Hijri_Day),
                 QStringLiteral("1446/9/1"));
        QCOMPARE(status.Calendar_Mode, 1);
        QCOMPARE(status.Hour_System, 12);
        QCOMPARE(difference, 5);
        // A successful read has no text of its own; its result arrives through Status_Read.
        QVERIFY(read.Message.isEmpty());

        TSimulator_Options silent;
        silent.Silent_From = 1;
        TSimulator_Thread mute(silent);
        // The same input and events are used again with only the port changed, so the failure
        // comes from the silent clock alone.
        input.Port = mute.Port();
        const TClock_Job_Outcome unread = TClock_Job(input, events).Execute();
        QVERIFY(!unread.Succeeded);
        QCOMPARE(unread.Message, QStringLiteral("Process failed. Try again later."));
    }

    // Bytes of a well-formed reply (right length, right checksum) that cannot be a date or
    // a time: the read fails as an unanswered one does, and nothing is shown of it.
    void Status_That_Is_No_Date_data()
    {
        // Maps a position in the reply to the byte put there; the rows show the layout. 0 to 2 are
        // start, address and command, 7 to 12 the date and time from year to second, 13 to 15 the
        // Hijri date, 16 the calendar mode and 17 the hour system.
        QTest::addColumn<TStatus_Bytes>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::newRow("month 0") << TStatus_Bytes{{8, 0}} << false;
        QTest::newRow("month 13") << TStatus_Bytes{{8, 13}} << false;
        QTest::newRow("day 0") << TStatus_Bytes{{9, 0}} << false;
        QTest::newRow("day 32") << TStatus_Bytes{{9, 32}} << false;
        QTest::newRow("hour 24") << TStatus_Bytes{{10, 24}} << false;
        QTest::newRow("minute 60") << TStatus_Bytes{{11, 60}} << false;
        QTest::newRow("second 60") << TStatus_Bytes{{12, 60}} << false;
        QTest::newRow("Hijri month 0") << TStatus_Bytes{{14, 0}} << false;
        QTest::newRow("Hijri month 13") << TStatus_Bytes{{14, 13}} << false;
        QTest::newRow("Hijri day 0") << TStatus_Bytes{{15, 0}} << false;
        // Hijri months have 29 or 30 days, so 31 is refused here although it is a valid day at
        // position 9.
        QTest::newRow("Hijri day 31") << TStatus_Bytes{{15, 31}} << false;
        // The year bytes are offsets: 49 stands for 2049 and 66 for Hijri 1466. The years pass,
        // and it is the other four bytes that make the reply unreadable.
        QTest::newRow("2049/32/52, Hijri 1466/97/100")
            << TStatus_Bytes{{7, 49}, {8, 32}, {9, 52}, {13, 66}, {14, 97}, {15, 100}} << false;
        // Days that are not in their month, whatever their number.
        QTest::newRow("2025/2/31") << TStatus_Bytes{{7, 25}, {8, 2}, {9, 31}} << false;
        QTest::newRow("2025/4/31") << TStatus_Bytes{{7, 25}, {8, 4}, {9, 31}} << false;
        // Differs from the next row in the year alone, so the length of February has to be worked
        // out from the year byte.
        QTest::newRow("2025/2/29, no leap year") << TStatus_Bytes{{7, 25}, {8, 2}, {9, 29}} << false;
        QTest::newRow("2024/2/29, a leap year") << TStatus_Bytes{{7, 24}, {8, 2}, {9, 29}} << true;
        QTest::newRow("hour 99") << TStatus_Bytes{{10, 99}} << false;
        // Settings the dialog has no item for; 0 is the clock's default, both and 24.
        QTest::newRow("calendar mode 9") << TStatus_Bytes{{16, 9}} << false;
        QTest::newRow("calendar mode 4") << TStatus_Bytes{{16, 4}} << false;
        QTest::newRow("hour system 99") << TStatus_Bytes{{17, 99}} << false;
        QTest::newRow("hour system 13") << TStatus_Bytes{{17, 13}} << false;
        QTest::newRow("calendar mode 0, hour system 0") << TStatus_Bytes{{16, 0}, {17, 0}} << true;
        QTest::newRow("calendar mode 2, hour system 12") << TStatus_Bytes{{16, 2}, {17, 12}} << true;
        // The right checksum over what is not the clock's answer to this request.
        QTest::newRow("another start byte") << TStatus_Bytes{{0, 40}} << false;
        QTest::newRow("another address") << TStatus_Bytes{{1, 5}} << false;
        QTest::newRow("another command") << TStatus_Bytes{{2, 152}} << false;
        QTest::newRow("last of each: 12/31 23:59:59, Hijri 12/30")
            << TStatus_Bytes{{8, 12}, {9, 31}, {10, 23}, {11, 59}, {12, 59}, {14, 12}, {15, 30}} << true;
        // Only the year bytes have no forbidden value: 0 and 255, the two ends of a byte, are both
        // accepted.
        QTest::newRow("first of each: 1/1 00:00:00, Hijri 1/1, year bytes 0 and 255")
            << TStatus_Bytes{{7, 0}, {8, 1}, {9, 1}, {10, 0}, {11, 0}, {12, 0}, {13, 255}, {14, 1}, {15, 1}} << true;
    }

    void Status_That_Is_No_Date()
    {
        QFETCH(TStatus_Bytes, bytes);
        QFETCH(bool, readable);
        TSimulator_Options options;
        options.Clock = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5));
        options.Status_Bytes = bytes;
        TSimulator_Thread clock(options);
        TSimulated_Ftdi driver;
        driver.Devices = {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
        // The network clock and the USB adapter get the same options, so both ways deliver the
        // same altered reply and must come to the same verdict.
        driver.Clock.Set_Options(options);

        for (const bool wireless : {true, false}) {
            TClock_Job_Input input = Programming_Input(clock.Port(), {});
            input.Pro_Type = TJob_Kind::Read_Status;
            input.Wireless = wireless;
            input.Usb_Driver = &driver;
            // Counts the calls instead of keeping the values: an unreadable reply must not reach
            // the dialog even once, and a readable one must reach it exactly once.
            int shown = 0;
            TClock_Job_Events events;
            events.Status_Read = [&](const TClock_Status&, int) { ++shown; };
            const TClock_Job_Outcome read = TClock_Job(input, events).Execute();
            QCOMPARE(read.Succeeded, readable);
            QCOMPARE(shown, readable ? 1 : 0);
            QCOMPARE(read.Message, readable ? QString() : QStringLiteral("Process failed. Try again later."));
        }
    }

    // Over Wi-Fi nothing but the job's own check stands between a damaged reply and the
    // dialog (USB's link checks the checksum of every reply it reads).
    void Status_Reply_That_Is_Not_The_Clocks_data()
    {
        QTest::addColumn<TSimulator_Options>("options");
        TSimulator_Options clock;
        clock.Clock = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5));
        // Each row starts from a copy of the good options and spoils one thing, so it fails for
        // that reason only.
        TSimulator_Options damaged = clock;
        // 10 and 11 differ in their lowest bit, and 11 is a valid hour. A check of the ranges
        // cannot notice the change; only the checksum can.
        damaged.Corrupt_Reply = 1;  // the hour byte: 10:00:05 would read 11:00:05
        QTest::newRow("one bit changed on the way") << damaged;
        TSimulator_Options bad_checksum = clock;
        bad_checksum.Status_Bad_Checksum = true;
        QTest::newRow("wrong checksum") << bad_checksum;
        TSimulator_Options ones = clock;
        ones.Status_Raw = TByte_Buffer(Status_Reply_Length, char(1));  // would read 2001/1/1 01:01:01
        QTest::newRow("21 bytes of 1") << ones;
        TSimulator_Options zeros = clock;
        // Here the checksum cannot help, because the sum over zeros matches. The content has to
        // give it away, for instance month 0 and day 0.
        zeros.Status_Raw = TByte_Buffer(Status_Reply_Length, char(0));  // its checksum is right: 0
        QTest::newRow("21 bytes of 0") << zeros;
    }

    void Status_Reply_That_Is_Not_The_Clocks()
    {
        QFETCH(TSimulator_Options, options);
        TSimulator_Thread clock(options);
        TClock_Job_Input input = Programming_Input(clock.Port(), {});
        input.Pro_Type = TJob_Kind::Read_Status;
        int shown = 0;
        TClock_Job_Events events;
        events.Status_Read = [&](const TClock_Status&, int) { ++shown; };
        const TClock_Job_Outcome read = TClock_Job(input, events).Execute();
        QVERIFY(!read.Succeeded);
        QCOMPARE(shown, 0);
        QCOMPARE(read.Message, QStringLiteral("Process failed. Try again later."));
        // One request and no second: a reply that arrives but is refused ends the job, while the
        // three attempts are for frames that get no answer.
        QCOMPARE(clock.Log(), QStringList{QStringLiteral("frame 1: status request ok")});
    }

    void Date_Time_Waits_For_The_Next_Second()
    {
        TSimulator_Thread clock({});
        TStepping_Clock computer;
        // Starts 400 ms into a second. The year is above 2099 on purpose of the comparison below:
        // the frame carries two digits, so the clock logs 2105 as 2005.
        computer.Time = QDateTime(QDate(2105, 1, 2), QTime(12, 0, 0, 400));
        TClock_Job_Input input = Programming_Input(clock.Port(), {});
        input.Pro_Type = TJob_Kind::Send_Date_Time;
        input.Clock = &computer;
        input.Calendar_Item = 1;
        // 130 is 128 + 2, and the clock's log shows it as a shift of -2.
        input.Time_Shift = 130;
        QList<int> pauses;
        // Stands in for real waiting and moves the computer's time by the same amount, so the job
        // finds the next second when it looks again.
        input.Sleep_Ms = [&](int ms) {
            pauses << ms;
            computer.Time = computer.Time.addMSecs(ms);
        };
        const TClock_Job_Outcome outcome = TClock_Job(input, {}).Execute();
        QVERIFY(outcome.Succeeded);
        // 600 ms are left of the second and one more is added, so the job goes on at 12:00:01.001,
        // just past the change, and sends 12:00:01.
        QCOMPARE(pauses, QList<int>{601});
        QVERIFY2(clock.Log().last().contains(QStringLiteral("date-time ok: 2005-01-02 12:00:01, calendar 1, 24 hours, Hijri shift -2")),
                 qPrintable(clock.Log().last()));
        QVERIFY(outcome.Message.startsWith(QStringLiteral("Date & Time adjustment done successfully with a system of  24 Hours\r\rElapsed Time: ")));
        QVERIFY(outcome.Message.endsWith(QStringLiteral(" Seconds")));
    }

    void Usb_Paths()
    {
        TSimulated_Ftdi driver;
        driver.Devices = {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
        TClock_Job_Input input = Programming_Input(0, Image_Of(300));
        input.Wireless = false;
        input.Usb_Driver = &driver;
        input.Panel_Number = 7;
        TRun run = Run(input);
        QVERIFY(run.Succeeded);
        // 300 bytes make three data frames, so there are 2 + 3 + 1 = 6 steps: 100 / 6 = 16, 200 /
        // 6 = 33, up to 100.
        QCOMPARE(run.Progress, (QList<int>{0, 16, 33, 50, 66, 83, 100}));
        QCOMPARE(run.Message, QStringLiteral("Process done successfully\rNow you can copy sound files into \r"
                                             "                    USB (Flash Memory)"));
        QCOMPARE(driver.Clock.Image, Image_Of(300));
        // The line as the clock needs it, set up in the link's order, with the jobs' timeouts.
        QCOMPARE(driver.Setup_Calls, (QStringList{QStringLiteral("reset"), QStringLiteral("data 8 0 0"),
                                                  QStringLiteral("baud 19200"), QStringLiteral("timeouts 2000 2000")}));
        QCOMPARE(driver.Endless_Reads, 0);
        QVERIFY(driver.Opened.isEmpty());  // closed at the end

        // From here the same adapter object is taken through failures and back, so each run also
        // shows that the one before left it usable.
        driver.Flip_Checksum_Bit = true;
        run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, QStringLiteral("Error in the init frame"));
        // The adapter must be closed after a failed job as well, or the next job could not open
        // it.
        QVERIFY(driver.Opened.isEmpty());

        // The damaged replies are the same as in the run before, but the text depends on the kind
        // of job: this one speaks of the connection, not of a frame.
        input.Pro_Type = TJob_Kind::Send_Date_Time;
        run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, QStringLiteral("Make sure that the device is connected"));
        // Cleared before the date-time runs that have to succeed.
        driver.Flip_Checksum_Bit = false;
        run = Run(input);
        QVERIFY(run.Succeeded);
        QCOMPARE(run.Message, QStringLiteral("Date & Time adjustment done successfully with a system of  24 Hours"));
        input.Twelve_Hours = true;
        input.Arabic = true;
        QCOMPARE(Run(input).Message, QStringLiteral(u"تم الانتهاء من عملية ضبظ التاريخ والوقت بنظام  12 ساعة"));
        input.Arabic = false;

        // With no device in the list the job cannot open anything, and again each kind of job has
        // its own text for it.
        driver.Devices.clear();
        input.Pro_Type = TJob_Kind::Programming;
        run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, QStringLiteral("Programming failed!\rMake sure that the device is connected, then try again"));
        input.Pro_Type = TJob_Kind::Read_Status;
        run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, Usb_Not_Found_Text());
    }

    void Silent_Usb_Clock_Costs_Each_Frame_Its_Attempts_Timeouts()
    {
        TSimulated_Ftdi driver;
        driver.Devices = {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
        // The adapter takes what is written but never gives an answer.
        driver.Silent = true;
        TClock_Job_Input input = Programming_Input(0, Image_Of(24));
        input.Wireless = false;
        input.Usb_Driver = &driver;
        // The 300 ms from Programming_Input play no part over USB. Three attempts of that length
        // would come to 900 ms, not the 6000 expected below.
        const TRun run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, QStringLiteral("Error in the init frame"));
        QCOMPARE(driver.Writes, 3);
        // Three attempts, each waiting the whole 2000 ms read timeout: the run gives up
        // after about 6 seconds of the adapter's (simulated) time.
        QCOMPARE(driver.Time.Elapsed_Ms, qint64(6000));
    }
    // Asked to stop, a job sends no further frame and no further attempt, and ends as a
    // failure of its own, whatever step it left.
    void Stopped_Job_Sends_Nothing_More()
    {
        TSimulator_Thread clock({});
        const TByte_Buffer image = Image_Of(1200);
        TClock_Job_Input input = Programming_Input(clock.Port(), image);
        std::atomic<bool> stop{false};
        input.Stop = &stop;
        TClock_Job_Events events;
        // The calls are 0, the init frame, the settings, data frame 1 and data frame 2. The flag
        // is true at the fifth call only; a job that overlooked it would clear it with its next
        // report, run to the end and fail the checks below.
        int progress_calls = 0;
        // The fifth progress comes once the second data frame is answered.
        events.Progress = [&](int) { stop = ++progress_calls == 5; };
        const TClock_Job_Outcome outcome = TClock_Job(input, events).Execute();
        QVERIFY(!outcome.Succeeded);
        QCOMPARE(outcome.Message, Stopped_Text);
        QCOMPARE(outcome.Text.Arabic, QStringLiteral(u"أوقفت العملية مع الساعة قبل أن تكتمل"));
        // Init, settings and two data frames: the frames answered before the stop, and none after
        // it.
        QCOMPARE(Logged(clock, QStringLiteral("frame ")), 4);
        QCOMPARE(Logged(clock, QStringLiteral("frame 4: data frame 2 ok")), 1);
        // Two data frames did arrive, but the simulated clock has no image to show for a job that
        // was never completed.
        QVERIFY(clock.Image().isEmpty());

        // A silent adapter: the first attempt waits out its timeout, the other two never start.
        TStopping_Ftdi driver;
        driver.Devices = {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
        driver.Silent = true;
        input.Wireless = false;
        input.Usb_Driver = &driver;
        // The local flag is still true from the first job. This run needs one that starts as false
        // and turns true in Write().
        input.Stop = &driver.Stop;
        const TRun run = Run(input);
        QVERIFY(!run.Succeeded);
        QCOMPARE(run.Message, Stopped_Text);
        // One write, against three in the test of the silent clock that is not stopped.
        QCOMPARE(driver.Writes, 1);
        QVERIFY(driver.Opened.isEmpty());
    }

    // The runner asks the job to stop when told to and when it is destroyed (its owner
    // is closing): the slow clock then sees neither the rest of the data nor the
    // confirmation, and keeps no image.
    void Runner_Stops_Its_Job_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("asked to stop") << false;
        QTest::newRow("runner destroyed") << true;
    }

    void Runner_Stops_Its_Job()
    {
        QFETCH(bool, destroyed);
        TSimulator_Options slow;
        // Thirteen exchanges at 200 ms each take about 2.6 seconds, so a stop asked for at the
        // first progress falls well inside the job.
        slow.Delay_Ms = 200;
        TSimulator_Thread clock(slow);
        const TByte_Buffer image = Image_Of(1200);
        TClock_Job_Input input = Programming_Input(clock.Port(), image);
        // The usual 300 ms is too close to the delay of 200 ms: on a busy computer a slow answer
        // could pass for none and end the job for another reason.
        input.Read_Timeout_Ms = 5000;
        // Held by pointer so that one row can destroy the runner in the middle of the test.
        auto runner = std::make_unique<TClock_Job_Runner>();
        // Both spies are connected before Start(), so that no early signal is missed.
        QSignalSpy progress(runner.get(), &TClock_Job_Runner::Progress);
        QSignalSpy ended(runner.get(), &TClock_Job_Runner::Job_Ended);
        QVERIFY(runner->Start(input));
        QVERIFY(progress.wait(30000));
        if (destroyed) {
            // Nothing waits here. The checks below read the clock's log straight away and count on
            // the destructor to have ended the job.
            runner.reset();
        } else {
            runner->Request_Stop();
            QVERIFY(ended.wait(30000));
            // The first index picks the first emission, the second its first argument, which is
            // the outcome.
            const auto outcome = ended.at(0).at(0).value<TClock_Job_Outcome>();
            QVERIFY(!outcome.Succeeded);
            QCOMPARE(outcome.Message, Stopped_Text);
            QVERIFY(!runner->Is_Running());
        }
        // All data would be 2 + 10 = 12 frames for 1200 bytes. Fewer than that means the job was
        // cut off before its last data frame, without tying the test to the exact moment.
        QVERIFY(Logged(clock, QStringLiteral("frame ")) < 2 + Data_Frame_Count(int(image.size())));
        QCOMPARE(Logged(clock, QStringLiteral("confirmation")), 0);
        QVERIFY(clock.Image().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TTest_Clock_Jobs)
#include "test_clock_jobs.moc"
