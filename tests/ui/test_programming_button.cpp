// Programming the clock from the main window against a simulated clock, over the
// wireless link and over a simulated USB adapter: the busy state while the job runs on
// its own thread, the progress, the image the clock receives and the one outcome box.

#include "window_fixture.h"

#include "support/crowded_schedule.h"
#include "support/fixtures.h"
#include "support/simulated_ftdi.h"
#include "support/simulator_thread.h"
#include "core/program_values.h"
#include "store/image_limits.h"
#include "device/clock_address.h"
#include "device/clock_job_runner.h"
#include "ui/form_date_config.h"
#include "ui/panel_number.h"
#include "ui/radio_group.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Upper bound only: the waits that use it go on as soon as their condition holds, so only a run
// that hangs costs the whole 15 seconds. It has to stay well above the longest read timeout set
// below, 5000 ms, or a slow but correct run would be reported as a failure.
constexpr int Job_Timeout_Ms = 15000;

// A simulated adapter that notes the address byte of every frame written to it.
class TAddress_Recording_Ftdi : public TSimulated_Ftdi
{
public:
    // Grows by one entry for every Write, so its length counts the frames as well as showing where
    // they went.
    QList<int> Addresses;
    int Write(const QByteArray& bytes) override
    {
        // The address is the second byte, so a frame needs at least two bytes here. Going through
        // uint8_t keeps addresses above 127 positive where char is signed: 0xFF is noted as 255,
        // not -1.
        Addresses << int(std::uint8_t(bytes.at(1)));
        return TSimulated_Ftdi::Write(bytes);
    }
};

// Two tables, three alarms on every weekday: an image of 252 bytes in two data frames.
struct TProgramming_Fixture : TWindow_Fixture
{
    // The false asks for the English window; the message texts compared in these tests rely on it.
    TProgramming_Fixture() : TWindow_Fixture(false)
    {
        const int first = Add_Table(QStringLiteral("Term 1"));
        const int second = Add_Table(QStringLiteral("Term 2"));
        // Three alarms on seven days give 21 records of 12 bytes, the 252 bytes that the frame
        // counts and the size check below are built on. Adding an alarm here changes those
        // numbers.
        Add_Alarm(first, QTime(7, 0));
        Add_Alarm(first, QTime(8, 0));
        Add_Alarm(second, QTime(9, 0));
        // The rows were added after the window had been built, so it has to be refreshed before a
        // test clicks anything.
        Refresh();
        // Short, so that a silent clock fails a run quickly. A test that slows its clock beyond
        // 500 ms must raise this itself, as the closing test does.
        Window->Clock_Link.Read_Timeout_Ms = 500;
    }

    // True only while all three buttons are disabled, so a wait for !Busy() ends as soon as one of
    // them is enabled again.
    bool Busy() const
    {
        return !Side_Of(*Window).Button_Programming->isEnabled() && !Side_Of(*Window).Button_SetTimeDate->isEnabled()
               && !Side_Of(*Window).Button_CreatingFiles->isEnabled();
    }
};

// What the clock should have received: the same data folder compiled once more.
QByteArray Compiled_Image(TForm_Alarm& window)
{
    // Compiles from the window's present tables and the global Sound_Delay. The result equals what
    // a run sent only if neither has changed in between.
    return window.db->Compile_Programming_Run(Sound_Delay).Alarm_Array;
}

// The first argument of every recorded signal, in the order of emission. QProgressBar emits
// valueChanged only when the value really changes, so a repeated percentage does not appear twice.
QList<int> Values(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& signal : spy)
        values << signal.at(0).toInt();
    return values;
}

}  // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data only supplies the rows for
// its namesake. Every test builds its own fixture, so no window or data folder is carried over by
// the class.
class TTest_Programming_Button : public QObject
{
    Q_OBJECT

private slots:
    void without_a_table_nothing_starts()
    {
        TWindow_Fixture fixture(true);
        // hasFocus() is true only inside the active window, so without this wait the focus check
        // below could fail although the focus had been set correctly.
        QVERIFY(QTest::qWaitForWindowActive(fixture.Window.get()));
        fixture.Click("Button_Programming");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل")});
        // The refusal takes the operator to the box where a table is made, instead of leaving the
        // focus on the button.
        QVERIFY(Side_Of(*fixture.Window).ComboBox_Groups->hasFocus());
        QVERIFY(Side_Of(*fixture.Window).Button_Programming->isEnabled());
        QVERIFY(fixture.Desktop.Opened.isEmpty());
    }

