// The wireless connection test of the main window against a simulated clock, and the
// address box that takes only what an address is made of.

#include "window_fixture.h"

#include "support/simulator_thread.h"
#include "core/program_values.h"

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
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("address_after");
        QTest::newRow("clock answers") << false << QStringLiteral("127.0.0.1") << true << true
                                       << QStringLiteral("Connection done successfully") << QStringLiteral("127.0.0.1");
        QTest::newRow("Arabic, clock answers") << true << QStringLiteral("127.0.0.1") << true << true
                                               << QStringLiteral(u"نجحت عملية الاتصال مع المنتج")
                                               << QStringLiteral("127.0.0.1");
        QTest::newRow("connection refused") << false << QStringLiteral("127.0.0.1") << false << false
                                            << QStringLiteral("Connection failed. Make sure of the right IP")
                                            << QStringLiteral("192.168.4.1");
        QTest::newRow("empty address box") << false << QString() << false << false
                                           << QStringLiteral("Connection failed. Make sure of the right IP")
                                           << QStringLiteral("192.168.4.1");
    }

    void connection_test()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, address);
        QFETCH(bool, clock_listens);
        QFETCH(bool, connected);
        QFETCH(QString, message);
        QFETCH(QString, address_after);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        const TSimulator_Thread clock(TSimulator_Options{});
        window.Clock_Link.Port = clock_listens ? clock.Port() : Closed_Port();
        // The fallback address may not answer at all here: do not wait the product's 3 s for it.
        window.Clock_Link.Connect_Timeout_Ms = 300;
        window.Edit_Ip->setText(address);
        // A success shown earlier must not stay after a failure.
        window.Image_WiFi->setVisible(!connected);

        fixture.Click("BitBtn_Connect");

        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(fixture.Prompts.Asked[0].Icon, connected ? TMessage_Kind::Information : TMessage_Kind::Error);
        QCOMPARE(window.Image_WiFi->isVisibleTo(&window), connected);
        QCOMPARE(window.Edit_Ip->text(), address_after);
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
        QVERIFY(fixture.Window->Image_WiFi->isVisibleTo(fixture.Window.get()));
    }
};

QTEST_MAIN(TTest_Connection_Button)
#include "test_connection_button.moc"
