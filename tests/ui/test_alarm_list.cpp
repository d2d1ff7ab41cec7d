// The main window's alarm list as the operator uses it: the filter boxes, the count, the
// current row marked in both languages, today's highlight, the column chooser and the
// stored visibility, the pop-up menu's panel flags, the two delete buttons, and a
// database that fails under a filter box.

#include "window_fixture.h"

#include "support/plain_sql.h"
#include "store/sqlite_statement.h"

#include "ui/alarm_list_model.h"
#include "ui/form_check_list.h"
#include "ui/panels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

namespace {

// The macro must expand to a plain string literal, because the compiler joins it to the file name
// here.
const QString Tone = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
// Compared exactly, both with the model's background role and with a pixel of the drawn grid, so
// it has to equal the colour the model hands out.
const QColor Today_Colour(0xF3, 0xF7, 0xFC);
// Listed, Current_Name and Click_Row all go by this model index. If the columns are reordered,
// change it here or every name comparison reads the wrong cell.
constexpr int Name_Column = 6;

// A sound alarm on every weekday and output 1, named and described `name`.
TAlarm Bell(int table, const QTime& start, const QString& name)
{
    TAlarm alarm;
    alarm.Profile_Id = table;
    alarm.Start = TAlarm_Time::Fixed(start);
    alarm.Task_Name = name;
    alarm.Description = name;
    alarm.Sound_Path = Tone;
    alarm.File_Duration = 1500;
    alarm.Days.fill(true);
    // Outputs count from zero, so index 0 is output 1.
    alarm.Outputs[0] = true;
    return alarm;
}

// Builds on Bell, so a lesson has the same weekdays, output and sound and differs only in the
// lesson fields. It ends 45 minutes after its start: 09:00 gives 09:45. QTime wraps at midnight,
// so a start from 23:15 on would end before it begins.
TAlarm Lesson(int table, const QTime& start, const QString& name, bool priority)
{
    TAlarm alarm = Bell(table, start, name);
    alarm.Is_Alarm_Lesson = true;
    alarm.Lesson_End = TAlarm_Time::Fixed(start.addSecs(45 * 60));
    alarm.Has_Priority = priority;
    return alarm;
}

// Failure is thrown because QVERIFY returns without a value and cannot be used in a function that
// returns the id. Callers refresh the window themselves before they read the list.
int Store(TWindow_Fixture& fixture, const TAlarm& alarm)
{
    const TSave_Result result = fixture.Window->db->Insert_Into_DB_Lessons(alarm);
    if (!result.Stored())
        throw std::runtime_error("alarm not stored");
    return result.Id;
}

// The alarm names the grid shows, top to bottom.
QString Listed(const TForm_Alarm& window)
{
    // Reads the model and not the painted grid, so scrolling and hidden columns make no
    // difference. An empty list gives an empty string. Alarm names in these tests must not contain
    // the bar that separates them.
    QStringList names;
    const QAbstractItemModel* model = List_Of(window).DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, Name_Column).data().toString();
    return names.join(QLatin1Char('|'));
}

// With no current row the index is invalid, its sibling is invalid too, and the result is an empty
// string rather than a crash.
QString Current_Name(const TForm_Alarm& window)
{
    return List_Of(window).DBGrid1->currentIndex().siblingAtColumn(Name_Column).data().toString();
}

