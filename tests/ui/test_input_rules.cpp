// Nothing changes behind the operator's back: the wheel acts on the control under the
// pointer and never on the focused one elsewhere, a click into a time or date box picks
// the section that typed digits replace, and Escape closes the editor and every dialog
// by the same path as their Cancel.

#include "pointer_input.h"
#include "window_fixture.h"

#include "core/program_values.h"
#include "device/frames.h"
#include "ui/form_check_list.h"
#include "ui/form_config.h"
#include "ui/form_date_config.h"
#include "ui/form_day_view.h"
#include "ui/form_location.h"
#include "ui/form_profile.h"
#include "ui/mouse_wheel_rule.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using TOpen = std::function<QDialog*(TWindow_Fixture&)>;
// Changes what the dialog would store on OK; after it closes, whether nothing was kept.
using TChange = std::function<void(QDialog*)>;
using TUnchanged = std::function<bool(TWindow_Fixture&, QDialog*)>;

// Waits until `window` is the one that takes the keys. A dialog counts as active while
// its parent is (so qWaitForWindowActive returns at once), but keys still go to the parent.
bool Make_Active(QWidget* window)
{
    // Keys sent before the switch would reach the parent window. The wait ends with false on
    // timeout, so callers must check the result.
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

std::unique_ptr<TWindow_Fixture> Active_Window(bool arabic)
{
    auto fixture = std::make_unique<TWindow_Fixture>(arabic);
    if (!Make_Active(fixture->Window.get()))
        throw std::runtime_error("the window did not become active");
    return fixture;
}

// The editor open for a new alarm on a table of its own, the window active.
std::unique_ptr<TWindow_Fixture> Editor_Open(bool arabic)
{
    // The table is added and the window refreshed before the click, so that the new alarm has a
    // table to go to.
    auto fixture = Active_Window(arabic);
    fixture->Add_Table(QStringLiteral("Term 1"));
    fixture->Refresh();
    fixture->Click("Button_Add");
    return fixture;
}

// The day view open on the active table of eight alarms, more than its table shows at once.
TForm_DayView* Day_View_Open(TWindow_Fixture& fixture)
{
    const int table = fixture.Add_Table(QStringLiteral("Term 1"));
    // Hours 7 to 14 give eight alarms, the row count that the wheel test expects.
    for (int hour = 7; hour < 15; ++hour)
        fixture.Add_Alarm(table, QTime(hour, 0));
    // The table is made active before the refresh and the click, because the day view is to open
    // on it.
    fixture.Window->db->Save_Group_ID(table);
    fixture.Refresh();
    fixture.Click("Button_DayView");
    // The day view is looked up among the window's children after the click, and a null result is
    // reported as a failure to open.
    auto* dialog = fixture.Window->findChild<TForm_DayView*>();
    if (!dialog || !Make_Active(dialog))
        throw std::runtime_error("the day view did not open");
    // The low height keeps some of the eight rows out of sight, so the table has somewhere to
    // scroll.
    dialog->resize(dialog->width(), 240);
    return dialog;
}

// Escape as the operator presses it: to whatever has the focus.
void Press_Escape(QWidget* fallback)
{
    // The key goes to the focused widget first and has to find its way up from there. Sent
    // straight to the dialog, it would miss a picker or text box that keeps Escape to itself. The
    // fallback serves when nothing has the focus.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : fallback, Qt::Key_Escape);
}

}  // namespace

// Test data columns are stored as QVariant, which needs these function types registered as
// metatypes. The macro has to stand outside any namespace, hence after the unnamed one.
Q_DECLARE_METATYPE(TOpen)
Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TUnchanged)

class TTest_Input_Rules : public QObject
{
    Q_OBJECT

    // The program installs the rule on the application; so does this test.
    TMouse_Wheel_Rule Rule;

private slots:
    // A filter on the application sees events before the widgets they are meant for. It is
    // installed once, ahead of the first test, and Rule as a member lives as long as the tests
    // run.
    void initTestCase() { qApp->installEventFilter(&Rule); }

