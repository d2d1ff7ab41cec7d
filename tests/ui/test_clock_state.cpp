// The window's answer to "is the clock up to date?": the status bar's clock state after
// programming and after edits, in both languages, a click on it showing the changes by
// weekday, and the History dialog with the jobs' outcome texts.

#include "window_fixture.h"

#include "support/simulator_thread.h"
#include "ui/form_history.h"
#include "ui/status_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

constexpr int Job_Timeout_Ms = 15000;

QString Clock_State(const TForm_Alarm& window)
{
    return window.Clock_Bars->Status_Bar()->Panel_Text(1);
}

// Programs the clock from the window and waits for the job's end.
void Program(TWindow_Fixture& fixture, const TSimulator_Thread& clock)
{
    fixture.Window->Clock_Link.Port = clock.Port();
    fixture.Window->Clock_Link.Read_Timeout_Ms = 500;
    Side_Of(*fixture.Window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
    fixture.Click("Button_Programming");
    QTRY_VERIFY_WITH_TIMEOUT(Side_Of(*fixture.Window).Button_Programming->isEnabled(), Job_Timeout_Ms);
}

}  // namespace

class TTest_Clock_State : public QObject
{
    Q_OBJECT

private slots:
    void status_bar_follows_programming_and_edits()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        fixture.Add_Alarm(table, QTime(7, 0));
        fixture.Refresh();
        QTRY_COMPARE(Clock_State(window), QStringLiteral("Not yet programmed from this data folder"));

        const TSimulator_Thread clock(TSimulator_Options{});
        Program(fixture, clock);
        QCOMPARE(fixture.Prompts.Messages().size(), 1);
        const QString when = fixture.Time.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        QTRY_COMPARE(Clock_State(window), QStringLiteral("The clock has these tables (programmed %1)").arg(when));

        // An alarm on every weekday: seven rings.
        fixture.Add_Alarm(table, QTime(11, 0));
        fixture.Refresh();
        QTRY_COMPARE(Clock_State(window),
                     QStringLiteral("Changed since the clock was programmed on %1: 7 rings added").arg(when));
        // Another address than the one programmed is named.
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.2"));
        fixture.Click("ButtonGroup_Language_Ar");
        // The date and the address are left-to-right runs inside the Arabic sentence, or
        // the date would read 14-12-2026.
        const auto isolated = [](const QString& text) { return QChar(0x2066) + text + QChar(0x2069); };
        QTRY_COMPARE(Clock_State(window), QStringLiteral(u"تغيرت الجداول منذ برمجة الساعة في %1: رنات مضافة 7 — إلى %2")
                                              .arg(isolated(when), isolated(QStringLiteral("127.0.0.1:%1").arg(clock.Port()))));
        fixture.Click("ButtonGroup_Language_En");

        // A click on it shows the rings by weekday.
        TStatus_Bar* bar = window.Clock_Bars->Status_Bar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->Panel_Rect(1).center());
        auto* dialog = window.findChild<TForm_History*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->TabWidget_History->currentIndex(), int(TForm_History::Changes_Page));
        const QString changes = dialog->Memo_Changes->toPlainText();
        QVERIFY2(changes.contains(QStringLiteral("\nSaturday\n  + 11:00:00 ")), qPrintable(changes));
        QVERIFY(changes.contains(QStringLiteral("\nFriday\n  + 11:00:00 ")));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());

        Program(fixture, clock);
        QTRY_COMPARE(Clock_State(window), QStringLiteral("The clock has these tables (programmed %1)").arg(when));
    }

    void history_dialog_lists_the_jobs()
    {
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0));
        fixture.Refresh();
        QTRY_COMPARE(Clock_State(window), QStringLiteral(u"لم تبرمج الساعة بعد من مجلد البيانات هذا"));
        // A clock that is silent: the run fails with its text.
        const quint16 closed = Closed_Port();
        fixture.Window->Clock_Link.Port = closed;
        Side_Of(window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
        fixture.Click("Button_Programming");
        QTRY_VERIFY_WITH_TIMEOUT(Side_Of(window).Button_Programming->isEnabled(), Job_Timeout_Ms);
        const QString failure = fixture.Prompts.Messages().value(0);

        fixture.Click("Button_History");
        auto* dialog = window.findChild<TForm_History*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog->TabWidget_History->currentIndex(), int(TForm_History::Jobs_Page));
        QCOMPARE(dialog->List_Jobs->topLevelItemCount(), 1);
        const QTreeWidgetItem* job = dialog->List_Jobs->topLevelItem(0);
        QCOMPARE(job->text(1), QStringLiteral(u"برمجة الساعة"));
        QCOMPARE(job->text(2), QStringLiteral("127.0.0.1:%1").arg(closed));
        QCOMPARE(job->text(4), QStringLiteral(u"فشل"));
        QCOMPARE(job->toolTip(5), failure);
        dialog->Button_Copy->click();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral(u"برمجة الساعة\t127.0.0.1:%1").arg(closed)));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Still never programmed: the failed run changed nothing the clock holds.
        QCOMPARE(Clock_State(window), QStringLiteral(u"لم تبرمج الساعة بعد من مجلد البيانات هذا"));
    }
};

QTEST_MAIN(TTest_Clock_State)
#include "test_clock_state.moc"
