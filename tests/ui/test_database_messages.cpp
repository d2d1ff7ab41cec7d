// What the operator reads when the database fails under the window: a plain sentence in
// the window's language, with the engine's words and the statement kept apart in the
// message box's "Details" section; the window goes on.

#include "window_fixture.h"

#include "support/plain_sql.h"

#include "core/program_values.h"
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

namespace {

// The button with which a box shows and hides its details; null when it has none.
QAbstractButton* Details_Button(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons()) {
        // Qt adds the details button with ActionRole while OK has AcceptRole, so the role finds it
        // whatever language its label is in.
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            return button;
    }
    return nullptr;
}

// Ticks or unticks a box by its mark, as the operator does.
void Click_Box(const TWindow_Fixture& fixture, const char* name)
{
    QCheckBox* box = fixture.Find<QCheckBox>(name);
    // A missing box fails the test under its own name and leaves this helper before the null
    // pointer is used.
    QVERIFY2(box, name);
    QStyleOptionButton option;
    // The style needs the box's rectangle and layout direction to place the mark, which sits on
    // the right in an Arabic window; the click then goes to the mark's centre, not the widget's.
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

}  // namespace

class TTest_Database_Messages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test row. Is_Arabic is shared by the whole program, so a row
    // that switched it must not leave its language to the next.
    void cleanup() { Is_Arabic = true; }

    void database_in_use_under_a_filter_box_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("English") << false << "The database is in use by another program";
        QTest::newRow("Arabic") << true << QStringLiteral(u"قاعدة البيانات مستخدمة من قبل برنامج آخر");
    }

    // A second connection locks the file, the click makes the window read it, and the scripted
    // prompts record the message instead of showing a box. The lock is then dropped and the same
    // box clicked again.
    void database_in_use_under_a_filter_box()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, sentence);
        TWindow_Fixture fixture(arabic);
        // This one alarm is the record counted at the end, once the list can be read again.
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0));
        fixture.Refresh();
        // Counted after the setup, so that only messages caused by the clicks below are measured.
        const int asked_before = int(fixture.Prompts.Asked.size());
        // The lock is held by this same thread and cannot be released while the window waits for
        // it, so a long wait would only slow the test.
        fixture.Data_Module.Set_Busy_Wait_Ms(100);

        {
            TPlain_Sql other(fixture.Root + QStringLiteral("Default/data/Bell_Periods.mdb"));
            QVERIFY(other.Is_Open());
            // EXCLUSIVE takes the lock at once, where a plain BEGIN would put it off until a
            // statement needs it. The update stays uncommitted and is undone by the ROLLBACK
            // below.
            QVERIFY(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(other.Exec(QStringLiteral("update tbl_time set description = 'theirs'")));

            Click_Box(fixture, "CheckBox_Is_AlarmLesson_Filter");

            QCOMPARE(fixture.Prompts.Asked.size(), asked_before + 1);
            const TScripted_Prompts::TAsked& message = fixture.Prompts.Asked.last();
            QCOMPARE(message.Kind, TScripted_Prompts::TKind::Message);
            QCOMPARE(message.Icon, TMessage_Kind::Error);
            QVERIFY2(message.Text.startsWith(sentence), qPrintable(message.Text));
            QVERIFY2(message.Text.contains(QStringLiteral("Bell_Periods.mdb")), qPrintable(message.Text));
            // The engine's words, then the statement, apart from the sentence.
            QVERIFY2(message.Details.startsWith(QStringLiteral("SQLite 5: database is locked")), qPrintable(message.Details));
            // Everything after the first line feed, so a statement of several lines is kept whole.
            const QString statement = message.Details.section(QLatin1Char('\n'), 1);
            // Checked before the loop, because every text contains the empty string and an empty
            // statement would fail there with a misleading message.
            QVERIFY2(!statement.isEmpty(), qPrintable(message.Details));
            for (const QString& engine_words : {QStringLiteral("locked"), QStringLiteral("SQLite"), statement})
                QVERIFY2(!message.Text.contains(engine_words, Qt::CaseInsensitive), qPrintable(message.Text));

            QVERIFY(other.Exec(QStringLiteral("ROLLBACK")));
        }

        // The window went on: once the other program is done, the same box lists again.
        Click_Box(fixture, "CheckBox_Is_AlarmLesson_Filter");
        // Still one more than before: the second click added no message.
        QCOMPARE(fixture.Prompts.Asked.size(), asked_before + 1);
        QVERIFY(fixture.Window->isVisible());
        QCOMPARE(fixture.Data_Module.Query_Time.Record_Count(), 1);
    }

    void message_box_keeps_details_apart_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("show_text");
        QTest::addColumn<QString>("hide_text");
        const QString engine = QStringLiteral("SQLite 5: database is locked\nselect * from tbl_time");
        QTest::newRow("English") << false << engine << "Show Details..." << "Hide Details...";
        QTest::newRow("Arabic") << true << engine << QStringLiteral(u"إظهار التفاصيل...")
                                << QStringLiteral(u"إخفاء التفاصيل...");
        // Without details there is no button to read, so both labels stay empty and match the
        // empty strings expected here.
        QTest::newRow("no details, no details button") << false << QString() << QString() << QString();
    }

    void message_box_keeps_details_apart()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, details);
        QFETCH(QString, show_text);
        QFETCH(QString, hide_text);
        Is_Arabic = arabic;
        const QString sentence = QStringLiteral("The database is in use by another program.");

        // Read inside the box's own loop, compared once it is closed.
        bool seen = false;
        QString text, shown_details, first_label, second_label, ok_label;
        bool has_button = false;
        // Show_Message does not return until the box is closed, so the reading is queued
        // beforehand and runs once the box's own event loop starts. The captured locals outlive
        // that loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            text = box->text();
            shown_details = box->detailedText();
            if (QAbstractButton* button = Details_Button(*box)) {
                has_button = true;
                first_label = button->text();
                // The click opens the details and changes the button's label, which is why the
                // label is read both before and after it.
                button->click();
                second_label = button->text();
            }
            ok_label = box->button(QMessageBox::Ok)->text();
            // Ends the box's loop; without this click Show_Message would wait for an operator.
            box->button(QMessageBox::Ok)->click();
        });
        TQt_Prompts prompts;
        prompts.Show_Message(TMessage_Kind::Error, sentence, details);

        // Comes first because has_button starts false: in the row without details that check would
        // pass even if no box had appeared.
        QVERIFY(seen);
        QCOMPARE(text, sentence);
        QCOMPARE(shown_details, details);
        QCOMPARE(has_button, !details.isEmpty());
        QCOMPARE(first_label, show_text);
        QCOMPARE(second_label, hide_text);
        QCOMPARE(ok_label, arabic ? QStringLiteral(u"موافق") : QStringLiteral("OK"));
    }
};

QTEST_MAIN(TTest_Database_Messages)
#include "test_database_messages.moc"
