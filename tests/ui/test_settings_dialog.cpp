// The settings dialog opened from the main window's "::" button: it opens on the delay
// in memory, its OK stores the choice and the list's end times move with it at once,
// its close box keeps nothing, it follows the language each time it is shown, and a
// database that fails under OK reaches a message box while the dialog stays open.

#include "window_fixture.h"

#include "support/plain_sql.h"

#include "core/program_values.h"
#include "store/grid_columns.h"
#include "ui/alarm_list_model.h"
#include "ui/form_config.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace {

// The list's "Alarm End" cell of the first row.
QString Alarm_End(const TWindow_Fixture& fixture)
{
    const QVector<TGrid_Column>& columns = Grid_Columns();
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].English_Title == QLatin1String("Alarm End"))
            return List_Of(*fixture.Window).Grid_Model->index(0, column).data().toString();
    }
    throw std::runtime_error("no Alarm End column");
}

QString Stored_Delay(TWindow_Fixture& fixture)
{
    return fixture.Value(QStringLiteral("select quote(config_value) from config where id = 1"));
}

// Presses "::" and returns the dialog it opened.
TForm_Config& Open_Settings(TWindow_Fixture& fixture)
{
    fixture.Click("Button2");
    TForm_Config* dialog = fixture.Window->Form_Config;
    if (!dialog || !dialog->isVisible())
        throw std::runtime_error("the settings dialog did not open");
    return *dialog;
}

// Sets the stored and the in-memory delay as a start-up on this database would find them.
void Start_With_Delay(TWindow_Fixture& fixture, const QString& stored)
{
    fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update config set config_value = ? where id = 1"), {stored});
    Sound_Delay = fixture.Window->db->Get_Sound_Delay();
    fixture.Refresh();
}

}  // namespace

