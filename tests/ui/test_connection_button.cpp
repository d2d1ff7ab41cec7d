// The wireless connection test of the main window against a simulated clock, and the
// address box that takes only what an address is made of.

#include "window_fixture.h"

#include "support/simulator_thread.h"
#include "core/program_values.h"
#include "device/clock_address.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

namespace {

// Types each character as a key press of its own; any character, not only those of a
// US keyboard.
void Type(QWidget* box, const QString& text)
{
    // The character travels as the event's text with no real key code, so the box sees it as typed
    // input. A character outside the basic plane would arrive as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

// The fixture's dialer keeps the addresses asked for and its prompts keep the messages shown. The
// tests therefore check both what the operator reads and what was really dialled, along with the
// text left in the box.
class TTest_Connection_Button : public QObject
{
    Q_OBJECT

private slots:
    void connection_test_data()
    {
        // "address" is what the box holds before the click and "address_after" what it must hold
        // afterwards. "asked" lists the addresses the dialer must have been given, in order.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("clock_listens");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("address_after");
        QTest::addColumn<QStringList>("asked");
        // The kind travels as an int and is turned back only by comparison.
        const int information = int(TMessage_Kind::Information);
        const int error = int(TMessage_Kind::Error);
        const int warning = int(TMessage_Kind::Warning);
        const QString loopback = QStringLiteral("127.0.0.1");
        const QString access_point = QStringLiteral("192.168.4.1");
        // On success the address stays as it was.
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
        // A malformed address never reaches the dialer, and the box keeps it for correction. The
        // clock listens here, so the refusal can only come from the address itself.
        QTest::newRow("three numbers are refused") << false << QStringLiteral("1.2.3") << true << warning
                                                   << Invalid_Address_Text(QStringLiteral("1.2.3"), false)
                                                   << QStringLiteral("1.2.3") << QStringList{};
        // Four numbers are not enough: each must fit in a byte, and 256 is the first that does
        // not.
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
        // Set for every row, although only the empty box leads to this address being asked for.
        fixture.Dialer.Expect(QStringLiteral("192.168.4.1"));
        TForm_Alarm& window = *fixture.Window;
        const TSimulator_Thread clock(TSimulator_Options{});
        // The simulator runs in every row. A row with no listening clock is simply pointed at a
        // closed port.
        window.Clock_Link.Port = clock_listens ? clock.Port() : Closed_Port();
        Side_Of(window).Edit_Ip->setText(address);
        // Only the success message is of the information kind, so the kind also tells whether the
        // wireless picture must show. The picture is first set to the opposite, so that the click
        // itself has to change it.
        const bool connected = kind == int(TMessage_Kind::Information);
        // A success shown earlier must not stay after a failure.
        Side_Of(window).Image_WiFi->setVisible(!connected);

        fixture.Click("BitBtn_Connect");

        // Read straight after the click without waiting, so the connection test must have ended by
        // the time the click returns. Exactly one message is allowed.
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(int(fixture.Prompts.Asked[0].Icon), kind);
        QCOMPARE(Side_Of(window).Image_WiFi->isVisibleTo(&window), connected);
        QCOMPARE(Side_Of(window).Edit_Ip->text(), address_after);
        // Compares the whole list, so a second attempt or another address would fail too.
        QCOMPARE(fixture.Dialer.Asked(), asked);
        // The test's outcome is not left for the next job's end to show.
        QVERIFY(Device_Message.isEmpty());
    }

    // Nothing is dialled to show it: the empty box and its tip name the clock's own access
    // point, and the tip follows what is typed.
    void empty_box_shows_the_address_it_dials_data()
    {
        // The tip for an empty box differs by language, while the address and port in it stay the
        // same.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("empty_tip");
        QTest::newRow("English") << false << QStringLiteral("The box is empty: the clock's own access point, 192.168.4.1:5566, is dialled");
        QTest::newRow("Arabic") << true << QStringLiteral(u"الصندوق فارغ: سيُتصل بنقطة اتصال الساعة نفسها، 192.168.4.1:5566");
    }

    void empty_box_shows_the_address_it_dials()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, empty_tip);
        TWindow_Fixture fixture(arabic);
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        // Clearing comes first, because the box may open with an address in it.
        box->clear();
        QCOMPARE(box->placeholderText(), QStringLiteral("192.168.4.1"));
        QCOMPARE(box->toolTip(), empty_tip);
        // The tip must have followed the keys to the last one: the full address with the port
        // added, and no longer the words for an empty box.
        Type(box, QStringLiteral("10.0.0.9"));
        QCOMPARE(box->toolTip(), arabic ? QStringLiteral(u"عنوان الساعة الذي يُتصل به: 10.0.0.9:5566")
                                        : QStringLiteral("The clock's address dialled: 10.0.0.9:5566"));
        // Showing and typing an address must not start a connection.
        QVERIFY(fixture.Dialer.Asked().isEmpty());
    }

