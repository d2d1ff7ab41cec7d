// The main window by keyboard: the keys of the daily actions run what their buttons run,
// and only when the button could be pressed; Tab walks the controls in their designed order
// in both languages.

#include "window_fixture.h"

#include "core/program_values.h"
#include "device/clock_address.h"
#include "ui/form_config.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// What a key is to do; each row of the table names one.
enum class TEffect { New_Alarm, Edit_Alarm, Delete_Question, Program_Clock, Switch_Language, Refresh };

void Press(QWidget* target, const QKeySequence& keys)
{
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
}

// A window with one table and one alarm in it, active and with the list's focus.
struct TActive_Window : TWindow_Fixture
{
    explicit TActive_Window(bool arabic) : TWindow_Fixture(arabic)
    {
        Alarm_Id = Add_Alarm(Add_Table(QStringLiteral("Term")), QTime(7, 30));
        Refresh();
        Window->activateWindow();
        Active = QTest::qWaitForWindowActive(Window.get());
        Grid()->setFocus();
    }
    QTableView* Grid() const { return List_Of(*Window).DBGrid1; }
    bool Editor_Open() const { return Window->Alarm_Editor->isVisible(); }
    int Alarm_Id = -1;
    bool Active = false;
};

}  // namespace

Q_DECLARE_METATYPE(TEffect)

