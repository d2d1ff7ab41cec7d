// Finding the clock's USB adapter, setting its line up and exchanging frames over it,
// against a simulated adapter with a simulated clock behind it. The adapter's reads wait
// on simulated time, so the timeouts of a silent clock are measured, not slept.

#include "device/usb_link.h"
#include "device/wifi_link.h"
#include "support/scripted_prompts.h"
#include "support/simulated_ftdi.h"

#include <QtTest>

using TDevices = QList<TSimulated_Ftdi::TDevice>;

namespace {

// The set-up the clock needs, in the order the link must make it: a reset after the
// settings would undo them.
const QStringList Clock_Setup{QStringLiteral("reset"), QStringLiteral("data 8 0 0"), QStringLiteral("baud 19200"),
                              QStringLiteral("timeouts 2000 2000")};

// The one device here has a description and serial that the link accepts, and its third field lets
// it open, so the tests using it never depend on the search.
TDevices One_Clock()
{
    return {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
}

}  // namespace

// Each test builds its own simulated driver and link, so only the global USB_Quiet_Mode can carry
// over from one test to the next.
class TTest_Usb_Link : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, which undoes the false that
    // Messages_Shown_When_Not_Quiet leaves behind.
    void init() { USB_Quiet_Mode = true; }

    // The third field of a device says whether it can be opened. The attempts column lists the
    // serials in the order the link must try them, and an empty opened column means that the
    // search must fail.
    void Finding_The_Clock_data()
    {
        QTest::addColumn<TDevices>("devices");
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<QString>("opened");

        // Both descriptions match, so the serial alone decides. The dots do not stop K.T.M.0042
        // from counting as a KTM serial, yet the driver must be given it with the dots still in
        // place.
        QTest::newRow("wrong serial skipped, dotted KTM opened")
            << TDevices{{"ve-toris clock", "XY1234", true}, {"ve-toris clock", "K.T.M.0042", true}}
            << QStringList{"K.T.M.0042"} << "K.T.M.0042";
        QTest::newRow("RBN in capitals") << TDevices{{"ve-toris", "RBN77", true}} << QStringList{"RBN77"} << "RBN77";
        // KTX shares two letters with KTM, which must not be enough, so no opening is even
        // attempted.
        QTest::newRow("KTX refused") << TDevices{{"ve-toris", "KTX77", true}} << QStringList{} << "";
        QTest::newRow("description in capitals") << TDevices{{"VE-TORIS USB", "ktm1", true}} << QStringList{"ktm1"} << "ktm1";
        // One character short of "ve-toris": a mere beginning of the description does not count,
        // although the serial would pass.
        QTest::newRow("description of seven characters") << TDevices{{"ve-tori", "KTM1", true}} << QStringList{} << "";
        QTest::newRow("other FTDI device") << TDevices{{"FT232R USB UART", "KTM1", true}} << QStringList{} << "";
        // A device that matches but fails to open must not end the search: KTM1 is tried first,
        // then RBN2, and both appear among the attempts.
        QTest::newRow("first does not open") << TDevices{{"ve-toris", "KTM1", false}, {"ve-toris", "RBN2", true}}
                                             << QStringList{"KTM1", "RBN2"} << "RBN2";
        QTest::newRow("nothing attached") << TDevices{} << QStringList{} << "";
    }

    void Finding_The_Clock()
    {
        QFETCH(TDevices, devices);
        QFETCH(QStringList, attempts);
        QFETCH(QString, opened);
        TSimulated_Ftdi driver;
        driver.Devices = devices;
        TScripted_Prompts prompts;
        TUsb_Link link(driver, &prompts);
        const TLink_Outcome open = link.Open_Clock_USB(2000, 2000);
        QCOMPARE(open.Done, !opened.isEmpty());
        // The attempts are compared as well as the result, so a refused device that was tried and
        // then passed over would still fail the row.
        QCOMPARE(driver.Open_Attempts, attempts);
        QCOMPARE(driver.Opened, opened);
        QCOMPARE(open.Text, opened.isEmpty() ? Usb_Not_Found_Text() : QString());
        QVERIFY(prompts.Asked.isEmpty());  // quiet mode: no message box of its own
        if (!opened.isEmpty()) {
            // The lists are compared in order, and the two 2000s in the last call are the
            // arguments given to Open_Clock_USB above.
            QCOMPARE(driver.Setup_Calls, Clock_Setup);
            QVERIFY(driver.Line_Suits_Clock());
        }
    }