    void wireless_run_sends_the_compiled_image()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        const TSimulator_Thread clock(TSimulator_Options{});
        // The simulated clock chooses its port, so the link must be pointed at it before the
        // click.
        window.Clock_Link.Port = clock.Port();
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        // Attached before the click, otherwise the first percentage could be missed.
        QSignalSpy progress(List_Of(window).ProgressBar_Data, &QProgressBar::valueChanged);

        fixture.Click("Button_Programming");

        // The job runs on its own thread; the window is busy until its end comes back here.
        QVERIFY(fixture.Busy());
        QVERIFY(List_Of(window).ProgressBar_Data->isVisibleTo(&window));
        // Inquiry, settings, two data frames and the confirmation. With five frames every answered
        // one is worth 20 percent, which gives the progress list checked below.
        QCOMPARE(window.Frame_Total, 5);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QVERIFY(window.Send_Succeded);
        const QStringList messages = fixture.Prompts.Messages();
        // Checked before messages[0] is read: a failed QCOMPARE leaves the test, so the index is
        // never used on an empty list.
        QCOMPARE(messages.size(), 1);
        // Start and end are compared separately because the number of seconds between them differs
        // from run to run.
        QVERIFY2(messages[0].startsWith(QStringLiteral("Process done successfully to the data of : \rDefault\r"
                                                       "Now you can copy sound files into \r"
                                                       "                    USB (Flash Memory)\r\rTaken Time: ")),
                 qPrintable(messages[0]));
        QVERIFY(messages[0].endsWith(QStringLiteral(" Seconds")));
        QCOMPARE(Values(progress), (QList<int>{20, 40, 60, 80, 100}));
        // Three alarms, seven days, 12 bytes a record: 252. The literal size guards the comparison
        // below, which would also pass if both images were empty.
        QCOMPARE(clock.Image().size(), 3 * 7 * 12);
        QCOMPARE(clock.Image(), Compiled_Image(window));
        QVERIFY(!List_Of(window).ProgressBar_Data->isVisibleTo(&window));
        QCOMPARE(Side_Of(window).Button_Programming->text(), QStringLiteral("Programming device"));
        // A successful run must leave no failure text behind in this global.
        QVERIFY(Device_Message.isEmpty());
    }

    // The operator cannot stop a run, but closing the window asks the job to stop: it
    // ends after the exchange under way, sends no further frame, and ends as a failure.
    void closing_the_window_stops_the_running_job()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        TSimulator_Options slow;
        // A full second before an answer gives the test time to close the window while a frame is
        // still waiting for its reply.
        slow.Delay_Ms = 1000;
        const TSimulator_Thread clock(slow);
        window.Clock_Link.Port = clock.Port();
        // The fixture's 500 ms would run out before this clock answers after 1000 ms, and the run
        // would end as a timeout instead of as a stop.
        window.Clock_Link.Read_Timeout_Ms = 5000;
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        QSignalSpy progress(List_Of(window).ProgressBar_Data, &QProgressBar::valueChanged);
        // Pins the image at two data frames, so that "fewer than all" further down still has a
        // meaning.
        const int image_frames = Data_Frame_Count(int(Compiled_Image(window).size()));
        QCOMPARE(image_frames, 2);

        fixture.Click("Button_Programming");
        // The inquiry is answered: the settings frame is under way.
        QTRY_VERIFY_WITH_TIMEOUT(Values(progress).contains(20), Job_Timeout_Ms);
        // At 20 percent one frame of five is done. The close arrives during the second, before the
        // whole image can have been sent.
        window.close();
        // The job reports its end to the window's thread, so events must go on being processed
        // after close(). Leaving the test earlier would destroy the window under a job that is
        // still running.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QVERIFY(!window.Send_Succeded);
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("The job with the clock was stopped before it was complete")});
        // Counted from the clock's own log, which shows what arrived rather than what the window
        // believes it sent. Zero or one data frame passes; two would mean that the job ran on
        // after the stop.
        int data_frames = 0;
        for (const QString& line : clock.Log()) {
            data_frames += line.contains(QStringLiteral("data frame")) ? 1 : 0;
            QVERIFY2(!line.contains(QStringLiteral("confirmation")), qPrintable(line));
        }
        QVERIFY(data_frames < image_frames);
        // Holds even where the count above lets one data frame through: a run that was cut short
        // leaves no partial image.
        QVERIFY(clock.Image().isEmpty());
        QVERIFY(!Values(progress).contains(100));
    }

    void connection_test_waits_for_the_running_job()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        TSimulator_Options slow;
        // Long enough for the run to be still going when the second click comes, and short enough
        // to stay under the fixture's read timeout of 500 ms.
        slow.Delay_Ms = 150;
        const TSimulator_Thread clock(slow);
        window.Clock_Link.Port = clock.Port();
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));

        fixture.Click("Button_Programming");
        // The test's link would overwrite the job's outcome text while the job writes it.
        fixture.Click("BitBtn_Connect");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        const QStringList messages = fixture.Prompts.Messages();
        // One box for two clicks: the connection test neither ran beside the job nor left a
        // message of its own.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Process done successfully")), qPrintable(messages[0]));
        QCOMPARE(clock.Image(), Compiled_Image(window));
    }

    void connection_refused_shows_only_the_connection_failure()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        // Nothing listens on this port, so the connection is refused at once and the test does not
        // depend on a timeout.
        window.Clock_Link.Port = Closed_Port();
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        QSignalSpy progress(List_Of(window).ProgressBar_Data, &QProgressBar::valueChanged);

        fixture.Click("Button_Programming");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QVERIFY(!window.Send_Succeded);
        // The message has to name the address that was tried, because the box no longer shows it:
        // it has already been set back to the default.
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral("Connection failed. Make sure of the right IP\r"
                                                                        "The address tried was 127.0.0.1.\r"
                                                                        "The address box was set back to the default, 192.168.4.1.")});
        QCOMPARE(Side_Of(window).Edit_Ip->text(), QStringLiteral("192.168.4.1"));
        // The value never moved, since no frame was answered. A first step shown on connecting
        // would be caught here.
        QVERIFY(progress.isEmpty());
    }

    // 24 tables of 512 alarms on every weekday, each table within the store's limit:
    // 12,288 records a day, which the settings frame's 16 bits cannot tell the clock.
    void a_schedule_the_clock_cannot_take_is_neither_sent_nor_dumped()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        // The statements go straight to the database and bypass the window, which is why the
        // refresh follows.
        for (const QString& statement : Crowded_Schedule(24, 512))
            fixture.Data_Module.Exec_Temp_Query(statement);
        fixture.Refresh();
        const TSimulator_Thread clock(TSimulator_Options{});
        window.Clock_Link.Port = clock.Port();
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        window.Dump_Folder = fixture.Dir.filePath(QStringLiteral("program"));
        // Stands for what an earlier run left behind. A refusal must come before the sounds folder
        // is cleared or refilled, so this file has to survive both clicks.
        const QString prepared = Data_Folder_Path + QStringLiteral("/Profiles/Sounds/010/00001.mp3");
        Write_File(prepared, "last run's sound");

        fixture.Click("Button_Programming");
        // The text dump compiles the same tables, so it must meet the same limit and give the same
        // refusal as programming.
        fixture.Click("Button_GenerateText");

        std::array<int, 7> days;
        // Every alarm rings on all seven days, so each day holds 24 x 512 = 12288.
        days.fill(12288);
        const QString refusal = Image_Limits_Message(Check_Image_Limits(days, 24, 12288), false);
        // The expected text comes from the program's own functions, so its beginning is also
        // compared with a literal. Otherwise an empty or wrong message would simply match itself.
        QVERIFY2(refusal.startsWith(QStringLiteral("The clock cannot take these alarms: Saturday holds 12288 alarms")),
                 qPrintable(refusal));
        // The same text twice, once for each button.
        QCOMPARE(fixture.Prompts.Messages(), QStringList(2, refusal));
        // Checked without waiting, because the refusal is given inside the click and no job is
        // started.
        QVERIFY(Side_Of(window).Button_Programming->isEnabled());
        QVERIFY(!List_Of(window).ProgressBar_Data->isVisibleTo(&window));
        // An empty log means that not even the inquiry reached the clock.
        QCOMPARE(clock.Log(), QStringList());
        QVERIFY(fixture.Desktop.Opened.isEmpty());
        QVERIFY(!QFileInfo::exists(window.Dump_Folder + QStringLiteral("/Profiles/Data.txt")));
        QCOMPARE(Read_File(prepared), QByteArray("last run's sound"));
    }

    // The addresses a run would dial are read from the window's dialer, which dials only
    // loopback: the stored one a new folder gets, then the access point the box falls back
    // to after that failure.
    void stored_address_then_the_fallback_are_asked_for_not_dialled()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        // Both addresses are announced before the first click, since the second one is asked for
        // only after the first has failed.
        fixture.Dialer.Expect(QStringLiteral("192.168.1.50"));
        fixture.Dialer.Expect(QStringLiteral("192.168.4.1"));
        QCOMPARE(Side_Of(window).Edit_Ip->text(), QStringLiteral("192.168.1.50"));
        const QString failed = QStringLiteral("Connection failed. Make sure of the right IP\rThe address tried was %1.\r"
                                              "The address box was set back to the default, 192.168.4.1.");

        // This run fails on the stored address and puts the fallback into the box, so the second
        // click, with nothing typed in between, tries the fallback.
        fixture.Click("Button_Programming");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);
        QCOMPARE(Side_Of(window).Edit_Ip->text(), QStringLiteral("192.168.4.1"));
        fixture.Click("Button_Programming");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QCOMPARE(fixture.Prompts.Messages(), (QStringList{failed.arg(QStringLiteral("192.168.1.50")),
                                                          failed.arg(QStringLiteral("192.168.4.1"))}));
        QCOMPARE(fixture.Dialer.Asked(), (QStringList{QStringLiteral("192.168.1.50"), QStringLiteral("192.168.4.1")}));
        // Every address asked for was also held back, so the test sends nothing to a real network.
        QCOMPARE(fixture.Dialer.Not_Dialled(), fixture.Dialer.Asked());
    }

    void address_that_is_none_is_refused_before_anything_data()
    {
        // The three addresses fail for different reasons: too few parts, a last part above 255,
        // and four parts of which the second is empty. The button column covers both ways of
        // starting a job with the clock.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("button");
        QTest::newRow("programming, three numbers") << false << QStringLiteral("1.2.3") << QStringLiteral("Button_Programming");
        QTest::newRow("programming, Arabic, above 255") << true << QStringLiteral("1.2.3.256") << QStringLiteral("Button_Programming");
        QTest::newRow("date and time, empty part") << false << QStringLiteral("10..0.1") << QStringLiteral("Button_SetTimeDate");
    }

    void address_that_is_none_is_refused_before_anything()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, address);
        QFETCH(QString, button);
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        // The fixture starts in English, so the Arabic row changes the language as the operator
        // would, before the address is typed.
        if (arabic)
            fixture.Click("ButtonGroup_Language_Ar");
        Side_Of(window).Edit_Ip->setText(address);

        fixture.Click(qPrintable(button));

        QCOMPARE(fixture.Prompts.Messages(), QStringList{Invalid_Address_Text(address, arabic)});
        QCOMPARE(fixture.Prompts.Asked[0].Icon, TMessage_Kind::Warning);
        // No wait is needed: the address is checked within the click, before a job exists.
        QVERIFY(!fixture.Busy() && !window.Jobs->Is_Running());
        QVERIFY(!window.Form_DateConfig->isVisible());
        // Nothing prepared, nothing dialled, and the text left to be corrected.
        QVERIFY(!QFileInfo::exists(Data_Folder_Path + QStringLiteral("/Profiles/Sounds")));
        QVERIFY(fixture.Dialer.Asked().isEmpty());
        // Unlike a failed connection, which replaces the text with the default, a mistyped address
        // stays in the box.
        QCOMPARE(Side_Of(window).Edit_Ip->text(), address);
    }

    void usb_run_through_the_chosen_device_number()
    {
        TProgramming_Fixture fixture;
        TForm_Alarm& window = *fixture.Window;
        TAddress_Recording_Ftdi adapter;
        // A single listed device, so the run has no other adapter to choose from.
        adapter.Devices = {{QStringLiteral("ve-toris clock"), QStringLiteral("KTM0042"), true}};
        window.Use_Usb_Driver(&adapter);
        Side_Of(window).RadioGroup_Type->Set_Item_Index(0);
        // Selecting the first number at creation set nothing; the operator's choice does.
        QCOMPARE(Panel_Number, std::uint8_t(0));
        // From the first entry, number 1, two Down keys lead to number 3. Real key presses are
        // used because only the operator's choice sets Panel_Number.
        QTest::keyClick(Side_Of(window).ComboBox_PanelNo, Qt::Key_Down);
        QTest::keyClick(Side_Of(window).ComboBox_PanelNo, Qt::Key_Down);
        QCOMPARE(Panel_Number, std::uint8_t(3));

        fixture.Click("Button_Programming");
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QVERIFY(window.Send_Succeded);
        // Over USB the text carries neither the folder's name nor the time taken, so it can be
        // compared whole.
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("Process done successfully\rNow you can copy sound files into \r"
                                            "                    USB (Flash Memory)")});
        QCOMPARE(adapter.Clock.Image, Compiled_Image(window));
        // Inquiry, settings, two data frames and the confirmation, all to clock number 3.
        QCOMPARE(adapter.Addresses, QList<int>(5, 3));
    }
};

// The test class is defined in this .cpp, so the moc output must be included after it, or the link
// fails for want of its meta-object.
QTEST_MAIN(TTest_Programming_Button)
#include "test_programming_button.moc"
