// The clock's date and time from the main window against a simulated clock: the status
// read filling the dialog while it is open, the dialog closing itself when the read
// fails, the shift rules of the dialog and its Hijri preview, and the date and time sent
// after OK.

#include "window_fixture.h"

#include "support/simulator_thread.h"
#include "core/program_values.h"
#include "ui/form_date_config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// An upper limit only: the waits below end as soon as their condition holds, so the length costs
// time just when a test fails.
constexpr int Job_Timeout_Ms = 15000;

// The clock reads 2025/3/7 10:00:05 while the computer reads 10:00:00.500.
TSimulator_Options Clock_Options(int calendar_mode, int hour_system)
{
    TSimulator_Options options;
    options.Clock = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 5));
    // The clock's own Hijri date is deliberately not the one reckoned for that day: 1446/9/1 here
    // against the 1446/9/7 of the preview, so a label showing the wrong one is noticed.
    options.Hijri_Year = 1446;
    options.Hijri_Month = 9;
    options.Hijri_Day = 1;
    options.Calendar_Mode = calendar_mode;
    options.Hour_System = hour_system;
    return options;
}

// The main window pointed at a port on this computer, with the time it sees fixed. The port
// belongs either to a simulated clock or, from Closed_Port, to nobody, which is enough for tests
// that use the dialog alone.
struct TDate_Fixture : TWindow_Fixture
{
    TDate_Fixture(bool arabic, quint16 port) : TWindow_Fixture(arabic)
    {
        Time.Time = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 0, 500));
        Window->Clock_Link.Port = port;
        // Short, so that a read without an answer fails well within Job_Timeout_Ms.
        Window->Clock_Link.Read_Timeout_Ms = 300;
        Side_Of(*Window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        Dialog = Window->Form_DateConfig;
    }

    // The window disables this button while it talks to the clock, so the button's state tells
    // whether a job is running.
    bool Busy() const { return !Side_Of(*Window).Button_SetTimeDate->isEnabled(); }

    // The six labels that a status read fills, compared as one list with Nothing_Read; a label
    // added here needs one more entry there.
    QStringList Values() const
    {
        return {Dialog->Label_Melady->text(),   Dialog->Label_Hijri->text(),    Dialog->Label_DateType->text(),
                Dialog->Label_TimePanel->text(), Dialog->Label_TimeType->text(), Dialog->Label_TimeComputer->text()};
    }

    TForm_DateConfig* Dialog = nullptr;
};

// What the six labels show before a read and again after Cancel or a failed one.
const QStringList Nothing_Read(6, QStringLiteral("---"));

}  // namespace