class TTest_Window_Keys : public QObject
{
    Q_OBJECT

private slots:
    void key_runs_its_action_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("on_the_list");  // else the key goes to the address box
        QTest::addColumn<TEffect>("effect");
        for (const bool arabic : {false, true}) {
            const char* language = arabic ? "Arabic" : "English";
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s, %s", language, name); };
            row("Ctrl+N: new alarm") << arabic << QKeySequence(Qt::CTRL | Qt::Key_N) << false << TEffect::New_Alarm;
            row("Ctrl+E: edit alarm") << arabic << QKeySequence(Qt::CTRL | Qt::Key_E) << true << TEffect::Edit_Alarm;
            row("Enter on the list: edit alarm") << arabic << QKeySequence(Qt::Key_Return) << true << TEffect::Edit_Alarm;
            row("keypad Enter on the list: edit alarm")
                << arabic << QKeySequence(Qt::Key_Enter) << true << TEffect::Edit_Alarm;
            row("Del on the list: the delete question")
                << arabic << QKeySequence(Qt::Key_Delete) << true << TEffect::Delete_Question;
            row("F9: program the clock") << arabic << QKeySequence(Qt::Key_F9) << true << TEffect::Program_Clock;
            row("F9 from the address box") << arabic << QKeySequence(Qt::Key_F9) << false << TEffect::Program_Clock;
            row("Ctrl+L: switch the language")
                << arabic << QKeySequence(Qt::CTRL | Qt::Key_L) << true << TEffect::Switch_Language;
            row("F5: refresh the list") << arabic << QKeySequence(Qt::Key_F5) << true << TEffect::Refresh;
        }
    }

    void key_runs_its_action()
    {
        QFETCH(bool, arabic);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, on_the_list);
        QFETCH(TEffect, effect);
        TActive_Window fixture(arabic);
        QVERIFY(fixture.Active);
        TForm_Alarm& window = *fixture.Window;
        QLineEdit* address = Side_Of(window).Edit_Ip;
        // Refused before anything is dialled.
        address->setText(QStringLiteral("1.2.3"));
        QWidget* target = on_the_list ? static_cast<QWidget*>(fixture.Grid()) : address;
        target->setFocus();
        // A second alarm, then gone behind the list's back: the list shows it until it is
        // refreshed.
        const int second = fixture.Add_Alarm(window.Group_ID, QTime(8, 0));
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("delete from tbl_time where id = %1").arg(second));
        const int listed = fixture.Grid()->model()->rowCount();
        QCOMPARE(listed, 2);
        if (effect == TEffect::Delete_Question)
            fixture.Prompts.Answer_Ok_Cancel(false);

        Press(target, keys);

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QCOMPARE(fixture.Editor_Open(), effect == TEffect::New_Alarm || effect == TEffect::Edit_Alarm);
        QCOMPARE(Is_Arabic, effect == TEffect::Switch_Language ? !arabic : arabic);
        // Switching the language refreshes the list in the new language, as F5 does.
        const bool refreshed = effect == TEffect::Refresh || effect == TEffect::Switch_Language;
        QCOMPARE(fixture.Grid()->model()->rowCount(), refreshed ? 1 : listed);
        switch (effect) {
        case TEffect::New_Alarm:
        case TEffect::Edit_Alarm:
            QCOMPARE(window.Is_In_Edit_Mode, effect == TEffect::Edit_Alarm);
            QVERIFY(fixture.Prompts.Asked.isEmpty());
            break;
        case TEffect::Delete_Question:
            QCOMPARE(fixture.Prompts.Asked.size(), 1);
            QVERIFY(fixture.Prompts.Asked[0].Kind == TScripted_Prompts::TKind::Ok_Cancel);
            // A second Enter, on the question, deletes nothing.
            QVERIFY(fixture.Prompts.Asked[0].Default == TDefault_Button::Negative);
            QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time where id = %1").arg(fixture.Alarm_Id)),
                     QStringLiteral("1"));
            break;
        case TEffect::Program_Clock:
            QCOMPARE(fixture.Prompts.Messages(), QStringList{Invalid_Address_Text(QStringLiteral("1.2.3"), arabic)});
            break;
        case TEffect::Switch_Language:
        case TEffect::Refresh:
            QVERIFY(fixture.Prompts.Asked.isEmpty());
            break;
        }
    }

    // The keys are dead wherever the click would not reach their button.
    void keys_do_nothing_where_the_button_cannot_be_pressed()
    {
        TActive_Window fixture(false);
        QVERIFY(fixture.Active);
        TForm_Alarm& window = *fixture.Window;
        Side_Of(window).Edit_Ip->setText(QStringLiteral("1.2.3"));

        // A clock job has disabled the programming button.
        window.Before_Programming();
        Press(fixture.Grid(), QKeySequence(Qt::Key_F9));
        QVERIFY(fixture.Prompts.Asked.isEmpty());
        window.After_Programming();

        // The editor is open: the list and the language buttons are hidden under it.
        Press(fixture.Grid(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(fixture.Editor_Open());
        QWidget* editor_focus = QApplication::focusWidget();
        QVERIFY(editor_focus);
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_L),
                                        QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_F5)})
            Press(editor_focus, key);
        QVERIFY(!window.Is_In_Edit_Mode);
        QVERIFY(!Is_Arabic);
        QVERIFY(fixture.Prompts.Asked.isEmpty());
        fixture.Click("Button_Cancel");
        QVERIFY(!fixture.Editor_Open());

        // A modal dialog is open: it is the active window, and the main window's keys sleep.
        fixture.Click("Button2");
        QVERIFY(QTest::qWaitForWindowActive(window.Form_Config));
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_L),
                                        QKeySequence(Qt::Key_F9)})
            Press(window.Form_Config, key);
        QVERIFY(!fixture.Editor_Open());
        QVERIFY(!Is_Arabic);
        QVERIFY(fixture.Prompts.Asked.isEmpty());
        window.Form_Config->reject();
    }

    void tooltips_name_the_keys_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("new alarm") << false << "Button_Add" << "New alarm (Ctrl+N)";
        QTest::newRow("edit alarm") << false << "Button_Edit" << "Edit the selected alarm (Enter, Ctrl+E)";
        QTest::newRow("delete alarm") << false << "Button_Delete" << "Delete the selected alarm (Del)";
        QTest::newRow("programming") << false << "Button_Programming" << "Program the clock (F9)";
        QTest::newRow("language") << false << "ButtonGroup_Language_Ar" << "Switch the language (Ctrl+L)";
        QTest::newRow("print") << false << "SpeedButton_Print" << "Print the week's timetable, or save it as a PDF (Ctrl+P)";
        QTest::newRow("editor's OK") << false << "Button_Ok" << "Save the alarm (Enter)";
        QTest::newRow("editor's Cancel") << false << "Button_Cancel" << "Close the editor without saving (Esc)";
        QTest::newRow("Arabic, new alarm") << true << "Button_Add" << QStringLiteral(u"تنبيه جديد (Ctrl+N)");
        QTest::newRow("Arabic, delete alarm") << true << "Button_Delete" << QStringLiteral(u"حذف التنبيه المحدد (Del)");
        QTest::newRow("Arabic, editor's Cancel")
            << true << "Button_Cancel" << QStringLiteral(u"إغلاق المحرر دون حفظ (Esc)");
    }

    void tooltips_name_the_keys()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, button);
        QFETCH(QString, tip);
        // Built in the other language and switched: the tips follow the switch.
        TWindow_Fixture fixture(!arabic);
        fixture.Click(arabic ? "ButtonGroup_Language_Ar" : "ButtonGroup_Language_En");
        QCOMPARE(Is_Arabic, arabic);
        QAbstractButton* control = fixture.Find<QAbstractButton>(button.toLatin1().constData());
        QVERIFY(control);
        QCOMPARE(control->toolTip(), tip);
    }

    void tab_follows_the_designed_order_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("in_editor");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QList<std::tuple<bool, const char*, const char*>> steps = {
            {false, "ComboBox_Data", "Button_DataImport"},
            {false, "Button_DataDelete", "Button_DataBackup"},
            {false, "Button_DataBackup", "Button_DataRestore"},
            {false, "Button_DataRestore", "ComboBox_Groups"},
            {false, "Button_DeleteGroup", "Button_SortGroup"},
            // Row by row in the programming panel, not column by column.
            {false, "Button_SetTimeDate", "Button_Location"},
            {false, "Button_Location", "Button_CreatingFiles"},
            {false, "Button_DayView", "Button_Programming"},
            {false, "Button2", "Edit_Ip"},
            // Tab leaves the address box, whose key filter lets it pass.
            {false, "Edit_Ip", "BitBtn_Connect"},
            // Tab leaves the grid, which has no cells to walk: its rows are chosen whole.
            {false, "DBGrid1", "Button_Add"},
            {false, "Button_Add", "Button_Edit"},
            {false, "Button_Delete", "Button_DeleteAll"},
            {true, "ComboBox_AlarmType", "Edit_TaskName"},
            {true, "CheckBox_V7", "Button_Ok"},
            {true, "Button_Ok", "Button_Cancel"},
        };
        for (const bool arabic : {false, true}) {
            for (const auto& [in_editor, from, to] : steps)
                QTest::addRow("%s, %s to %s", arabic ? "Arabic" : "English", from, to)
                    << arabic << in_editor << QString::fromLatin1(from) << QString::fromLatin1(to);
        }
    }

    void tab_follows_the_designed_order()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, in_editor);
        QFETCH(QString, from);
        QFETCH(QString, to);
        TActive_Window fixture(arabic);
        QVERIFY(fixture.Active);
        if (in_editor)
            fixture.Click("Button_Add");
        QWidget* start = fixture.Find<QWidget>(from.toLatin1().constData());
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);

        QTest::keyClick(start, Qt::Key_Tab);

        QWidget* reached = QApplication::focusWidget();
        QVERIFY(reached);
        QCOMPARE(reached->objectName(), to);
    }
};

QTEST_MAIN(TTest_Window_Keys)
#include "test_window_keys.moc"