// Clicks a filter box on its tick mark: a box wider than its caption ignores a click on
// the empty part.
void Click_Box(TWindow_Fixture& fixture, const QString& name)
{
    QCheckBox* box = fixture.Find<QCheckBox>(name.toLatin1().constData());
    // A failed check returns from this helper only. The test is marked as failed, but the calling
    // function carries on with its next line.
    QVERIFY2(box, qPrintable(name));
    QStyleOptionButton option;
    // Copies the box's size, state and layout direction into the option. The style needs them to
    // place the mark, which sits on the right in a right-to-left window.
    option.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

// The rectangle from visualRect is in viewport coordinates, so the click goes to the viewport and
// not to the table itself. Like an operator's click, it also makes the row current.
void Click_Row(TForm_Alarm& window, int row)
{
    const QRect cell = List_Of(window).DBGrid1->visualRect(List_Of(window).DBGrid1->model()->index(row, Name_Column));
    QTest::mouseClick(List_Of(window).DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
}

// Right-clicks the grid: the menu opens where the pointer is.
void Open_Menu(TForm_Alarm& window)
{
    // The point is the same whichever row is current. Tests that click row 1 and then open the
    // menu here therefore expect the current row, not the one under the pointer, to decide which
    // entries show.
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, List_Of(window).DBGrid1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(List_Of(window).DBGrid1->viewport(), &event);
}

QColor Pixel_In_Cell(TForm_Alarm& window, int row, int column)
{
    const QModelIndex index = List_Of(window).DBGrid1->model()->index(row, column);
    // Scrolling comes first: both the picture and the cell's rectangle depend on the scroll
    // position and must be taken from the same one.
    List_Of(window).DBGrid1->scrollTo(index);
    const QImage picture = List_Of(window).DBGrid1->viewport()->grab().toImage();
    const QRect cell = List_Of(window).DBGrid1->visualRect(index);
    // Near a corner of the cell, clear of its centred text and of the grid lines.
    return picture.pixelColor(cell.left() + 2, cell.top() + 2);
}

// Returns the stored column states as "column|state", for example "5|1" for column 5 shown.
// Ordering by id also reveals how a state was saved: a row deleted and added again under a higher
// id would move to the end.
QStringList Column_Rows(TWindow_Fixture& fixture)
{
    QStringList rows;
    TSqlite_Statement query(fixture.Data_Module,
                            QStringLiteral("select config_name, config_value from config where parent_id = 4 order by id"));
    while (query.Step())
        rows << query.Value(0).toString() + QLatin1Char('|') + query.Value(1).toString();
    return rows;
}

// A change made by another program on the same database file.
void Run_Elsewhere(const QString& database, const QString& statement)
{
    // A connection of its own, local to this function, so it is gone before the window under test
    // touches the database again.
    TPlain_Sql other(database);
    QVERIFY(other.Is_Open());
    QVERIFY2(other.Exec(statement), qPrintable(other.Error()));
}

QString Database_Of(const TWindow_Fixture& fixture)
{
    // Root is expected to end with a separator, since the relative path is appended directly.
    return fixture.Root + QStringLiteral("Default/data/Bell_Periods.mdb");
}

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data. Every test builds its own fixture, so none relies on alarms or settings left by another.
class TTest_Alarm_List : public QObject
{
    Q_OBJECT

private slots:
    void filter_boxes_data()
    {
        // Object names of the boxes, clicked in this order. Each click toggles, so a name listed
        // twice ends as it began.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("listed");

        QTest::newRow("at start every alarm, with no weekday or no output too")
            << QStringList{} << "no days|no outputs|lesson|flagged";
        QTest::newRow("unticking All Days empties the list") << QStringList{"CheckBox_All"} << "";
        // The first click clears all days, the next seven tick them one by one, and the second
        // click on CheckBox7 unticks it. Alarms that ring on every weekday still match the other
        // six. The alarm with no outputs goes too, although no output box was touched.
        QTest::newRow("one unticked day hides the alarms with no weekday or no output")
            << QStringList{"CheckBox_All", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                           "CheckBox6", "CheckBox7", "CheckBox7"}
            << "lesson|flagged";
        QTest::newRow("every day ticked again by hand lists every alarm again")
            << QStringList{"CheckBox_All", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                           "CheckBox6", "CheckBox7"}
            << "no days|no outputs|lesson|flagged";
        // Clearing all outputs and ticking two leaves a partial choice. The alarm "no days" has
        // output 1 and is still expected to be missing, so a partial choice of outputs also drops
        // alarms without a weekday.
        QTest::newRow("outputs 1 and 2 by hand keep the hidden outputs unticked")
            << QStringList{"CheckBox_AllOutput", "CheckBox_1", "CheckBox_2"} << "lesson|flagged";
        QTest::newRow("Has Priority alone lists lesson alarms only")
            << QStringList{"CheckBox_Has_Priority_Filter"} << "lesson";
        QTest::newRow("Lessons Only") << QStringList{"CheckBox_Is_AlarmLesson_Filter"} << "lesson";
    }

    void filter_boxes()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, listed);
        // The argument selects Arabic. False gives the English window, which the caption "Files
        // Count" below depends on.
        TWindow_Fixture fixture(false);
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        TAlarm no_days = Bell(table, QTime(7, 0), QStringLiteral("no days"));
        // Clears the weekdays only; output 1 from Bell stays set, so this alarm lacks one thing
        // and the next one lacks the other.
        no_days.Days = {};
        Store(fixture, no_days);
        TAlarm no_outputs = Bell(table, QTime(8, 0), QStringLiteral("no outputs"));
        no_outputs.Outputs = {};
        Store(fixture, no_outputs);
        Store(fixture, Lesson(table, QTime(9, 0), QStringLiteral("lesson"), true));
        // A priority left on an alarm that is not a lesson means nothing to the panel.
        TAlarm flagged = Bell(table, QTime(10, 0), QStringLiteral("flagged"));
        flagged.Has_Priority = true;
        Store(fixture, flagged);
        fixture.Refresh();

        for (const QString& name : clicks)
            Click_Box(fixture, name);

        QCOMPARE(Listed(*fixture.Window), listed);
        // Counts the bars and adds one: "lesson|flagged" has one bar and gives 2. An empty list
        // has no bar either and would wrongly give 1, hence the separate case.
        const int count = listed.isEmpty() ? 0 : int(listed.count(QLatin1Char('|'))) + 1;
        QCOMPARE(Named<QLabel>(*fixture.Window, "Label_SearchResult")->text(),
                 QStringLiteral("Files Count : %1").arg(count));
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void current_row_stays_marked_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("Arabic") << true;
        QTest::newRow("English") << false;
    }

    // The operator presses buttons and menus that take the focus from the grid; the row
    // they act on must still be seen as selected, also when it is the only one.
    void current_row_stays_marked()
    {
        QFETCH(bool, arabic);
        // Many desktop themes mark the selection of an inactive window in pale grey.
        const QPalette theme = QApplication::palette();
        // Only the inactive group is changed, so a grid that paints its selection from that group
        // shows pale grey and fails the comparison with the active highlight.
        QPalette pale_when_inactive = theme;
        pale_when_inactive.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xE8, 0xE8, 0xE8));
        pale_when_inactive.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        QApplication::setPalette(pale_when_inactive);
        // The palette belongs to the whole application. The guard restores it even when a failed
        // check leaves the function early, so later tests start from the real theme.
        const auto restore = qScopeGuard([&theme] { QApplication::setPalette(theme); });
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        Store(fixture, Bell(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0), QStringLiteral("only")));
        fixture.Refresh();
        List_Of(window).Button_Add->setFocus();
        QVERIFY(!List_Of(window).DBGrid1->hasFocus());
        // Another window in front: a dialog, or another program.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // A precondition of the test: in an active window the selection would have the right
        // colour anyway and the pixels would prove nothing.
        QVERIFY(!window.isActiveWindow());

        QCOMPARE(List_Of(window).DBGrid1->currentIndex().row(), 0);
        const QColor highlight = theme.color(QPalette::Active, QPalette::Highlight);
        // Column 2 carries today's background colour, so it also shows that the selection wins
        // over a colour set by the model.
        for (const int column : {2, 6, 10})
            QCOMPARE(Pixel_In_Cell(window, 0, column), highlight);
    }

    // The week starts on Saturday in column 10, and each later day is one column further: Sunday
    // is 11 and Friday, six days on, is 16.
    void today_is_highlighted_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("today_column");
        QTest::newRow("Saturday: d1") << Saturday_Morning() << 10;
        QTest::newRow("Sunday: d2") << Saturday_Morning().addDays(1) << 11;
        QTest::newRow("Friday: d7") << Saturday_Morning().addDays(6) << 16;
    }

    void today_is_highlighted()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, today_column);
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        Store(fixture, Bell(table, QTime(7, 0), QStringLiteral("first")));
        Store(fixture, Bell(table, QTime(8, 0), QStringLiteral("second")));
        fixture.Refresh();
        // Yesterday's column must lose its colour at the next tick.
        fixture.Time.Time = now.addDays(-1);
        window.Update_Time_Display();
        fixture.Time.Time = now;
        window.Update_Time_Display();

        for (int column = 0; column < List_Of(window).Grid_Model->columnCount(); ++column) {
            // Column 2 is coloured on every day; among the others only today's column is.
            const bool today = column == 2 || column == today_column;
            const QColor expected = today ? Today_Colour : QColor(Qt::white);
            // The model must answer white for plain cells. A missing background would arrive as an
            // invalid colour, which does not equal white.
            QCOMPARE(List_Of(window).Grid_Model->index(1, column).data(Qt::BackgroundRole).value<QColor>(), expected);
        }
        // Seen on the screen in a row that is not selected.
        QCOMPARE(Pixel_In_Cell(window, 1, today_column), Today_Colour);
        // Compares with a weekday that is not today: column 11 when today is column 10, otherwise
        // column 10.
        QCOMPARE(Pixel_In_Cell(window, 1, today_column == 10 ? 11 : 10), QColor(Qt::white));
    }

    void chooser_stores_each_column_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("title_2");
        QTest::newRow("Arabic") << true << QStringLiteral(u"نوع التنبيه");
        QTest::newRow("English") << false << QStringLiteral("Alarm Type");
    }

    void chooser_stores_each_column()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, title_2);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        fixture.Click("SpeedButton2");
        TForm_CheckList& chooser = *window.Form_CheckList;
        QVERIFY(chooser.isVisible());
        // The chooser is modal, yet the click has already returned, so the test can go on working
        // it while it is open.
        QVERIFY(chooser.windowModality() != Qt::NonModal);
        QListWidget* ch = fixture.Find<QListWidget>("ch", &chooser);
        QVERIFY(ch);
        // Columns 0 .. 18, never the outputs 3 .. 8 behind them.
        QCOMPARE(ch->count(), 19);
        QCOMPARE(ch->item(2)->text(), title_2);
        // The last entry is output 2: the seven weekdays end at column 16 and output 1 is column
        // 17.
        QCOMPARE(ch->item(18)->text(), arabic ? QStringLiteral(u"م2") : QStringLiteral("O2"));

        QStringList expected;
        for (int i = 0; i < ch->count(); ++i) {
            QCOMPARE(ch->item(i)->checkState(), Qt::Checked);
            ch->setCurrentRow(i);
            // Space toggles the current entry. The column must hide at once and its state must be
            // stored, with no confirming step in between.
            QTest::keyClick(ch, Qt::Key_Space);
            QVERIFY(List_Of(window).DBGrid1->isColumnHidden(i));
            expected << QStringLiteral("%1|0").arg(i);
        }
        QCOMPARE(Column_Rows(fixture), expected);

        // Ticked again: the column's row changes, no second row is added.
        ch->setCurrentRow(5);
        QTest::keyClick(ch, Qt::Key_Space);
        QVERIFY(!List_Of(window).DBGrid1->isColumnHidden(5));
        // A hidden column reports a width of 0, so this shows that the column came back at a
        // usable size.
        QCOMPARE(List_Of(window).DBGrid1->columnWidth(5), 150);
        // The entry keeps its sixth place in the list, which holds only if the existing row is
        // updated.
        expected[5] = QStringLiteral("5|1");
        QCOMPARE(Column_Rows(fixture), expected);

        // Opened again, it shows the grid as it is now.
        chooser.close();
        fixture.Click("SpeedButton2");
        // The same list widget is read again, so closing the chooser must hide it and not destroy
        // it.
        QCOMPARE(ch->item(5)->checkState(), Qt::Checked);
        QCOMPARE(ch->item(6)->checkState(), Qt::Unchecked);
        chooser.close();
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void stored_visibility_is_applied_at_start()
    {
        TWindow_Fixture first(false, false);
        // Borrowed from the first window and invalid once that window is reset below.
        TRemarks& store = *first.Window->db;
        store.Save_GridColumn_State(3, false);
        // Rows the chooser never writes, left by another installation: a hidden output
        // column shown, and an index no column has, which must not get in the way.
        store.Save_GridColumn_State(20, true);
        store.Save_GridColumn_State(99, true);
        // The first window goes before the second is built on the same data module, so what the
        // second one knows of the columns comes from the database.
        first.Window.reset();

        // Uses parts owned by the fixture. The fixture is declared earlier and so is destroyed
        // later, which keeps them alive for as long as this window needs them.
        TForm_Alarm window(first.Data_Module, first.Prompts, first.Desktop, first.Time);
        window.Clock_Link.Dialer = &first.Dialer;
        // The window is never shown here, so the stored states must be in force by the time this
        // call returns.
        window.Form_Create();

        // Four cases: column 3 hidden by its row, 20 shown by its row, and 19 and 4 without a row,
        // which keep their defaults of hidden and shown.
        QVERIFY(List_Of(window).DBGrid1->isColumnHidden(3));
        QVERIFY(!List_Of(window).DBGrid1->isColumnHidden(20));
        QVERIFY(List_Of(window).DBGrid1->isColumnHidden(19));
        QVERIFY(!List_Of(window).DBGrid1->isColumnHidden(4));
        QCOMPARE(List_Of(window).DBGrid1->columnWidth(20), 35);
    }

    void flag_entries_only_on_lesson_rows()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term"));

        // First the empty list: the menu still opens, but with no current alarm there is no flag
        // to offer.
        fixture.Refresh();
        Open_Menu(window);
        QVERIFY(List_Of(window).PopupMenu_Main->isVisible());
        QVERIFY(!List_Of(window).N_Priority->isVisible());
        QVERIFY(!List_Of(window).N_DisplayOff->isVisible());
        List_Of(window).PopupMenu_Main->close();

        Store(fixture, Bell(table, QTime(7, 0), QStringLiteral("bell")));
        Store(fixture, Lesson(table, QTime(8, 0), QStringLiteral("lesson"), false));
        fixture.Refresh();
        // The list is ordered by start time, so row 0 is the bell and row 1 the lesson.
        for (const int row : {0, 1}) {
            Click_Row(window, row);
            Open_Menu(window);
            QCOMPARE(List_Of(window).N_Priority->isVisible(), row == 1);
            QCOMPARE(List_Of(window).N_DisplayOff->isVisible(), row == 1);
            List_Of(window).PopupMenu_Main->close();
        }
    }

    void flag_toggle_keeps_the_alarm_selected_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("column");
        QTest::newRow("Has Priority") << "N_Priority" << "has_priority";
        QTest::newRow("Display Off") << "N_DisplayOff" << "is_display_off";
    }

    void flag_toggle_keeps_the_alarm_selected()
    {
        QFETCH(QString, entry);
        QFETCH(QString, column);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        Store(fixture, Lesson(table, QTime(7, 0), QStringLiteral("first"), false));
        // The middle one of three is toggled, so a selection that jumps to the first or the last
        // row is noticed.
        const int id = Store(fixture, Lesson(table, QTime(8, 0), QStringLiteral("second"), false));
        Store(fixture, Lesson(table, QTime(9, 0), QStringLiteral("third"), false));
        fixture.Refresh();
        QAction* action = window.findChild<QAction*>(entry);
        QVERIFY(action);
        const QString stored = QStringLiteral("select %1 from tbl_time where id = %2").arg(column).arg(id);

        Click_Row(window, 1);
        Open_Menu(window);
        // Clicks the entry where the menu draws it, so the whole path from the mouse to the
        // database is covered.
        QTest::mouseClick(List_Of(window).PopupMenu_Main, Qt::LeftButton, {},
                          List_Of(window).PopupMenu_Main->actionGeometry(action).center());
        // Flags are stored as -1 for on and 0 for off.
        QCOMPARE(fixture.Value(stored), QStringLiteral("-1"));
        QCOMPARE(Current_Name(window), QStringLiteral("second"));
        // The grid and the query behind it each have a current record. Both must stay on the same
        // alarm, or the next command would act on another one than the operator sees.
        QCOMPARE(fixture.Data_Module.Query_Time.Field(QStringLiteral("id")).toInt(), id);

        // Under the flag's own filter the switched-off alarm leaves the list: the first row then.
        Click_Box(fixture, entry == QLatin1String("N_Priority") ? QStringLiteral("CheckBox_Has_Priority_Filter")
                                                                 : QStringLiteral("CheckBox_DisplayOff_Filter"));
        QCOMPARE(Listed(window), QStringLiteral("second"));
        TAlarm early = Lesson(table, QTime(6, 0), QStringLiteral("early"), true);
        // With both flags set this alarm passes either filter, so one set-up serves both data
        // rows. Its start at 06:00 puts it above "second", which moves to row 1.
        early.Is_Display_Off = true;
        Store(fixture, early);
        // Runs the box's handler without changing any box: the list is read again, includes the
        // new alarm, and the flag's filter stays on.
        window.CheckBox1Click();
        Click_Row(window, 1);
        QCOMPARE(Current_Name(window), QStringLiteral("second"));
        // Switches the flag off again. "second" no longer passes the filter, and the selection
        // must fall on the alarm that is left.
        action->trigger();
        QCOMPARE(fixture.Value(stored), QStringLiteral("0"));
        QCOMPARE(Listed(window), QStringLiteral("early"));
        QCOMPARE(Current_Name(window), QStringLiteral("early"));
        QVERIFY(fixture.Prompts.Asked.isEmpty());
    }

    void delete_buttons_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("Delete Alarm") << false << true << "bell 2|lesson";
        QTest::newRow("Delete Alarm, cancelled") << false << false << "bell 1|bell 2|lesson";
        QTest::newRow("Delete Viewed Alarms deletes what the filter shows") << true << true << "lesson";
        QTest::newRow("Delete Viewed Alarms, cancelled") << true << false << "bell 1|bell 2|lesson";
    }

    void delete_buttons()
    {
        QFETCH(bool, all);
        QFETCH(bool, confirmed);
        QFETCH(QString, remaining);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        // Maps names to ids because the sound files checked at the end are named after the alarm's
        // id.
        QMap<QString, int> ids;
        ids[QStringLiteral("bell 1")] = Store(fixture, Bell(table, QTime(7, 0), QStringLiteral("bell 1")));
        ids[QStringLiteral("bell 2")] = Store(fixture, Bell(table, QTime(8, 0), QStringLiteral("bell 2")));
        ids[QStringLiteral("lesson")] = Store(fixture, Lesson(table, QTime(9, 0), QStringLiteral("lesson"), false));
        // The lesson switches output 2 only: with output 1 alone ticked, the bells are viewed.
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("update tbl_time set output1 = 0, output2 = -1 where id = %1").arg(ids[QStringLiteral("lesson")]));
        // The update went straight to the table, so the window has to read it again.
        fixture.Refresh();
        if (all) {
            // The first click clears all outputs and the second ticks output 1 alone.
            Click_Box(fixture, QStringLiteral("CheckBox_AllOutput"));
            Click_Box(fixture, QStringLiteral("CheckBox_1"));
            QCOMPARE(Listed(window), QStringLiteral("bell 1|bell 2"));
        }
        // Delete Viewed Alarms asks twice; a Cancel ends it at the first question.
        const int questions = all && confirmed ? 2 : 1;
        // The answers are queued before the click, because the questions are asked while the click
        // is being handled.
        for (int i = 0; i < questions; ++i)
            fixture.Prompts.Answer_Ok_Cancel(confirmed);

        // No row is clicked beforehand. Button_Delete acts on the current row, which after the
        // refresh is the first one, "bell 1".
        fixture.Click(all ? "Button_DeleteAll" : "Button_Delete");

        // This check rules out more questions than were scripted and the next one rules out fewer;
        // together they fix the exact number.
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QVERIFY(fixture.Prompts.All_Answers_Used());
        // A stray Enter deletes nothing.
        for (const TScripted_Prompts::TAsked& asked : fixture.Prompts.Asked)
            QVERIFY(asked.Default == TDefault_Button::Negative);
        // The inner query sorts by time before the names are joined, so the result can be compared
        // as one string. It reads the table itself and is not affected by the filter.
        QCOMPARE(fixture.Value(QStringLiteral(
                     "select group_concat(task_name, '|') from (select task_name from tbl_time order by run_time)")),
                 remaining);
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            const QString file = fixture.Root + QStringLiteral("Default/Songs/%1.mp3").arg(it.value());
            // Works both ways: a deleted alarm must take its sound file with it, and a kept alarm
            // must still have its own.
            QCOMPARE(QFileInfo::exists(file), remaining.split(QLatin1Char('|')).contains(it.key()));
        }
        // With the output filter on, the list is empty after deleting, since the lesson stays
        // hidden, and holds the two bells after a cancel. Without the filter it equals what
        // remains: "bell 2|lesson" gives 2.
        const int listed = all && confirmed ? 0 : (all ? 2 : int(remaining.count(QLatin1Char('|'))) + 1);
        QCOMPARE(List_Of(window).Grid_Model->rowCount(), listed);
        QCOMPARE(Named<QLabel>(window, "Label_SearchResult")->text(), QStringLiteral("Files Count : %1").arg(listed));
    }

    void delete_all_hint_in_both_languages()
    {
        TWindow_Fixture english(false);
        // The hint is expected in Arabic even in the English window; only the caption is
        // translated.
        QCOMPARE(List_Of(*english.Window).Button_DeleteAll->toolTip(), QStringLiteral(u"حذف جميع الملفات دفعة واحدة"));
        QCOMPARE(List_Of(*english.Window).Button_DeleteAll->text(), QStringLiteral("Delete Viewed Alarms"));
    }

    void database_error_under_a_filter_box_is_reported()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        Store(fixture, Bell(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0), QStringLiteral("bell")));
        fixture.Refresh();
        // The list was already read once, so the failure first shows when the box makes the window
        // query again.
        Run_Elsewhere(Database_Of(fixture), QStringLiteral("drop table tbl_time"));

        Click_Box(fixture, QStringLiteral("CheckBox_Is_AlarmLesson_Filter"));

        // Exactly one message for one click. The check also protects the access to the first
        // element below.
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QCOMPARE(fixture.Prompts.Asked[0].Icon, TMessage_Kind::Error);
        QVERIFY(!fixture.Prompts.Asked[0].Text.isEmpty());
        // The window goes on: the next box reports again instead of ending the program.
        Click_Box(fixture, QStringLiteral("CheckBox_AllOutput"));
        QCOMPARE(fixture.Prompts.Messages().size(), 2);
        // The box keeps the operator's tick although the query behind it failed.
        QVERIFY(Filters_Of(window).CheckBox_Is_AlarmLesson_Filter->isChecked());
    }

    void database_error_at_first_showing_is_reported()
    {
        // The second argument keeps the fixture from showing the window, so the table can be
        // dropped before the first showing.
        TWindow_Fixture fixture(false, false);
        Run_Elsewhere(Database_Of(fixture), QStringLiteral("drop table tbl_time"));

        fixture.Window->show();

        // The number of messages is left open; what matters is that there is at least one and that
        // each is an error.
        QVERIFY(!fixture.Prompts.Messages().isEmpty());
        for (const TScripted_Prompts::TAsked& asked : fixture.Prompts.Asked)
            QCOMPARE(asked.Icon, TMessage_Kind::Error);
        QVERIFY(Named<QWidget>(*fixture.Window, "Panel_Main")->isVisible());
        // Every box was still set as at start.
        QVERIFY(Filters_Of(*fixture.Window).CheckBox_All->isChecked());
        QVERIFY(Filters_Of(*fixture.Window).CheckBox_8->isChecked());
    }
};

// Supplies main with a QApplication, which widgets need. The moc include below is required because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TTest_Alarm_List)
#include "test_alarm_list.moc"