    void Messages_Shown_When_Not_Quiet()
    {
        USB_Quiet_Mode = false;
        TSimulated_Ftdi driver;
        TScripted_Prompts prompts;
        TUsb_Link link(driver, &prompts);
        // With no devices listed the search has to fail, and the same text that quiet mode only
        // returns must now also be shown, exactly once.
        QVERIFY(!link.Open_Clock_USB(2000, 2000));
        QCOMPARE(prompts.Messages(), QStringList{Usb_Not_Found_Text()});
    }

    // What the simulated clock needs of the line, so that the link's exchanges against it
    // prove the link's set-up: any other setting, or a reset after them, gets no answer.
    void Clock_Answers_Only_On_Its_Line_Settings_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the clock's settings") << Clock_Setup << true;
        QTest::newRow("driver's default 9600 baud")
            << QStringList{"reset", "data 8 0 0", "timeouts 2000 2000"} << false;
        QTest::newRow("7 data bits") << QStringList{"reset", "data 7 0 0", "baud 19200", "timeouts 2000 2000"} << false;
        QTest::newRow("2 stop bits") << QStringList{"reset", "data 8 2 0", "baud 19200", "timeouts 2000 2000"} << false;
        QTest::newRow("odd parity") << QStringList{"reset", "data 8 0 1", "baud 19200", "timeouts 2000 2000"} << false;
        // These are the same four calls as in the accepted row, so only their order can cause the
        // missing answer.
        QTest::newRow("reset last") << QStringList{"data 8 0 0", "baud 19200", "timeouts 2000 2000", "reset"} << false;
    }

    // The calls are replayed straight on the driver, without a TUsb_Link, so the result depends on
    // the simulated clock alone and not on the code that the other tests check.
    void Clock_Answers_Only_On_Its_Line_Settings()
    {
        QFETCH(QStringList, setup);
        QFETCH(bool, answered);
        TSimulated_Ftdi driver;
        driver.Devices = One_Clock();
        QVERIFY(driver.Open_By_Serial(QStringLiteral("KTM1")));
        for (const QString& call : setup) {
            // "data 7 0 0" becomes Set_Data_Characteristics(7, 0, 0). A first word other than
            // reset, data or baud is taken as timeouts, so a misspelt row would not be noticed
            // here.
            const QStringList words = call.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("reset"))
                driver.Reset();
            else if (words[0] == QLatin1String("data"))
                driver.Set_Data_Characteristics(words[1].toInt(), words[2].toInt(), words[3].toInt());
            else if (words[0] == QLatin1String("baud"))
                driver.Set_Baud_Rate(words[1].toInt());
            else
                driver.Set_Timeouts(words[1].toInt(), words[2].toInt());
        }
        // The write reports the full frame length even on a wrong line, so a bad setting shows
        // only in the read that follows.
        QCOMPARE(driver.Write(Inquiry_Frame(0)), int(Inquiry_Frame(0).size()));
        QCOMPARE(driver.Read(int(Inquiry_Reply(0).size())), answered ? Inquiry_Reply(0) : QByteArray());
    }

    void Exchange_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("flip_checksum_bit");
        QTest::addColumn<int>("reply_delay_ms");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("writes");
        // Simulated milliseconds: a 1 ms pause before each attempt, and each read waits
        // for the reply or for the whole 2000 ms read timeout.
        QTest::addColumn<int>("elapsed_ms");
        QTest::newRow("clock answers") << false << false << 0 << 3 << true << 1 << 1;
        // 1 ms of pause and 1500 ms of waiting give 1501, still inside the 2000 ms timeout.
        QTest::newRow("reply within the read timeout") << false << false << 1500 << 1 << true << 1 << 1501;
        // The read gives up at 2000 ms, before the reply due at 2500 ms, so the single attempt
        // costs 1 + 2000 = 2001.
        QTest::newRow("reply after the read timeout") << false << false << 2500 << 1 << false << 1 << 2001;
        // A wrong reply arrives at once, so each attempt costs only its pause: 3 x 1 = 3 ms. It
        // must still be sent again until the attempts run out.
        QTest::newRow("one flipped checksum bit") << false << true << 0 << 3 << false << 3 << 3;
        // Each attempt costs its pause and a full timeout: 3 x (1 + 2000) = 6003. The two attempts
        // of the next row give 4002.
        QTest::newRow("silent clock: 3 attempts, about 6 s") << true << false << 0 << 3 << false << 3 << 6003;
        QTest::newRow("silent clock: 2 attempts of the date-time frame") << true << false << 0 << 2 << false << 2 << 4002;
    }

    void Exchange()
    {
        QFETCH(bool, silent);
        QFETCH(bool, flip_checksum_bit);
        QFETCH(int, reply_delay_ms);
        QFETCH(int, attempts);
        QFETCH(bool, accepted);
        QFETCH(int, writes);
        QFETCH(int, elapsed_ms);
        TSimulated_Ftdi driver;
        driver.Devices = One_Clock();
        driver.Silent = silent;
        driver.Flip_Checksum_Bit = flip_checksum_bit;
        driver.Reply_Delay_Ms = reply_delay_ms;
        TUsb_Link link(driver);
        // The pause moves the simulated time on instead of sleeping; otherwise the expected times
        // would lack 1 ms for each attempt. The driver is held by reference, which holds because
        // it is declared before the link and outlives it.
        link.Pause_Ms = [&driver](int ms) { driver.Time.Wait_Ms(ms); };
        QVERIFY(link.Open_Clock_USB(2000, 2000));

        const TLink_Outcome exchanged = link.Send_Receive_USB(Inquiry_Frame(5), Inquiry_Reply(5), attempts);
        QCOMPARE(exchanged.Done, accepted);
        QCOMPARE(driver.Writes, writes);
        // The time is compared as a total from the driver's creation, so opening the link must not
        // use up simulated time either.
        QCOMPARE(driver.Time.Elapsed_Ms, qint64(elapsed_ms));
        QCOMPARE(driver.Endless_Reads, 0);
        QCOMPARE(exchanged.Text, accepted ? QString() : Exchange_Failed_Text());
        link.Close_Clock_USB();
        QVERIFY(driver.Opened.isEmpty());
    }

    void Reply_Read_And_Checked()
    {
        TSimulated_Ftdi driver;
        driver.Devices = One_Clock();
        TUsb_Link link(driver);
        TByte_Buffer reply;
        // Nothing is read or written before the link is open.
        QVERIFY(!link.Write_Frame_USB(Inquiry_Frame(0)));
        QVERIFY(!link.Read_Frame_USB(int(Inquiry_Reply(0).size()), reply));
        QCOMPARE(driver.Writes, 0);

        QVERIFY(link.Open_Clock_USB(2000, 2000));
        QVERIFY(link.Write_Frame_USB(Status_Request_Frame(0)));
        QVERIFY(link.Read_Frame_USB(Status_Reply_Length, reply));
        QCOMPARE(reply.size(), Status_Reply_Length);
        // Asking for more than the clock sends: short after the whole read timeout.
        QVERIFY(link.Write_Frame_USB(Status_Request_Frame(0)));
        // The earlier steps share this simulated time, so the wait is measured as a difference.
        const qint64 before = driver.Time.Elapsed_Ms;
        // A short read fails but leaves the bytes that did arrive in the buffer, so a caller must
        // go by the outcome and not by whether the buffer holds something.
        QVERIFY(!link.Read_Frame_USB(Status_Reply_Length + 1, reply));
        QCOMPARE(reply.size(), Status_Reply_Length);
        QCOMPARE(driver.Time.Elapsed_Ms - before, qint64(2000));
    }
};

// The tests need no window, so the main function creates no GUI application. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TTest_Usb_Link)
#include "test_usb_link.moc"
