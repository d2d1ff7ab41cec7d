// Finding the clock's USB adapter and exchanging frames over it, against a simulated
// adapter with a simulated clock behind it.

#include "core/program_values.h"
#include "device/usb_link.h"
#include "device/wifi_link.h"
#include "support/scripted_prompts.h"
#include "support/simulated_ftdi.h"

#include <QtTest>

using TDevices = QList<TSimulated_Ftdi::TDevice>;

class TTest_Usb_Link : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Reset_Program_Values();
        USB_Quiet_Mode = true;
    }

    void Finding_The_Clock_data()
    {
        QTest::addColumn<TDevices>("devices");
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<QString>("opened");

        QTest::newRow("wrong serial skipped, dotted KTM opened")
            << TDevices{{"ve-toris clock", "XY1234", true}, {"ve-toris clock", "K.T.M.0042", true}}
            << QStringList{"K.T.M.0042"} << "K.T.M.0042";
        QTest::newRow("RBN in capitals") << TDevices{{"ve-toris", "RBN77", true}} << QStringList{"RBN77"} << "RBN77";
        QTest::newRow("KTX refused") << TDevices{{"ve-toris", "KTX77", true}} << QStringList{} << "";
        QTest::newRow("description in capitals") << TDevices{{"VE-TORIS USB", "ktm1", true}} << QStringList{"ktm1"} << "ktm1";
        QTest::newRow("description of seven characters") << TDevices{{"ve-tori", "KTM1", true}} << QStringList{} << "";
        QTest::newRow("other FTDI device") << TDevices{{"FT232R USB UART", "KTM1", true}} << QStringList{} << "";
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
        QCOMPARE(link.Open_Clock_USB(2000, 2000), !opened.isEmpty());
        QCOMPARE(driver.Open_Attempts, attempts);
        QCOMPARE(driver.Opened, opened);
        QCOMPARE(Device_Message, opened.isEmpty() ? Usb_Not_Found_Text() : QString());
        QVERIFY(prompts.Asked.isEmpty());  // quiet mode: no message box of its own
        if (!opened.isEmpty())
            QCOMPARE(driver.Baud, 19200);
    }

    void Messages_Shown_When_Not_Quiet()
    {
        USB_Quiet_Mode = false;
        TSimulated_Ftdi driver;
        TScripted_Prompts prompts;
        TUsb_Link link(driver, &prompts);
        QVERIFY(!link.Open_Clock_USB(2000, 2000));
        QCOMPARE(prompts.Messages(), QStringList{Usb_Not_Found_Text()});
    }

    void Exchange_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("flip_checksum_bit");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("clock answers") << false << false << true;
        QTest::newRow("one flipped checksum bit") << false << true << false;
        QTest::newRow("silent clock") << true << false << false;
    }

    void Exchange()
    {
        QFETCH(bool, silent);
        QFETCH(bool, flip_checksum_bit);
        QFETCH(bool, accepted);
        TSimulated_Ftdi driver;
        driver.Devices = {{QStringLiteral("ve-toris"), QStringLiteral("KTM1"), true}};
        driver.Silent = silent;
        driver.Flip_Checksum_Bit = flip_checksum_bit;
        TUsb_Link link(driver);
        QVERIFY(link.Open_Clock_USB(2000, 2000));
        QCOMPARE(link.Send_Receive_USB(Inquiry_Frame(5), Inquiry_Reply(5), 3), accepted);
        QCOMPARE(driver.Writes, accepted ? 1 : 3);
        QCOMPARE(Device_Message, accepted ? QString() : Exchange_Failed_Text());
        link.Close_Clock_USB();
        QVERIFY(driver.Opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TTest_Usb_Link)
#include "test_usb_link.moc"
