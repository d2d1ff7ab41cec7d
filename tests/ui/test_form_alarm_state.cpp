// The main window's busy state and its clock: the start timer that waits for a whole
// second, the one-second timer after it, and the day names in both languages.

#include "window_fixture.h"

#include "ui/panels.h"
#include "ui/status_bar.h"
#include "core/program_values.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

// Builds a window of its own for each data row and calls the window's handlers directly, then
// reads labels, buttons, bars and timers back. The time shown comes from the fixture's settable
// clock, so a test sets that clock first and triggers the handler or timer event afterwards. The
// busy test runs one window through idle, busy and idle again, and the timer test takes one window
// from the start timer to its successor; in both, each stage relies on what the stage before left
// behind.
class TTest_Form_Alarm_State : public QObject
{
    Q_OBJECT

    static QList<QPushButton*> Job_Buttons(const TForm_Alarm& window)
    {
        // The order matters: busy_state compares these buttons by index with the captions of its
        // data row, so a button moved here needs its caption moved there too.
        return {Side_Of(window).Button_Programming, Side_Of(window).Button_SetTimeDate,
                Side_Of(window).Button_CreatingFiles};
    }

    // Asks whether the control would be seen if the window were on screen, so the answer doesn't
    // depend on the window itself being shown. A hidden parent in between still counts as hidden.
    static bool Shown(const TForm_Alarm& window, const QWidget* control) { return control->isVisibleTo(&window); }

private slots:
    void busy_state_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("wait");
        // The idle captions, in the order of Job_Buttons.
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Arabic") << true << QStringLiteral(u"يرجى الانتظار")
                                << QStringList{QStringLiteral(u"برمجة الساعة"), QStringLiteral(u"ضبط الوقت والتاريخ"),
                                               QStringLiteral(u"تشكيل الملفات الصوتية")};
        QTest::newRow("English") << false << QStringLiteral("Please, Wait ...")
                                 << QStringList{QStringLiteral("Programming device"),
                                                QStringLiteral("Adjust Date and Time"),
                                                QStringLiteral("Creating Sound Files")};
    }

    void busy_state()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, wait);
        QFETCH(QStringList, captions);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;

        // The first showing leaves the busy state.
        for (QWidget* progress :
             std::initializer_list<QWidget*>{List_Of(window).ProgressBar_files, List_Of(window).Label_ProgressFiles,
                                             List_Of(window).ProgressBar_Data, List_Of(window).Label_ProgressData})
            QVERIFY2(!Shown(window, progress), qPrintable(progress->objectName()));

        // Values other than zero, so that the later comparisons with 0 prove a reset. Bars still
        // at 0 would pass even if Before_Programming left them alone.
        List_Of(window).ProgressBar_files->setValue(40);
        List_Of(window).ProgressBar_Data->setValue(70);
        window.Before_Programming();
        for (const QPushButton* button : Job_Buttons(window)) {
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            QCOMPARE(button->text(), wait);
        }
        // Both bars are reset, although just the data bar and its label are brought up here.
        QCOMPARE(List_Of(window).ProgressBar_files->value(), 0);
        QCOMPARE(List_Of(window).ProgressBar_Data->value(), 0);
        QVERIFY(Shown(window, List_Of(window).ProgressBar_Data));
        QVERIFY(Shown(window, List_Of(window).Label_ProgressData));
        // The files' progress belongs to the sound file preparation, which shows it itself.
        QVERIFY(!Shown(window, List_Of(window).ProgressBar_files));
        QVERIFY(!Shown(window, List_Of(window).Label_ProgressFiles));

        // Shown by hand in place of the preparation. Before_Programming leaves this pair hidden,
        // so without these two calls the last loop couldn't tell whether After_Programming hides
        // it.
        List_Of(window).ProgressBar_files->show();
        List_Of(window).Label_ProgressFiles->show();
        window.After_Programming();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(Job_Buttons(window)[i]->isEnabled());
            QCOMPARE(Job_Buttons(window)[i]->text(), captions[i]);
        }
        for (QWidget* progress :
             std::initializer_list<QWidget*>{List_Of(window).ProgressBar_files, List_Of(window).Label_ProgressFiles,
                                             List_Of(window).ProgressBar_Data, List_Of(window).Label_ProgressData})
            QVERIFY2(!Shown(window, progress), qPrintable(progress->objectName()));
    }

    void address_stored_when_the_window_closes()
    {
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        // The starting address must differ from the one typed below; otherwise the stored value
        // would not show that the edit was saved.
        QCOMPARE(Side_Of(window).Edit_Ip->text(), QStringLiteral("192.168.1.50"));
        Side_Of(window).Edit_Ip->setText(QStringLiteral("10.0.0.7"));
        // The close event is handled before close() returns, so the address must be in the
        // database by the next line, without an event loop running.
        window.close();
        QVERIFY(!window.db);
        // The window has let go of its db by now, so the value is read through the fixture's own
        // data module.
        QCOMPARE(fixture.Data_Module.Get_Query_Value(QStringLiteral("select config_value from config where id = 21")),
                 QStringLiteral("10.0.0.7"));
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    // The limit is inclusive: 10 ms past the second hands over, 11 ms does not. With ticks 10 ms
    // apart the range from 0 to 10 is not stepped over while they come on time: a tick at 995 ms
    // is followed by one at 5 ms.
    void start_timer_data()
    {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<bool>("hands_over");
        QTest::newRow("half a second past: keeps waiting") << 500 << false;
        QTest::newRow("11 ms past: keeps waiting") << 11 << false;
        QTest::newRow("10 ms past: one-second clock starts") << 10 << true;
        QTest::newRow("on the second: one-second clock starts") << 0 << true;
    }

    void start_timer()
    {
        QFETCH(int, millisecond);
        QFETCH(bool, hands_over);
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        // Before the handover just the start timer exists; afterwards just the one-second timer
        // does.
        QVERIFY(window.Timer_Temp);
        QVERIFY(window.Timer_Temp->isActive());
        QCOMPARE(window.Timer_Temp->interval(), 10);
        QVERIFY(!window.Timer_Sound);

        // A tick that does not hand over still refreshes the display.
        fixture.Time.Time = QDateTime(QDate(2024, 1, 6), QTime(10, 34, 55, 700));
        // 700 ms is beyond the limit in every row, so the start timer survives this call and can
        // be ticked again below.
        window.Timer_TempTimer();
        QVERIFY(Named<QLabel>(window, "Label_Time")->text().contains(QStringLiteral("10:34:55")));

        fixture.Time.Time = QDateTime(QDate(2024, 1, 6), QTime(10, 34, 56, millisecond));
        window.Timer_TempTimer();
        const QString shown = Named<QLabel>(window, "Label_Time")->text();
        QVERIFY2(shown.startsWith(QStringLiteral(u"السبت : ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("10:34:56")), qPrintable(shown));
        QCOMPARE(window.Clock_Bars->Status_Bar()->Panel_Text(2), shown);

        if (!hands_over) {
            QVERIFY(window.Timer_Temp);
            QVERIFY(window.Timer_Temp->isActive());
            QCOMPARE(window.Timer_Temp->interval(), 10);
            QVERIFY(!window.Timer_Sound);
            return;
        }
        QVERIFY(!window.Timer_Temp);
        // The pointer is cleared at once, but the timer object waits for its deferred deletion. No
        // event loop runs here to carry that out, so it is forced before the search by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.findChild<QTimer*>(QStringLiteral("Timer_Temp")));
        QVERIFY(window.Timer_Sound);
        QVERIFY(window.Timer_Sound->isActive());
        QCOMPARE(window.Timer_Sound->interval(), 1000);
        // The application is the parent, so destroying the window does not delete this timer along
        // with its children.
        QCOMPARE(window.Timer_Sound->parent(), QCoreApplication::instance());

        // Each second the clock shows the new time and places the label again.
        fixture.Time.Time = QDateTime(QDate(2024, 1, 6), QTime(10, 34, 57, 3));
        // Pushed off its place first, so that the position check below passes only if the tick
        // moves the label back.
        Named<QLabel>(window, "Label_Time")->move(0, Named<QLabel>(window, "Label_Time")->y());
        // QTimer emits its timeout only for an event carrying its own id. Sending one by hand runs
        // the connected code at once, without waiting a second.
        QTimerEvent tick(window.Timer_Sound->timerId());
        QCoreApplication::sendEvent(window.Timer_Sound, &tick);
        QVERIFY2(Named<QLabel>(window, "Label_Time")->text().contains(QStringLiteral("10:34:57")),
                 qPrintable(Named<QLabel>(window, "Label_Time")->text()));
        // Centred with whole-number division: a label 300 wide in a bar 1356 wide would stand at
        // 528.
        QCOMPARE(Named<QLabel>(window, "Label_Time")->x(),
                 (window.Clock_Bars->Top_Bar()->width() - Named<QLabel>(window, "Label_Time")->width()) / 2);
    }

    void day_and_time_text_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("day");
        // A Saturday, the day both lists start with, so index i is also the number of days to add:
        // 2 gives 8 January, a Monday.
        const QDate saturday(2024, 1, 6);
        const QStringList arabic_days = {QStringLiteral(u"السبت"),    QStringLiteral(u"الأحد"),
                                         QStringLiteral(u"الاثنين"),  QStringLiteral(u"الثلاثاء"),
                                         QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس"),
                                         QStringLiteral(u"الجمعة")};
        const QStringList english_days = {QStringLiteral("Saturday"),  QStringLiteral("Sunday"),
                                          QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                          QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                          QStringLiteral("Friday")};
        for (int i = 0; i < 7; ++i) {
            // The Arabic rows carry English names too, because qPrintable converts to the local
            // 8-bit encoding, which may have no Arabic letters.
            QTest::addRow("Arabic %s", qPrintable(english_days[i])) << true << saturday.addDays(i) << arabic_days[i];
            QTest::addRow("English %s", qPrintable(english_days[i])) << false << saturday.addDays(i) << english_days[i];
        }
    }

    void day_and_time_text()
    {
        QFETCH(bool, arabic);
        QFETCH(QDate, date);
        QFETCH(QString, day);
        TWindow_Fixture fixture(arabic, false);
        fixture.Time.Time = QDateTime(date, QTime(10, 34, 56, 500));
        fixture.Window->Update_Time_Display();
        const QString shown = Named<QLabel>(*fixture.Window, "Label_Time")->text();
        QVERIFY2(shown.startsWith(day + QStringLiteral(" : ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("10:34:56")), qPrintable(shown));
        // The wall time only: the long format's time-zone part is left out.
        const QString zone = fixture.Time.Time.timeZoneAbbreviation();
        // Every string contains the empty string, so without this guard a clock with no zone
        // abbreviation would fail the check.
        if (!zone.isEmpty())
            QVERIFY2(!shown.contains(zone), qPrintable(shown));
    }
};

// Supplies the QApplication that widgets need and runs the private slots, once for each row of the
// matching _data slot. The moc file has to follow the class, since Q_OBJECT is used in a source
// file.
QTEST_MAIN(TTest_Form_Alarm_State)
#include "test_form_alarm_state.moc"