    // ---- The wheel ----

    void Wheel_In_The_Day_View_data()
    {
        QTest::addColumn<bool>("over_table");
        QTest::addColumn<bool>("date_moves");
        QTest::addColumn<bool>("table_moves");
        QTest::newRow("date box focused, wheel over the table") << true << false << true;
        QTest::newRow("date box focused, wheel over the date box") << false << true << false;
    }

    void Wheel_In_The_Day_View()
    {
        QFETCH(bool, over_table);
        QFETCH(bool, date_moves);
        QFETCH(bool, table_moves);
        const auto fixture = Active_Window(false);
        TForm_DayView* dialog = Day_View_Open(*fixture);
        QCOMPARE(dialog->Grid_Day->rowCount(), 8);
        // The date box has the focus in both data rows; only the place of the pointer differs, so
        // a wrong target shows as a change in the other control.
        dialog->DateEdit_Day->setFocus();
        const QDate date = dialog->DateEdit_Day->date();
        const int row = dialog->Grid_Day->currentRow();
        // Five notches towards the user.
        Turn_Wheel_Over(over_table ? static_cast<QWidget*>(dialog->Grid_Day) : dialog->DateEdit_Day, -5);
        QCOMPARE(dialog->DateEdit_Day->date() != date, date_moves);
        QCOMPARE(dialog->Grid_Day->currentRow() != row, table_moves);
        // From no current row (-1), five steps of one row end at row 4, and from row 0 at row 5.
        // The bound takes both starts and refuses a table that moved by a single row.
        if (table_moves)
            QVERIFY2(dialog->Grid_Day->currentRow() >= 4, qPrintable(QString::number(dialog->Grid_Day->currentRow())));
        // Turning the date must not change the number of rows either.
        QCOMPARE(dialog->Grid_Day->rowCount(), 8);
        dialog->reject();
    }

    void Wheel_In_The_Editor_data()
    {
        QTest::addColumn<QString>("pointed");
        QTest::addColumn<QTime>("start");
        QTest::newRow("start focused, wheel over the running days") << "GroupBox2" << QTime(7, 0);
        QTest::newRow("start focused, wheel over a running day") << "CheckBox_V3" << QTime(7, 0);
        QTest::newRow("start focused, wheel over the alarm type") << "ComboBox_AlarmType" << QTime(7, 0);
        // The one row where the time may move: three notches down on the hour take 07:00 to 04:00.
        QTest::newRow("start focused, wheel over the start itself") << "DateTimePicker_RunTime" << QTime(4, 0);
    }