    void address_box_keys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and points pass") << QStringLiteral("10.0.0.9") << QStringLiteral("10.0.0.9");
        // What is kept is 1, 0, point, 0, 0, point, 9, which reads "10.00.9". The sifting looks at
        // single characters and does not judge whether the whole is an address.
        QTest::newRow("letters, signs and spaces are discarded") << QStringLiteral("1a0.b0 ,-/:0.9x")
                                                                 << QStringLiteral("10.00.9");
        // The middle character is a digit to Unicode, so a general digit test would let it
        // through. Only 0 to 9 may pass.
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
        // Unwanted characters vanish one by one and the rest stay in the order typed.
        QCOMPARE(box->text(), shown);
        // Backspace and Delete edit what is there.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), shown.chopped(1));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        // Delete at the start then leaves "0.0.0.". For "13" the two keys leave nothing.
        QCOMPARE(box->text(), shown.chopped(1).mid(1));
        // Discarding a key is silent, with no message to close.
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    // The box edits as any line edit does; only typed characters are sifted.
    void address_box_editing_keys_data()
    {
        // Each row gives a starting text, up to four keys to press, the characters typed next and
        // the text expected at the end.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("Ctrl+A, then typing replaces the whole text")
            << "192.168.4.1" << QKeySequence(Qt::CTRL | Qt::Key_A) << "127.0.0.1" << "127.0.0.1";
        // Refused letters must not delete the selection, or the address would be lost without
        // anything replacing it.
        QTest::newRow("Ctrl+A, then letters are refused and the text stays")
            << "192.168.4.1" << QKeySequence(Qt::CTRL | Qt::Key_A) << "abc" << "192.168.4.1";
        QTest::newRow("Home, then typing goes first") << "2.0.0.1" << QKeySequence(Qt::Key_Home) << "1" << "12.0.0.1";
        QTest::newRow("End after Home") << "10.0.0.1" << QKeySequence(Qt::Key_Home, Qt::Key_End) << "5" << "10.0.0.15";
        QTest::newRow("Left arrows") << "10.0.0.1" << QKeySequence(Qt::Key_Left, Qt::Key_Left) << "5" << "10.0.05.1";
        // The cursor stands after the first 1, so "10" becomes "150".
        QTest::newRow("Right arrow after Home") << "10.0.0.1" << QKeySequence(Qt::Key_Home, Qt::Key_Right) << "5"
                                                << "150.0.0.1";
        // Only the 9 is selected, and the 8 takes its place.
        QTest::newRow("Shift+Left selects what typing replaces")
            << "10.0.0.19" << QKeySequence(Qt::SHIFT | Qt::Key_Left) << "8" << "10.0.0.18";
        // The first Left leaves the final 1 outside the selection. "10.0.0." is replaced by
        // "127.0.0." and that 1 completes the address.
        QTest::newRow("Shift+Home selects to the start")
            << "10.0.0.1" << QKeySequence(QKeyCombination(Qt::Key_Left), Qt::SHIFT | Qt::Key_Home) << "127.0.0." << "127.0.0.1";
        // Nothing is typed afterwards: the Delete alone turns 910 into 10.
        QTest::newRow("Delete after Home") << "910.0.0.1" << QKeySequence(Qt::Key_Home, Qt::Key_Delete) << ""
                                           << "10.0.0.1";
    }

