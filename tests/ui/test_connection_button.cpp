// The wireless connection test of the main window against a simulated clock, and the
// address box that takes only what an address is made of.

#include "window_fixture.h"

#include "support/simulator_thread.h"
#include "core/program_values.h"
#include "device/clock_address.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Types each character as a key press of its own; any character, not only those of a
// US keyboard.
void Type(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

class TTest_Connection_Button : public QObject
{
    Q_OBJECT

private slots:
    void connection_test_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("clock_listens");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("address_after");
        QTest::addColumn<QStringList>("asked");
        const int information = int(TMessage_Kind::Information);
        const int error = int(TMessage_Kind::Error);
        const int warning = int(TMessage_Kind::Warning);
        const QString loopback = QStringLiteral("127.0.0.1");
        const QString access_point = QStringLiteral("192.168.4.1");
        QTest::newRow("clock answers") << false << loopback << true << information
                                       << QStringLiteral("Connection done successfully") << loopback << QStringList{loopback};
        QTest::newRow("Arabic, clock answers") << true << loopback << true << information
                                               << QStringLiteral(u"نجحت عملية الاتصال مع المنتج") << loopback
                                               << QStringList{loopback};
        // The box goes back to the access point, and the text says which address failed and that.
        QTest::newRow("connection refused") << false << loopback << false << error
                                            << QStringLiteral("Connection failed. Make sure of the right IP\r"
                                                              "The address tried was 127.0.0.1.\r"
                                                              "The address box was set back to the default, 192.168.4.1.")
                                            << access_point << QStringList{loopback};
        QTest::newRow("Arabic, connection refused") << true << loopback << false << error
                                                    << QStringLiteral(u"لم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي\r"
                                                                      u"جرت محاولة الاتصال بالعنوان 127.0.0.1.\r"
                                                                      u"أعيد مربع العنوان إلى العنوان الافتراضي 192.168.4.1.")
                                                    << access_point << QStringList{loopback};
        // The clock's own access point: asked for through the dialer, never dialled from here.
        QTest::newRow("empty address box") << false << QString() << false << error
                                           << QStringLiteral("Connection failed. Make sure of the right IP\r"
                                                             "The address tried was 192.168.4.1.\r"
                                                             "The address box was set back to the default, 192.168.4.1.")
                                           << access_point << QStringList{access_point};
        QTest::newRow("three numbers are refused") << false << QStringLiteral("1.2.3") << true << warning
                                                   << Invalid_Address_Text(QStringLiteral("1.2.3"), false)
                                                   << QStringLiteral("1.2.3") << QStringList{};
        QTest::newRow("Arabic, a number above 255 is refused") << true << QStringLiteral("10.0.0.256") << true << warning
                                                               << Invalid_Address_Text(QStringLiteral("10.0.0.256"), true)
                                                               << QStringLiteral("10.0.0.256") << QStringList{};
    }

    void connection_test()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, address);
        QFETCH(bool, clock_listens);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, address_after);
        QFETCH(QStringList, asked);
        TWindow_Fixture fixture(arabic);
        fixture.Dialer.Expect(QStringLiteral("192.168.4.1"));
        TForm_Alarm& window = *fixture.Window;
        const TSimulator_Thread clock(TSimulator_Options{});
        window.Clock_Link.Port = clock_listens ? clock.Port() : Closed_Port();
        Side_Of(window).Edit_Ip->setText(address);
        const bool connected = kind == int(TMessage_Kind::Information);
        // A success shown earlier must not stay after a failure.
        Side_Of(window).Image_WiFi->setVisible(!connected);

        fixture.Click("BitBtn_Connect");

        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(int(fixture.Prompts.Asked[0].Icon), kind);
        QCOMPARE(Side_Of(window).Image_WiFi->isVisibleTo(&window), connected);
        QCOMPARE(Side_Of(window).Edit_Ip->text(), address_after);
        QCOMPARE(fixture.Dialer.Asked(), asked);
        // The test's outcome is not left for the next job's end to show.
        QVERIFY(Device_Message.isEmpty());
    }

    void address_box_keys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and points pass") << QStringLiteral("10.0.0.9") << QStringLiteral("10.0.0.9");
        QTest::newRow("letters, signs and spaces are discarded") << QStringLiteral("1a0.b0 ,-/:0.9x")
                                                                 << QStringLiteral("10.00.9");
        QTest::newRow("Arabic-Indic digits are discarded") << QStringLiteral(u"1٢3") << QStringLiteral("13");
    }

    void address_box_keys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TWindow_Fixture fixture(false);
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        box->clear();
        Type(box, typed);
        QCOMPARE(box->text(), shown);
        // Backspace and Delete edit what is there.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), shown.chopped(1));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), shown.chopped(1).mid(1));
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void enter_in_the_address_box_tests_the_connection()
    {
        TWindow_Fixture fixture(false);
        const TSimulator_Thread clock(TSimulator_Options{});
        fixture.Window->Clock_Link.Port = clock.Port();
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        box->clear();
        QTest::keyClicks(box, QStringLiteral("127.0.0.1"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral("Connection done successfully")});
        QCOMPARE(fixture.Dialer.Asked(), QStringList{QStringLiteral("127.0.0.1")});
        QVERIFY(Side_Of(*fixture.Window).Image_WiFi->isVisibleTo(fixture.Window.get()));
    }
};

QTEST_MAIN(TTest_Connection_Button)
#include "test_connection_button.moc"