class TTest_Settings_Dialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Is_Arabic = true; }

    void ok_stores_the_delay_and_end_times_move_at_once()
    {
        TWindow_Fixture fixture(false);
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        // A 1.5 s sound counts as 2 s (halves to even).
        fixture.Add_Alarm(table, QTime(7, 0));
        Start_With_Delay(fixture, QStringLiteral("3"));
        QCOMPARE(Alarm_End(fixture), QStringLiteral("07:00:05"));

        TForm_Config& dialog = Open_Settings(fixture);
        QVERIFY(dialog.windowModality() != Qt::NonModal);
        QComboBox* box = fixture.Find<QComboBox>("ComboBox_SoundDuration", &dialog);
        QCOMPARE(box->currentText(), QStringLiteral("3"));
        box->setCurrentIndex(box->findText(QStringLiteral("5")));
        fixture.Click("Button_Ok", &dialog);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Sound_Delay, 5);
        QCOMPARE(Stored_Delay(fixture), QStringLiteral("'5'"));
        // The list was filtered again: the sound alarm ends 2 s later, without a refresh of the test's own.
        QCOMPARE(Alarm_End(fixture), QStringLiteral("07:00:07"));

        // The next showing selects what is now in memory.
        Open_Settings(fixture);
        QCOMPARE(box->currentText(), QStringLiteral("5"));
        dialog.close();
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void a_delay_the_list_lacks_selects_nothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("in_memory");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty text") << "" << 0;
        QTest::newRow("above 10, written by another tool") << "12" << 12;
    }

    void a_delay_the_list_lacks_selects_nothing()
    {
        QFETCH(QString, stored);
        QFETCH(int, in_memory);
        TWindow_Fixture fixture(false);
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0));
        Start_With_Delay(fixture, stored);
        QCOMPARE(Sound_Delay, in_memory);

        TForm_Config& dialog = Open_Settings(fixture);
        QComboBox* box = fixture.Find<QComboBox>("ComboBox_SoundDuration", &dialog);
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());

        // OK with nothing chosen stores empty text (never NULL) and the delay is 0.
        fixture.Click("Button_Ok", &dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Stored_Delay(fixture), QStringLiteral("''"));
        QCOMPARE(Sound_Delay, 0);
        QCOMPARE(Alarm_End(fixture), QStringLiteral("07:00:02"));
    }

    void the_close_box_keeps_nothing()
    {
        TWindow_Fixture fixture(false);
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0));
        Start_With_Delay(fixture, QStringLiteral("3"));

        TForm_Config& dialog = Open_Settings(fixture);
        QComboBox* box = fixture.Find<QComboBox>("ComboBox_SoundDuration", &dialog);
        box->setCurrentIndex(box->findText(QStringLiteral("8")));
        // What the window's close box does.
        dialog.close();

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Stored_Delay(fixture), QStringLiteral("'3'"));
        QCOMPARE(Sound_Delay, 3);
        QCOMPARE(Alarm_End(fixture), QStringLiteral("07:00:05"));
        // The discarded choice is not shown again either.
        Open_Settings(fixture);
        QCOMPARE(box->currentText(), QStringLiteral("3"));
        dialog.close();
    }

    void captions_follow_the_language_of_each_showing()
    {
        TWindow_Fixture fixture(true);
        struct TCaptions
        {
            bool Arabic;
            QString Title, Label, Ok;
        };
        const QList<TCaptions> showings = {
            {true, QStringLiteral(u"إعدادات"), QStringLiteral(u"تأخير الصوت (ثانية) :"), QStringLiteral(u"موافق")},
            {false, QStringLiteral("Settings"), QStringLiteral("Audio Delay (Second) :"), QStringLiteral("Ok")},
            // The same language again: nothing moves a second time.
            {false, QStringLiteral("Settings"), QStringLiteral("Audio Delay (Second) :"), QStringLiteral("Ok")},
            {true, QStringLiteral(u"إعدادات"), QStringLiteral(u"تأخير الصوت (ثانية) :"), QStringLiteral(u"موافق")},
        };
        for (const TCaptions& expected : showings) {
            Is_Arabic = expected.Arabic;
            TForm_Config& dialog = Open_Settings(fixture);
            QLabel* label = fixture.Find<QLabel>("Label_Sound", &dialog);
            QComboBox* box = fixture.Find<QComboBox>("ComboBox_SoundDuration", &dialog);
            const QString row = expected.Arabic ? QStringLiteral("Arabic") : QStringLiteral("English");
            QVERIFY2(dialog.windowTitle() == expected.Title, qPrintable(row));
            QCOMPARE(label->text(), expected.Label);
            QCOMPARE(fixture.Find<QPushButton>("Button_Ok", &dialog)->text(), expected.Ok);
            QCOMPARE(dialog.Is_Form_English, !expected.Arabic);
            QCOMPARE(dialog.layoutDirection(), expected.Arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // The label reads first: at the right in Arabic, at the left in English, and
            // whole in either language the moment the dialog is shown.
            QCOMPARE(label->x() > box->x(), expected.Arabic);
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(row));
            // OK is the only button: there is no Cancel.
            QCOMPARE(dialog.findChildren<QPushButton*>().size(), 1);
            QStringList items;
            for (int item = 0; item < box->count(); ++item)
                items << box->itemText(item);
            QCOMPARE(items.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
            QVERIFY(!box->isEditable());
            dialog.close();
        }
    }

    void a_database_in_use_under_ok_is_told_and_the_dialog_stays()
    {
        TWindow_Fixture fixture(false);
        Start_With_Delay(fixture, QStringLiteral("3"));
        fixture.Data_Module.Set_Busy_Wait_Ms(100);
        TForm_Config& dialog = Open_Settings(fixture);
        QComboBox* box = fixture.Find<QComboBox>("ComboBox_SoundDuration", &dialog);
        box->setCurrentIndex(box->findText(QStringLiteral("6")));

        {
            TPlain_Sql other(fixture.Root + QStringLiteral("Default/data/Bell_Periods.mdb"));
            QVERIFY(other.Is_Open());
            QVERIFY(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(other.Exec(QStringLiteral("update config set config_name = config_name")));

            fixture.Click("Button_Ok", &dialog);

            QCOMPARE(fixture.Prompts.Asked.size(), 1);
            const TScripted_Prompts::TAsked& message = fixture.Prompts.Asked.first();
            QCOMPARE(message.Icon, TMessage_Kind::Error);
            QVERIFY2(message.Text.startsWith(QStringLiteral("The database is in use by another program")),
                     qPrintable(message.Text));
            QVERIFY(message.Details.contains(QStringLiteral("locked")));
            QVERIFY(dialog.isVisible());
            QCOMPARE(Sound_Delay, 3);

            QVERIFY(other.Exec(QStringLiteral("ROLLBACK")));
        }

        // Once the other program is done, the same OK stores the choice.
        fixture.Click("Button_Ok", &dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Stored_Delay(fixture), QStringLiteral("'6'"));
        QCOMPARE(Sound_Delay, 6);
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
    }
};

QTEST_MAIN(TTest_Settings_Dialog)
#include "test_settings_dialog.moc"