    void address_box_editing_keys()
    {
        QFETCH(QString, before);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        TWindow_Fixture fixture(false);
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        // Setting the text leaves the cursor at the end, which the rows starting with Left rely
        // on.
        box->setText(before);
        // The key sequence is used as a plain list of strokes, sent one after another with their
        // modifiers, and not as a shortcut to match.
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(box, keys[i].key(), keys[i].keyboardModifiers());
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), after);
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    // Copy, cut, paste and undo by key; a paste with anything but digits and points is
    // refused whole.
    void address_box_clipboard()
    {
        TWindow_Fixture fixture(false);
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Holds Ctrl for every key it sends, including End further down.
        const auto press = [box](Qt::Key key) { QTest::keyClick(box, key, Qt::ControlModifier); };
        box->setText(QStringLiteral("10.0.0.7"));
        // Emptied first, so the address found after Ctrl+C can only have come from the box.
        clipboard->clear();
        press(Qt::Key_A);
        press(Qt::Key_C);
        QCOMPARE(clipboard->text(), QStringLiteral("10.0.0.7"));
        QCOMPARE(box->text(), QStringLiteral("10.0.0.7"));
        // Copying keeps the selection, so the cut takes the whole text without selecting again.
        press(Qt::Key_X);
        QCOMPARE(box->text(), QString());
        // One undo must bring the cut text back whole.
        press(Qt::Key_Z);
        QCOMPARE(box->text(), QStringLiteral("10.0.0.7"));
        press(Qt::Key_A);
        // Pasting over the selected text must replace it. Without the replacement the address
        // would stand there twice.
        press(Qt::Key_V);
        QCOMPARE(box->text(), QStringLiteral("10.0.0.7"));

        clipboard->setText(QStringLiteral("127.0.0.1"));
        press(Qt::Key_A);
        press(Qt::Key_V);
        QCOMPARE(box->text(), QStringLiteral("127.0.0.1"));
        // A link, a leading space and Arabic-Indic digits: each holds some characters the box
        // accepts, so a paste that merely sifted would change the text.
        for (const QString& foreign : {QStringLiteral("http://10.0.0.9"), QStringLiteral(" 10.0.0.9"),
                                       QStringLiteral(u"١٠.0.0.9")}) {
            clipboard->setText(foreign);
            // With everything selected, a refused paste must leave the selected text in place.
            press(Qt::Key_A);
            press(Qt::Key_V);
            QCOMPARE(box->text(), QStringLiteral("127.0.0.1"));
            // At the end with nothing selected, a partial insertion would make the text longer.
            press(Qt::Key_End);
            press(Qt::Key_V);
            QCOMPARE(box->text(), QStringLiteral("127.0.0.1"));
        }
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    // Select all, type the address and Enter: only what was typed is dialled.
    void select_all_type_and_enter_tests_the_typed_address()
    {
        TWindow_Fixture fixture(false);
        // Nothing listens on this port, so the attempt fails and the message names the address
        // that was tried.
        fixture.Window->Clock_Link.Port = Closed_Port();
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        box->setText(QStringLiteral("192.168.4.1"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("127.0.0.1"));
        QTest::keyClick(box, Qt::Key_Return);
        // Had the typing been added to the old text, the box would hold "192.168.4.1127.0.0.1" and
        // this address would not be the one asked for.
        QCOMPARE(fixture.Dialer.Asked(), QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("Connection failed. Make sure of the right IP\rThe address tried was "
                                            "127.0.0.1.\rThe address box was set back to the default, 192.168.4.1.")});
    }

    void enter_in_the_address_box_tests_the_connection()
    {
        TWindow_Fixture fixture(false);
        const TSimulator_Thread clock(TSimulator_Options{});
        // The port has to be set before Enter, since the key starts the test at once.
        fixture.Window->Clock_Link.Port = clock.Port();
        QLineEdit* box = fixture.Find<QLineEdit>("Edit_Ip");
        box->clear();
        QTest::keyClicks(box, QStringLiteral("127.0.0.1"));
        // Enter in the box does what the connect button does, with no click needed.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral("Connection done successfully")});
        QCOMPARE(fixture.Dialer.Asked(), QStringList{QStringLiteral("127.0.0.1")});
        // The success picture must show as well, so Enter leads to the full outcome and not just
        // to the message.
        QVERIFY(Side_Of(*fixture.Window).Image_WiFi->isVisibleTo(fixture.Window.get()));
    }
};

// Supplies main with the application object that widgets need. The generated moc file is included
// below because the test class is declared in this source file.
QTEST_MAIN(TTest_Connection_Button)
#include "test_connection_button.moc"