// Each test builds its own window, and a simulator where one is needed. Jobs with the clock run
// while the event loop turns, so the tests wait with QTRY macros and then compare the dialog, the
// recorded prompts and the simulator's log.
class TTest_Date_Time_Button : public QObject
{
    Q_OBJECT

private slots:
    void status_fills_the_dialog_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("calendar_mode");
        QTest::addColumn<int>("hour_system");
        QTest::addColumn<QString>("mode_text");
        // The item's index in the box, which is not the clock's number: modes 1 and 2 are items 1
        // and 2, but mode 3, both calendars, is item 0, and so is mode 0.
        QTest::addColumn<int>("mode_item");
        QTest::addColumn<QString>("hours_text");
        // False for the Gregorian calendar alone, where a Hijri shift would have nothing to act
        // on.
        QTest::addColumn<bool>("shift_offered");
        QTest::newRow("Hijri, 12 hours") << false << 2 << 12 << QStringLiteral("Hijri") << 2
                                         << QStringLiteral("12 Hours") << true;
        QTest::newRow("Gregorian, 24 hours: no shift offered")
            << false << 1 << 24 << QStringLiteral("Gregorian") << 1 << QStringLiteral("24 Hours") << false;
        QTest::newRow("Arabic, both calendars") << true << 3 << 24 << QStringLiteral(u"ميلادي - هجري") << 0
                                                << QStringLiteral(u"24 ساعة") << true;
        // A clock that never had them set reports 0: its own default, both calendars and 24 hours.
        QTest::newRow("mode and hours 0 read as both and 24")
            << false << 0 << 0 << QStringLiteral("Gregorian - Hijri") << 0 << QStringLiteral("24 Hours") << true;
    }

    void status_fills_the_dialog()
    {
        QFETCH(bool, arabic);
        QFETCH(int, calendar_mode);
        QFETCH(int, hour_system);
        QFETCH(QString, mode_text);
        QFETCH(int, mode_item);
        QFETCH(QString, hours_text);
        QFETCH(bool, shift_offered);
        // Declared before the fixture, so it is destroyed after it and the window never outlives
        // the clock it is connected to.
        const TSimulator_Thread clock(Clock_Options(calendar_mode, hour_system));
        TDate_Fixture fixture(arabic, clock.Port());
        TForm_DateConfig* dialog = fixture.Dialog;

        fixture.Click("Button_SetTimeDate");

        // Shown at once, waiting for the status with OK disabled, the window busy.
        QVERIFY(dialog->isVisible());
        // Modal, yet the click above has already returned: the dialog is shown without a loop of
        // its own, so the status can fill it while the test goes on.
        QVERIFY(dialog->isModal());
        QVERIFY(!dialog->Button_Ok->isEnabled());
        QVERIFY(fixture.Busy());
        QCOMPARE(dialog->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // OK becomes enabled only when the status has arrived; the macro keeps the event loop
        // turning until then.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Button_Ok->isEnabled(), Job_Timeout_Ms);

        QVERIFY(!fixture.Busy());
        QVERIFY2(fixture.Prompts.Asked.isEmpty(), qPrintable(fixture.Prompts.Messages().join(QLatin1Char('|'))));
        QCOMPARE(dialog->Label_Melady->text(), QStringLiteral("2025/3/7"));
        QCOMPARE(dialog->Label_Hijri->text(), QStringLiteral("1446/9/1"));
        QCOMPARE(dialog->Label_DateType->text(), mode_text);
        QCOMPARE(dialog->ComboBox_Time->currentIndex(), mode_item);
        QCOMPARE(dialog->Label_TimeType->text(), hours_text);
        QCOMPARE(dialog->CheckBox_TimeType->isChecked(), hour_system == 12);
        // isVisibleTo asks whether the control itself was hidden, apart from whether the dialog is
        // on the screen.
        QCOMPARE(dialog->ComboBox_TimeShift->isVisibleTo(dialog), shift_offered);
        QCOMPARE(dialog->Label_HijriPreview->isVisibleTo(dialog), shift_offered);
        QCOMPARE(dialog->Label_TimeShift->isVisibleTo(dialog), shift_offered);
        // The clock's time runs 5 s ahead of the computer's.
        QCOMPARE(dialog->Seconds_Difference, 5);
        QVERIFY(dialog->Timer1->isActive());
        QCOMPARE(dialog->Timer1->interval(), 100);
        // The timer's slot is called directly, so the test need not wait for a tick. At
        // 10:00:07.100 on the computer the panel's time is 7 + 5 = 12 seconds past the minute.
        fixture.Time.Time = QDateTime(QDate(2025, 3, 7), QTime(10, 0, 7, 100));
        dialog->Timer1Timer();
        QVERIFY2(dialog->Label_TimePanel->text().contains(QStringLiteral("10:00:12")),
                 qPrintable(dialog->Label_TimePanel->text()));
        QVERIFY2(dialog->Label_TimeComputer->text().contains(QStringLiteral("10:00:07")),
                 qPrintable(dialog->Label_TimeComputer->text()));

        // Cancel must also stop the timer and clear the labels, because the same dialog object is
        // used for the next read.
        fixture.Click("Button_Cancel", dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->Can_Send);
        QVERIFY(!dialog->Timer1->isActive());
        QCOMPARE(fixture.Values(), Nothing_Read);
        // Nothing is sent after Cancel.
        QVERIFY(!fixture.Busy());
        QCOMPARE(clock.Log().filter(QStringLiteral("date-time")), QStringList{});
    }

    // The whole way through: read the status, choose a shift, press OK, wait for the second job
    // and compare what the simulator logged.
    void ok_sends_the_date_and_time()
    {
        // Mode 2 and 12 hours reach the dialog from the status and are sent back unchanged, so the
        // log line at the end shows both.
        const TSimulator_Thread clock(Clock_Options(2, 12));
        TDate_Fixture fixture(false, clock.Port());
        TForm_DateConfig* dialog = fixture.Dialog;
        fixture.Click("Button_SetTimeDate");
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Button_Ok->isEnabled(), Job_Timeout_Ms);
        // Beside the shift, the Hijri date it gives for the computer's day (7 March 2025,
        // 7 Ramadan 1446), following the box as it changes.
        QCOMPARE(dialog->Label_HijriPreview->text(), QStringLiteral("1446/9/7"));
        // Chosen by its text, since an item's index is not its shift. Day 7 less 2 gives the 5
        // expected below.
        dialog->ComboBox_TimeShift->setCurrentIndex(dialog->ComboBox_TimeShift->findText(QStringLiteral("-2")));
        QCOMPARE(dialog->Label_HijriPreview->text(), QStringLiteral("1446/9/5"));

        fixture.Click("Button_Ok", dialog);

        QVERIFY(!dialog->isVisible());
        // A negative shift is sent as 128 plus its size, so -2 is 128 + 2 = 130; a plain cast of
        // -2 to a byte would give 254.
        QCOMPARE(dialog->Time_Shift, std::uint8_t(130));
        // OK closes the dialog at once while the sending goes on in the window, which stays busy
        // until the clock has answered.
        QVERIFY(fixture.Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);
        QVERIFY(fixture.Window->Send_Succeded);
        const QStringList messages = fixture.Prompts.Messages();
        QCOMPARE(messages.size(), 1);
        // Only the beginning is compared, because the elapsed time that follows differs from run
        // to run.
        QVERIFY2(messages[0].startsWith(
                     QStringLiteral("Date & Time adjustment done successfully with a system of  12 Hours\r\rElapsed Time: ")),
                 qPrintable(messages[0]));
        // The computer's time, just after the whole second it waited for, with the chosen settings.
        QCOMPARE(clock.Log().filter(QStringLiteral("date-time")),
                 QStringList{QStringLiteral("frame 1: date-time ok: 2025-03-07 10:00:00, calendar 2, 12 hours, Hijri shift -2")});
    }

    void failed_status_read_closes_the_dialog_data()
    {
        QTest::addColumn<bool>("clock_listens");
        QTest::addColumn<TSimulator_Options>("options");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("Process failed. Try again later.");
        TSimulator_Options silent = Clock_Options(3, 24);
        // The simulator accepts the connection but gives no reply, so this read fails by its
        // timeout and not, as in the row before, on connecting.
        silent.Silent_From = 1;
        QTest::newRow("clock not reachable") << false << silent
                                             << QStringLiteral("Connection failed. Make sure of the right IP\r"
                                                               "The address tried was 127.0.0.1.\r"
                                                               "The address box was set back to the default, 192.168.4.1.");
        QTest::newRow("no status reply") << true << silent << failed;
        // A month of 13 and an hour of 24: the dialog never shows them.
        TSimulator_Options no_date = Clock_Options(3, 24);
        // Pairs of a byte's position in the status and the value put there: position 8 is the
        // month and 10 the hour.
        no_date.Status_Bytes = {{8, 13}, {10, 24}};
        QTest::newRow("a status that is no date") << true << no_date << failed;
        TSimulator_Options february_31 = Clock_Options(3, 24);
        // Month 2 and day 31 are each in range alone, so only a check of the whole date refuses
        // them.
        february_31.Status_Bytes = {{7, 25}, {8, 2}, {9, 31}};
        QTest::newRow("February 31st") << true << february_31 << failed;
        // Modes and hour systems the dialog has no item for.
        TSimulator_Options mode_9 = Clock_Options(9, 99);
        // Status values the dialog does accept are modes 0 to 3 and hour systems 0, 12 and 24, as
        // in the rows of the first test.
        QTest::newRow("calendar mode 9, hours 99") << true << mode_9 << failed;
        // One bit of the reply changed on the way: over Wi-Fi only its checksum tells.
        TSimulator_Options damaged = Clock_Options(3, 24);
        damaged.Corrupt_Reply = 1;
        QTest::newRow("a damaged reply") << true << damaged << failed;
    }

    // Whatever the cause, the end must be the same: dialog closed, labels cleared, one message,
    // nothing sent and the window free again.
    void failed_status_read_closes_the_dialog()
    {
        QFETCH(bool, clock_listens);
        QFETCH(TSimulator_Options, options);
        QFETCH(QString, message);
        const TSimulator_Thread clock(options);
        // The simulator runs in the unreachable row too, but the window is given a port where
        // nobody listens; its log can then be checked alike for all rows.
        TDate_Fixture fixture(false, clock_listens ? clock.Port() : Closed_Port());

        fixture.Click("Button_SetTimeDate");
        QVERIFY(fixture.Dialog->isVisible());
        // Waits for the window rather than for OK, which a failed read does not enable.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);

        QVERIFY(!fixture.Dialog->isVisible());
        QVERIFY(!fixture.Dialog->Can_Send);
        QVERIFY(!fixture.Window->Send_Succeded);
        // The whole list is compared, so a second message for the same failure would be caught.
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(fixture.Values(), Nothing_Read);
        QCOMPARE(clock.Log().filter(QStringLiteral("date-time")), QStringList{});
    }

    // A read can fail before the dialog is on the screen, when there is nothing yet to close. The
    // failure has to be remembered until the dialog is shown, and forgotten when the next read
    // begins.
    void failure_before_the_dialog_appeared_closes_it_once_shown()
    {
        TDate_Fixture fixture(false, Closed_Port());
        TForm_DateConfig* dialog = fixture.Dialog;
        dialog->Expect_Status();
        dialog->Status_Failed();
        dialog->show();
        // The close may come only from the event loop after show has returned, hence the wait
        // instead of an immediate check.
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(!dialog->Can_Send);

        // The next read starts afresh: its dialog stays open.
        dialog->Expect_Status();
        dialog->show();
        // Gives a close left over from the earlier failure its chance to run; without this the
        // next check could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(dialog->isVisible());
        dialog->close();
    }

    void shift_box_data()
    {
        QTest::addColumn<QString>("item");  // chosen from the list; empty: typed instead
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("time_shift");
        QTest::newRow("item -2") << QStringLiteral("-2") << QString() << QStringLiteral("-2") << 130;
        QTest::newRow("item 3") << QStringLiteral("3") << QString() << QStringLiteral("3") << 3;
        // The size of a shift has seven bits beside the sign, so it is held to 127 either way.
        QTest::newRow("typed 200 becomes 127") << QString() << QStringLiteral("200") << QStringLiteral("127") << 127;
        // -127 is the lowest shift and is stored as 128 + 127 = 255.
        QTest::newRow("typed -300 becomes -127") << QString() << QStringLiteral("-300") << QStringLiteral("-127") << 255;
        // The x, the space and the d are dropped as they are typed, and the digits left read 15.
        QTest::newRow("letters cannot be typed") << QString() << QStringLiteral("1x5 d") << QStringLiteral("15") << 15;
        // The minus sign has to be allowed as the start of a negative number, so OK may meet it
        // alone and takes it as no shift.
        QTest::newRow("a lone minus sign gives 0") << QString() << QStringLiteral("-") << QStringLiteral("-") << 0;
        QTest::newRow("empty text gives 0") << QString() << QStringLiteral("") << QString() << 0;
    }

    // The dialog is shown directly, with no status read, so OK can be pressed at once and its
    // result read from Time_Shift.
    void shift_box()
    {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, time_shift);
        TDate_Fixture fixture(false, Closed_Port());
        TForm_DateConfig* dialog = fixture.Dialog;
        dialog->show();
        if (!item.isEmpty()) {
            dialog->ComboBox_TimeShift->setCurrentIndex(dialog->ComboBox_TimeShift->findText(item));
        } else {
            // Removes the text the box starts with, to which the keys would otherwise be added.
            dialog->ComboBox_TimeShift->clearEditText();
            // Typed where the operator types: into the box, which has the focus.
            QTest::keyClicks(dialog->ComboBox_TimeShift, typed);
        }
        // Compared before OK is pressed: the text is already corrected while it is typed, so the
        // operator sees the value that will be used.
        QCOMPARE(dialog->ComboBox_TimeShift->currentText(), shown);

        fixture.Click("Button_Ok", dialog);
        QCOMPARE(int(dialog->Time_Shift), time_shift);
        QVERIFY(dialog->Can_Send);
        QVERIFY(!dialog->isVisible());
    }

    // Years after the end of the old table of 2029 preview as any other, with the month's
    // name under the numbers, whole, in the operator's language. The dates are ICU's own
    // answers, read through its Python binding.
    void preview_after_2029_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("name");
        QTest::newRow("the longest month's name") << false << QDate(2030, 10, 27) << QStringLiteral("0")
                                                  << QStringLiteral("1452/6/29") << QStringLiteral("29 Jumada al-Akhirah 1452");
        QTest::newRow("Arabic") << true << QDate(2030, 10, 27) << QStringLiteral("0") << QStringLiteral("1452/6/29")
                                << QStringLiteral(u"29 جمادى الآخرة 1452");
        // The shift runs over the end of a month: the result is day 2 of month 11, and the month's
        // name must change with the number.
        QTest::newRow("shifted into the next month") << false << QDate(2030, 3, 4) << QStringLiteral("3")
                                                     << QStringLiteral("1451/11/2") << QStringLiteral("2 Dhu al-Qi'dah 1451");
        QTest::newRow("shifted back, Arabic") << true << QDate(2030, 1, 5) << QStringLiteral("-1")
                                              << QStringLiteral("1451/8/29") << QStringLiteral(u"29 شعبان 1451");
    }

    void preview_after_2029()
    {
        QFETCH(bool, arabic);
        QFETCH(QDate, today);
        QFETCH(QString, shift);
        QFETCH(QString, numbers);
        QFETCH(QString, name);
        TDate_Fixture fixture(arabic, Closed_Port());
        // One minute before midnight: the preview still belongs to the computer's calendar day and
        // does not move on with the evening.
        fixture.Time.Time = QDateTime(today, QTime(23, 59, 0));
        TForm_DateConfig* dialog = fixture.Dialog;
        dialog->show();
        dialog->ComboBox_TimeShift->setCurrentIndex(dialog->ComboBox_TimeShift->findText(shift));
        // Lets the layout give the label its new width before that width is measured below.
        QCoreApplication::processEvents();

        QCOMPARE(dialog->Label_HijriPreview->text(), numbers);
        QCOMPARE(dialog->Label_HijriPreviewName->text(), name);
        QVERIFY(dialog->Label_HijriPreviewName->isVisible());
        // A label at least as wide as its size hint shows the name uncut; the longest name is
        // among the rows for this reason.
        QVERIFY2(dialog->Label_HijriPreviewName->width() >= dialog->Label_HijriPreviewName->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(dialog->Label_HijriPreviewName->width())
                                .arg(dialog->Label_HijriPreviewName->sizeHint().width())));
        // Gregorian alone takes no shift: neither form of its date is shown.
        dialog->ComboBox_Time->setCurrentIndex(1);
        QVERIFY(!dialog->Label_HijriPreviewName->isVisible());
        dialog->close();
    }

    // Return moves the focus from the calendar box to the shift box, and must not press OK as it
    // would by default in a dialog.
    void enter_moves_to_the_next_control()
    {
        TDate_Fixture fixture(false, Closed_Port());
        TForm_DateConfig* dialog = fixture.Dialog;
        dialog->show();
        // Focus is reported only for an active window, so without this wait focusWidget could
        // still be null.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(QApplication::focusWidget(), dialog->ComboBox_Time);
        QTest::keyClick(dialog->ComboBox_Time, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog->ComboBox_TimeShift);
        // Enter in the shift box does not close the dialog with OK.
        QTest::keyClick(dialog->ComboBox_TimeShift, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->Can_Send);
        dialog->close();
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots, each with
// the rows of its _data function where there is one.
QTEST_MAIN(TTest_Date_Time_Button)
#include "test_date_time_button.moc"
