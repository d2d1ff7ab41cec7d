// The TCP link against the simulated clock on loopback, with each fault of the clock.

#include "core/program_values.h"
#include "device/wifi_link.h"
#include "support/loopback_dialer.h"
#include "support/simulator_thread.h"

#include <QtTest>

namespace {
// These waits pass in real time, unlike those of the simulated adapter, so the read timeout is
// kept short. The late reply's delay is derived from it and follows any change.
constexpr int Short_Read_Timeout_Ms = 300;
constexpr int Connect_Timeout_Ms = 2000;
}  // namespace

// Each test that needs an answering clock starts its own simulator thread, while the language and
// the outcome text are program-wide and have to be reset between tests.
class TTest_Wifi_Link : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Reset_Program_Values();
        // The access point test leaves this true, and later tests compare English texts.
        Is_Arabic = false;
    }

    void Exchange_With_Faults_data()
    {
        QTest::addColumn<TSimulator_Options>("options");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("accepted");

        TSimulator_Options answering;
        QTest::newRow("clock answers") << answering << 1 << true;
        TSimulator_Options late;
        // 3 x 300 = 900 ms, well beyond the one read timeout that a single attempt has.
        late.Delay_Ms = 3 * Short_Read_Timeout_Ms;
        QTest::newRow("late reply") << late << 1 << false;
        TSimulator_Options wrong_byte;
        wrong_byte.Corrupt_Reply = 1;
        QTest::newRow("one wrong byte") << wrong_byte << 1 << false;
        // Corrupt_Reply is 1, so only the first reply is spoilt: the single attempt above fails on
        // it, while here a further attempt gets a right one.
        QTest::newRow("one wrong byte, then a right reply") << wrong_byte << 3 << true;
        TSimulator_Options missing_byte;
        missing_byte.Short_Reply = 1;
        QTest::newRow("one byte missing") << missing_byte << 1 << false;
        TSimulator_Options silent;
        silent.Silent_From = 1;
        QTest::newRow("silence") << silent << 3 << false;
        TSimulator_Options dropped;
        dropped.Drop_After = 1;
        dropped.Silent_From = 1;
        // A second attempt does not rescue the exchange once the connection is gone.
        QTest::newRow("dropped connection") << dropped << 2 << false;
    }

    void Exchange_With_Faults()
    {
        QFETCH(TSimulator_Options, options);
        QFETCH(int, attempts);
        QFETCH(bool, accepted);
        // The clock is declared before the link because the link needs its port, and so the link
        // is also destroyed first, while the clock still exists.
        TSimulator_Thread clock(options);
        TWiFi link(QStringLiteral("127.0.0.1"), Short_Read_Timeout_Ms, Connect_Timeout_Ms, clock.Port(), false,
                   Shared_Loopback_Dialer());
        const TLink_Outcome connection = link.Connect();
        // Checked before the exchange, since a failed connection would otherwise pass for the
        // expected failure in the rows that are not accepted.
        QVERIFY(link.Connected);
        QCOMPARE(connection.Text, QStringLiteral("Connection done successfully"));
        const TLink_Outcome exchanged = link.Send_Receive(Inquiry_Frame(0), Inquiry_Reply(0), attempts);
        QCOMPARE(exchanged.Done, accepted);
        // Every fault gives the same text, so a caller cannot tell from it whether the clock was
        // late, silent or wrong.
        QCOMPARE(exchanged.Text, accepted ? QString() : Exchange_Failed_Text());
        // The link runs on a job's thread: the program-wide outcome text is not its to write.
        QVERIFY(Device_Message.isEmpty());
    }

    void Failed_Exchange_Keeps_A_Text_Already_There()
    {
        TSimulator_Options silent;
        silent.Silent_From = 1;
        TSimulator_Thread clock(silent);
        TWiFi link(QStringLiteral("127.0.0.1"), Short_Read_Timeout_Ms, Connect_Timeout_Ms, clock.Port(), false,
                   Shared_Loopback_Dialer());
        QVERIFY(link.Connect());
        // The link keeps no text that could replace the step's own, which the job chose:
        // the failure comes back with the exchange's text, for the job to take or leave.
        const TLink_Outcome exchanged = link.Send_Receive(Inquiry_Frame(0), Inquiry_Reply(0), 0);  // still one attempt
        QVERIFY(!exchanged);
        QCOMPARE(exchanged.Text, Exchange_Failed_Text());
    }

    void Connection_Failure_Falls_Back_To_The_Clock_Access_Point()
    {
        const quint16 closed_port = Closed_Port();
        // Without a usable port number the connection failure below would prove nothing.
        QVERIFY(closed_port != 0);

        Is_Arabic = false;
        TWiFi link(QStringLiteral("127.0.0.1"), Short_Read_Timeout_Ms, Connect_Timeout_Ms, closed_port, false,
                   Shared_Loopback_Dialer());
        const TLink_Outcome connection = link.Connect();
        QVERIFY(!link.Connected);
        QCOMPARE(link.Address, QStringLiteral("192.168.4.1"));
        // The link resets no box: it names the address tried, nothing more.
        QCOMPARE(connection.Text, QStringLiteral("Connection failed. Make sure of the right IP\rThe address tried was 127.0.0.1."));
        QCOMPARE(link.Msg_Connection_Fail, connection.Text);
        // With no connection a send must report failure.
        QVERIFY(!link.Send(Inquiry_Frame(0)));

        // An empty address means the access point: asked for through the dialer, never dialled from here.
        Is_Arabic = true;
        // This test uses a dialer of its own, so what it expects and records stays apart from the
        // shared one.
        TLoopback_Dialer dialer;
        dialer.Expect(QStringLiteral("192.168.4.1"));
        TWiFi unnamed(QString(), 100, 100, closed_port, Is_Arabic, dialer);
        const TLink_Outcome unnamed_connection = unnamed.Connect();
        QCOMPARE(dialer.Not_Dialled(), QStringList{QStringLiteral("192.168.4.1")});
        QCOMPARE(unnamed_connection.Text,
                 QStringLiteral(u"لم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي\rجرت محاولة الاتصال بالعنوان 192.168.4.1."));
        QVERIFY(Device_Message.isEmpty());
    }

    void Clock_Address_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");  // empty: refused
        QTest::newRow("dotted quad") << QStringLiteral("192.168.4.20") << QStringLiteral("192.168.4.20");
        QTest::newRow("edges 0 and 255") << QStringLiteral("0.255.0.255") << QStringLiteral("0.255.0.255");
        // A leading zero does not mean octal here: 010 gives 10, where C-style address parsing
        // would give 8.
        QTest::newRow("leading zeros read as decimal") << QStringLiteral("010.0.0.01") << QStringLiteral("10.0.0.1");
        QTest::newRow("empty is the access point") << QString() << QStringLiteral("192.168.4.1");
        QTest::newRow("host name") << QStringLiteral("localhost") << QStringLiteral("localhost");
        QTest::newRow("dotted host name") << QStringLiteral("bell-clock.school.lan") << QStringLiteral("bell-clock.school.lan");
        QTest::newRow("three numbers") << QStringLiteral("1.2.3") << QString();
        QTest::newRow("five numbers") << QStringLiteral("1.2.3.4.5") << QString();
        QTest::newRow("number above 255") << QStringLiteral("1.2.3.256") << QString();
        // The value 4 would be in range, so it is the length of the part that refuses it.
        QTest::newRow("four digits") << QStringLiteral("1.2.3.0004") << QString();
        QTest::newRow("empty part") << QStringLiteral("1..3.4") << QString();
        QTest::newRow("trailing point") << QStringLiteral("1.2.3.4.") << QString();
        QTest::newRow("one number") << QStringLiteral("3232236545") << QString();
        QTest::newRow("space inside") << QStringLiteral("a b") << QString();
        QTest::newRow("space around") << QStringLiteral(" 127.0.0.1") << QString();
        // 0x7f is 127, so a parser that takes hexadecimal would read this as the loopback address.
        QTest::newRow("hexadecimal parts") << QStringLiteral("0x7f.0.0.1") << QString();
        // A name may contain digits, but a last label that is a number is refused, so a malformed
        // address cannot pass as a host name.
        QTest::newRow("last label a number") << QStringLiteral("clock.1") << QString();
        // The hyphen inside bell-clock is accepted above; only its place at the start matters
        // here.
        QTest::newRow("hyphen at a label's start") << QStringLiteral("-clock.lan") << QString();
        QTest::newRow("IPv6") << QStringLiteral("::1") << QString();
        // These digits spell 127, and Qt's own digit test for characters accepts them, so the
        // check has to be limited to ASCII digits.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral(u"١٢٧.0.0.1") << QString();
    }

    void Clock_Address()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        const std::optional<QString> found = Clock_Host(address);
        // A refused address has no value and becomes an empty string here, which is why an empty
        // host can stand for refusal in the table.
        QCOMPARE(found.value_or(QString()), host);
        if (host.isEmpty()) {
            // Refused before anything is dialled, the text kept for the operator to correct.
            TLoopback_Dialer dialer;
            TWiFi link(address, 100, 100, Closed_Port(), false, dialer);
            const TLink_Outcome connection = link.Connect();
            QVERIFY(link.Address_Refused);
            QVERIFY(!link.Connected);
            QVERIFY(dialer.Asked().isEmpty());
            // Unlike a failed connection, a refused address is not replaced by the access point's.
            QCOMPARE(link.Address, address);
            QCOMPARE(connection.Text, Invalid_Address_Text(address, false));
            QVERIFY(Invalid_Address_Text(address, true).contains(address));
        }
    }
};

// The test runs without a GUI application, so it needs no display.
QTEST_GUILESS_MAIN(TTest_Wifi_Link)
#include "test_wifi_link.moc"