    void Wheel_In_The_Editor()
    {
        QFETCH(QString, pointed);
        QFETCH(QTime, start);
        const auto fixture = Editor_Open(false);
        TForm_Alarm& w = *fixture->Window;
        QTimeEdit* picker = Editor_Of(w).DateTimePicker_RunTime;
        picker->setTime(QTime(7, 0));
        // Focus by Tab makes the first section, the hour, the current one, so a notch over the
        // picker is worth one hour.
        picker->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), picker);
        // The values before the wheel are kept, as the test asks whether they change and not what
        // they are.
        const int type = Editor_Of(w).ComboBox_AlarmType->currentIndex();
        const bool day_ticked = Editor_Of(w).CheckBox_V3->isChecked();
        // Three notches towards the user.
        Turn_Wheel_Over(fixture->Find<QWidget>(qPrintable(pointed)), -3);
        QCOMPARE(picker->time(), start);
        // Neither the box under the pointer nor the group around it may be ticked or cleared by
        // the wheel.
        QCOMPARE(Editor_Of(w).CheckBox_V3->isChecked(), day_ticked);
        // The alarm type is a drop-down: under the pointer it moves, as its arrow keys do.
        QCOMPARE(Editor_Of(w).ComboBox_AlarmType->currentIndex() != type, pointed == QLatin1String("ComboBox_AlarmType"));
    }

    // ---- A click picks the section ----

    void Click_Picks_The_Section_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("box");
        // Counts from 0 in the shown text, separators included. In "07:00" the minute is at 3 and
        // 4; in "00:01:05" the second is at 6 and 7; in "2024-01-06" the month is at 5 and 6.
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Both languages run the same rows with the same character positions, because the Arabic
        // window must not mirror the sections.
        for (const bool arabic : {false, true}) {
            const char* language = arabic ? "Arabic" : "English";
            QTest::addRow("%s: start, minute", language) << arabic << "DateTimePicker_RunTime" << 4 << "45" << "07:45";
            QTest::addRow("%s: start, hour", language) << arabic << "DateTimePicker_RunTime" << 1 << "09" << "09:00";
            // Two digits fill the hour, and typing then goes on into the minute without a second
            // click: "0830" gives 08:30.
            QTest::addRow("%s: start, then hour and minute", language)
                << arabic << "DateTimePicker_RunTime" << 0 << "0830" << "08:30";
            QTest::addRow("%s: lesson end, minute", language)
                << arabic << "DateTimePicker_LessonFinish" << 3 << "15" << "07:15";
            QTest::addRow("%s: control duration, second", language)
                << arabic << "DateTimePicker_ControlTime" << 7 << "30" << "00:01:30";
            // From 00:01:05 the minute alone is replaced, giving 00:02:05; the seconds have to
            // survive.
            QTest::addRow("%s: control duration, minute", language)
                << arabic << "DateTimePicker_ControlTime" << 4 << "02" << "00:02:05";
            QTest::addRow("%s: day view date, month", language) << arabic << "DateEdit_Day" << 6 << "03" << "2024-03-06";
            QTest::addRow("%s: day view date, day", language) << arabic << "DateEdit_Day" << 9 << "20" << "2024-01-20";
        }
    }

    void Click_Picks_The_Section()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, box);
        QFETCH(int, character);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The date box is in the day view and the other boxes are in the editor, so the name
        // decides which of the two is opened and where the box is searched.
        const bool day_view = box == QLatin1String("DateEdit_Day");
        const auto fixture = day_view ? Active_Window(arabic) : Editor_Open(arabic);
        TForm_Alarm& w = *fixture->Window;
        QWidget* owner = w.Alarm_Editor;
        if (day_view) {
            owner = Day_View_Open(*fixture);
            // The focus elsewhere, as when the view opens.
            fixture->Find<QWidget>("ComboBox_Table", owner)->setFocus();
        } else {
            // Every picker shown: a sound with control, a lesson with a fixed end.
            Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(3);
            Editor_Of(w).CheckBox_Is_AlarmLesson->setChecked(true);
            Editor_Of(w).RadioGroup_Lesson_End->Set_Item_Index(0);
            // Known times, so that the text under the clicked character and the expected result
            // are fixed.
            Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(7, 0));
            Editor_Of(w).DateTimePicker_LessonFinish->setTime(QTime(7, 0));
            // Minute and second differ from each other and from zero, so a digit typed into the
            // wrong section shows.
            Editor_Of(w).DateTimePicker_ControlTime->setTime(QTime(0, 1, 5));
            // The focus elsewhere, as after the editor opens.
            Editor_Of(w).Edit_TaskName->setFocus();
        }
        auto* picker = fixture->Find<QDateTimeEdit>(qPrintable(box), owner);
        // A picker that stayed hidden could take neither the click nor the focus, so the setup
        // above is checked first.
        QVERIFY(picker && picker->isVisible());
        // The sections read left to right in both languages.
        QCOMPARE(picker->layoutDirection(), Qt::LeftToRight);
        Click_At_Character(picker, character);
        QCOMPARE(QApplication::focusWidget(), picker);
        // The keys go to whatever has the focus, as real typing does, and not directly to the
        // picker.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(picker->text(), shown);
    }

    // ---- Escape ----

    void Escape_In_The_Editor_Is_Its_Cancel_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("escape");
        // A time picker, a text box, a check box and a button: kinds of widget that handle keys in
        // different ways. Both ways of leaving run from each of them.
        for (const char* focused : {"DateTimePicker_RunTime", "Edit_Description", "CheckBox_V1", "Button_Ok"}) {
            QTest::addRow("%s, Cancel", focused) << focused << false;
            QTest::addRow("%s, Escape", focused) << focused << true;
        }
    }

    void Escape_In_The_Editor_Is_Its_Cancel()
    {
        QFETCH(QString, focused);
        QFETCH(bool, escape);
        const auto fixture = Editor_Open(false);
        TForm_Alarm& w = *fixture->Window;
        // A whole alarm that OK would store.
        Editor_Of(w).ComboBox_AlarmType->setCurrentIndex(0);
        // The alarm is filled in completely, so that an empty tbl_time later means it was
        // cancelled and not that it was refused as incomplete.
        Editor_Of(w).DateTimePicker_RunTime->setTime(QTime(7, 0));
        Editor_Of(w).Edit_FileName->setText(QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3"));
        Editor_Of(w).Edit_Description->setText(QStringLiteral("bell"));
        w.Alarm_Editor->Set_Sound_Duration(1500);
        Editor_Of(w).CheckBox_V1->setChecked(true);
        Editor_Of(w).CheckBox_O1->setChecked(true);
        fixture->Find<QWidget>(qPrintable(focused))->setFocus();
        int cancels = 0;
        // Counting the signal shows the path taken, which a closed editor alone would not.
        connect(w.Alarm_Editor, &TAlarm_Editor::Cancel_Clicked, this, [&cancels] { ++cancels; });
        if (escape)
            Press_Escape(w.Alarm_Editor);
        else
            fixture->Click("Button_Cancel");
        // Exactly one: 0 would mean that the editor closed some other way, 2 that one key press
        // was handled twice.
        QCOMPARE(cancels, 1);
        QVERIFY(!w.Alarm_Editor->isVisible());
        // The view panel has to come back in place of the editor.
        QVERIFY(Named<QWidget>(w, "Panel_View")->isVisible());
        QCOMPARE(fixture->Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("0"));
        QVERIFY(fixture->Prompts.Asked.isEmpty());
        // Closed, the editor takes Escape no more.
        Press_Escape(&w);
        // An unchanged count shows that the hidden editor no longer reacts.
        QCOMPARE(cancels, 1);
    }

    void Escape_In_A_Dialog_Is_Its_Cancel_data()
    {
        QTest::addColumn<TOpen>("open");
        QTest::addColumn<TChange>("change");
        QTest::addColumn<TUnchanged>("unchanged");
        QTest::addColumn<bool>("escape");

        const TOpen location = [](TWindow_Fixture& f) -> QDialog* {
            f.Click("Button_Location");
            return f.Window->findChild<TForm_Location*>();
        };
        // One changed field is enough: had the dialog stored on closing, Get_Place() would return
        // a value afterwards.
        const TChange new_place = [](QDialog* d) { static_cast<TForm_Location*>(d)->Edit_Latitude->setValue(24.5); };
        const TUnchanged no_place = [](TWindow_Fixture& f, QDialog*) { return !f.Window->db->Get_Place().has_value(); };

        const TOpen settings = [](TWindow_Fixture& f) -> QDialog* {
            f.Click("Button2");
            return f.Window->Form_Config;
        };
        const TChange new_delay = [](QDialog* d) {
            QComboBox* box = static_cast<TForm_Config*>(d)->ComboBox_SoundDuration;
            // Moves four entries on and wraps at the end: with 6 entries, index 3 becomes 7 % 6 =
            // 1. The choice changes as long as the number of entries does not divide 4.
            box->setCurrentIndex((box->currentIndex() + 4) % box->count());
        };
        // Compares the database with the program's Sound_Delay. The test itself compares
        // Sound_Delay with its value before the change, so together they cover both places.
        const TUnchanged same_delay = [](TWindow_Fixture& f, QDialog*) {
            return f.Window->db->Get_Sound_Delay() == Sound_Delay;
        };

        const TOpen date_and_time = [](TWindow_Fixture& f) -> QDialog* {
            // open() returns at once, where exec() would hold up the test until the dialog closed.
            f.Window->Form_DateConfig->open();
            TClock_Status status;
            status.Year = 2024;
            status.Month = 1;
            status.Day = 6;
            // A clock status made by hand, for 6 January 2024, takes the place of an answer from a
            // device.
            f.Window->Form_DateConfig->Show_Status(status, 0);
            return f.Window->Form_DateConfig;
        };
        const TChange new_calendar = [](QDialog* d) {
            static_cast<TForm_DateConfig*>(d)->ComboBox_Time->setCurrentIndex(1);
        };
        // Reads the dialog after it has closed, so the object must still exist then. Sending must
        // be off, the timer stopped and the label at its dashes.
        const TUnchanged nothing_sent = [](TWindow_Fixture&, QDialog* d) {
            const auto* dialog = static_cast<TForm_DateConfig*>(d);
            return !dialog->Can_Send && !dialog->Timer1->isActive() && dialog->Label_Melady->text() == QLatin1String("---");
        };

        const TOpen day_view = [](TWindow_Fixture& f) -> QDialog* {
            f.Click("Button_DayView");
            return f.Window->findChild<TForm_DayView*>();
        };
        const TOpen table_order = [](TWindow_Fixture& f) -> QDialog* {
            f.Window->Form_Profile->open();
            return f.Window->Form_Profile;
        };
        const TOpen columns = [](TWindow_Fixture& f) -> QDialog* {
            f.Window->Form_CheckList->open();
            return f.Window->Form_CheckList;
        };
        // For dialogs where closing and the result are the whole test, with no change to make and
        // nothing further to compare.
        const TChange nothing = [](QDialog*) {};
        const TUnchanged anything = [](TWindow_Fixture&, QDialog*) { return true; };

        const QList<std::tuple<const char*, TOpen, TChange, TUnchanged>> dialogs{
            {"Location", location, new_place, no_place},
            {"settings", settings, new_delay, same_delay},
            {"date and time", date_and_time, new_calendar, nothing_sent},
            {"day view", day_view, nothing, anything},
            {"table order", table_order, nothing, anything},
            {"columns", columns, nothing, anything},
        };
        // Each dialog gives two rows that differ in the way out alone, so Escape is held to the
        // same checks as Cancel.
        for (const auto& [name, open, change, unchanged] : dialogs) {
            QTest::addRow("%s, Cancel", name) << open << change << unchanged << false;
            QTest::addRow("%s, Escape", name) << open << change << unchanged << true;
        }
    }

    void Escape_In_A_Dialog_Is_Its_Cancel()
    {
        QFETCH(TOpen, open);
        QFETCH(TChange, change);
        QFETCH(TUnchanged, unchanged);
        QFETCH(bool, escape);
        const auto fixture = Active_Window(false);
        QDialog* dialog = open(*fixture);
        QVERIFY(dialog);
        // Without this Escape would go to the main window, and the dialog would stay open.
        QVERIFY(Make_Active(dialog));
        // Taken before the change, since a dialog that applied its choice at once would already
        // have altered the value.
        const int delay = Sound_Delay;
        change(dialog);
        if (escape) {
            Press_Escape(dialog);
        } else if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Button_Cancel"))) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            // No Cancel button: the close box is its Cancel.
            dialog->close();
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(Sound_Delay, delay);
        QVERIFY(unchanged(*fixture, dialog));
    }
};

QTEST_MAIN(TTest_Input_Rules)
#include "test_input_rules.moc"
