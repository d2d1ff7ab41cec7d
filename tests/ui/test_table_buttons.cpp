// The alarm-table panel of the main window: the table box with the active table, and
// the buttons that create, rename, delete and order tables, pressed as the operator does.

#include "window_fixture.h"

#include "ui/form_profile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Keeps the order of the box, so comparing the result checks the sorting as well as the names.
QStringList Box_Entries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Compared letter for letter with the program's message, so a change of wording there must be made
// here too.
const QString Name_Used = QStringLiteral("This name was already existed, please try another one");

}  // namespace

// The tests share one pattern: fill a fresh fixture, Refresh so the window sees the rows, queue
// the answers, click, then compare window and database. Answers have to be queued before the
// click, because the prompts are answered while the click is still being handled.
class TTest_Table_Buttons : public QObject
{
    Q_OBJECT

    static QStringList Stored_Names(TWindow_Fixture& fixture)
    {
        // Asks the database layer instead of the box, so a name that was only shown and never
        // stored is noticed.
        QStringList names;
        const QVector<TList_Entry> entries = fixture.Window->db->Fill_Profile_List(false).Entries;
        for (const TList_Entry& entry : entries)
            names << entry.Text;
        return names;
    }

private slots:
    void new_table_is_numbered_after_the_last_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QList<int>>("existing_sort_ids");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("sort_id");
        QTest::newRow("English, first table of an empty folder")
            << false << QList<int>{} << QStringLiteral("Please, Enter the name of the alarm table") << 1;
        // The gap tells highest plus one from count plus one: 1, 2 and 5 must give 6, not 4.
        QTest::newRow("Arabic, after tables numbered 1, 2 and 5")
            << true << QList<int>{1, 2, 5} << QStringLiteral(u"من فضلك أدخل اسم جدول التنبيهات") << 6;
    }

    void new_table_is_numbered_after_the_last()
    {
        QFETCH(bool, arabic);
        QFETCH(QList<int>, existing_sort_ids);
        QFETCH(QString, prompt);
        QFETCH(int, sort_id);
        TWindow_Fixture fixture(arabic);
        for (int i = 0; i < existing_sort_ids.size(); ++i) {
            const int id = fixture.Add_Table(QStringLiteral("Table %1").arg(i + 1));
            // The numbers are written straight into the table to get gaps, which adding tables one
            // after another need not produce.
            fixture.Data_Module.Exec_Temp_Query(
                QStringLiteral("update profiles set sort_id = %1 where id = %2").arg(existing_sort_ids[i]).arg(id));
        }
        // The rows were changed behind the window's back, so it has to read them again before the
        // click.
        fixture.Refresh();

        fixture.Prompts.Answer_Input(QStringLiteral("Exams"));
        fixture.Click("Button_NewGroup");

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        // The box is titled with the prompt, its prompt line is empty and it starts empty.
        QCOMPARE(fixture.Prompts.Asked[0].Text, prompt);
        // Extra joins two parts with a bar: the prompt line before it and the starting text after
        // it. A lone bar means both are empty.
        QCOMPARE(fixture.Prompts.Asked[0].Extra, QStringLiteral("|"));
        const int id = fixture.Window->db->Find_Profile_Id(QStringLiteral("Exams"));
        QCOMPARE(fixture.Value(QStringLiteral("select sort_id from profiles where id = %1").arg(id)).toInt(), sort_id);
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), QStringLiteral("Exams"));
        QCOMPARE(fixture.Window->Group_ID, id);
        // Joins the ids of all active tables, so this also proves there is just one: had the
        // former table stayed active, the result would be a list such as "3,4" instead of "4".
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from profiles where is_active")),
                 QString::number(id));
    }

    void new_table_name_in_use_asks_again_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("then an empty answer") << false;
        QTest::newRow("then Cancel") << true;
    }

    void new_table_name_in_use_asks_again()
    {
        QFETCH(bool, cancel);
        TWindow_Fixture fixture(false);
        // Stored in small letters and typed below with a capital: names that differ only in case
        // count as the same name.
        const int exams = fixture.Add_Table(QStringLiteral("exams"));
        fixture.Refresh();

        fixture.Prompts.Answer_Input(QStringLiteral("Exams"));
        // Both rows give an empty text; the second argument decides whether the box is confirmed
        // or cancelled.
        fixture.Prompts.Answer_Input(QString(), !cancel);
        fixture.Click("Button_NewGroup");

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        // The second answer can only be used up if the box came back after the message.
        QVERIFY(fixture.Prompts.All_Answers_Used());
        QCOMPARE(fixture.Prompts.Messages(), QStringList{Name_Used});
        QCOMPARE(Stored_Names(fixture), QStringList{QStringLiteral("exams")});
        QCOMPARE(fixture.Window->Group_ID, exams);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        const QStringList unchanged = {QStringLiteral("Term 1"), QStringLiteral("Term 2")};
        // The check for a name in use must not count the table being renamed, or its letter case
        // could never be corrected.
        QTest::newRow("own name in another letter case")
            << QStringLiteral("term 1") << true << QStringList{QStringLiteral("term 1"), QStringLiteral("Term 2")}
            << QStringList{};
        // Only one answer is queued for each rename, so here the message ends the action, whereas
        // the button for a new table asks again.
        QTest::newRow("another table's name") << QStringLiteral("TERM 2") << true << unchanged << QStringList{Name_Used};
        // A real new name is typed here, so the row shows that Cancel discards it.
        QTest::newRow("Cancel") << QStringLiteral("Term 9") << false << unchanged << QStringList{};
        QTest::newRow("empty answer") << QString() << true << unchanged << QStringList{};
    }

    void rename()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        TWindow_Fixture fixture(false);
        const int term_1 = fixture.Add_Table(QStringLiteral("Term 1"));
        fixture.Add_Table(QStringLiteral("Term 2"));
        fixture.Refresh();
        // No table was chosen explicitly, so the window settles on the first one. The expected old
        // name in the box and names[0] both depend on this.
        QCOMPARE(fixture.Window->Group_ID, term_1);

        fixture.Prompts.Answer_Input(answer, accepted);
        fixture.Click("Button_EditGroup");

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QCOMPARE(fixture.Prompts.Asked[0].Text, QStringLiteral("Enter the new name of the alarm table"));
        // The box starts with the old name.
        QCOMPARE(fixture.Prompts.Asked[0].Extra, QStringLiteral("|Term 1"));
        QCOMPARE(fixture.Prompts.Messages(), messages);
        // Store and box are compared with the same list, so neither may change without the other.
        QCOMPARE(Stored_Names(fixture), names);
        QCOMPARE(Box_Entries(Side_Of(*fixture.Window).ComboBox_Groups), names);
        // The same table stays selected and current.
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), names[0]);
        QCOMPARE(fixture.Window->Group_ID, term_1);
    }

    void no_table_selected_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("message");
        // Rename and delete each have their own text, differing in the first letter, and the
        // comparison is exact.
        QTest::newRow("rename, English") << QByteArray("Button_EditGroup") << false << QStringLiteral("choose alarm table");
        QTest::newRow("delete, English") << QByteArray("Button_DeleteGroup") << false << QStringLiteral("Choose alarm table");
        QTest::newRow("delete, Arabic") << QByteArray("Button_DeleteGroup") << true << QStringLiteral(u"اختر جدول تنبيهات");
    }

    void no_table_selected()
    {
        QFETCH(QByteArray, button);
        QFETCH(bool, arabic);
        QFETCH(QString, message);
        TWindow_Fixture fixture(arabic);
        // A widget reports focus only while its window is active, so without this wait the
        // hasFocus check below could fail for no fault of the program.
        QVERIFY(QTest::qWaitForWindowActive(fixture.Window.get()));
        // -1 stands for no table selected; with an empty database the window starts that way.
        QCOMPARE(fixture.Window->Group_ID, -1);

        fixture.Click(button.constData());

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        // The message is the only prompt: neither the name box nor the delete question may open
        // without a table.
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        // The operator is shown the table box, where a table is made or chosen.
        QVERIFY(Side_Of(*fixture.Window).ComboBox_Groups->hasFocus());
        QCOMPARE(fixture.Window->Group_ID, -1);
    }

    void delete_selected_table_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        // The number of alarms expected in the list after the click. A has 2, B has 1 and C has
        // none, so the number alone tells which table is listed.
        QTest::addColumn<int>("listed");
        QTest::newRow("OK: the first remaining table is listed")
            << true << QStringList{QStringLiteral("A"), QStringLiteral("C")} << QStringLiteral("A") << 2;
        QTest::newRow("Cancel: nothing changes")
            << false << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << QStringLiteral("B")
            << 1;
    }

    void delete_selected_table()
    {
        QFETCH(bool, ok);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        QFETCH(int, listed);
        TWindow_Fixture fixture(false);
        const int a = fixture.Add_Table(QStringLiteral("A"));
        const int b = fixture.Add_Table(QStringLiteral("B"));
        fixture.Add_Table(QStringLiteral("C"));
        fixture.Add_Alarm(a, QTime(7, 0));
        fixture.Add_Alarm(a, QTime(8, 0));
        fixture.Add_Alarm(b, QTime(9, 0));
        // Makes B the current table before the window reads it. With B in the middle, the fallback
        // to the first table, A, is a visible change.
        fixture.Window->db->Save_Group_ID(b);
        fixture.Refresh();
        QCOMPARE(fixture.Window->Group_ID, b);

        fixture.Prompts.Answer_Ok_Cancel(ok);
        fixture.Click("Button_DeleteGroup");

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QCOMPARE(fixture.Prompts.Asked[0].Icon, TMessage_Kind::Warning);
        // The parts of the message are divided by a single carriage return, and the comparison is
        // exact, so that character matters as well.
        QCOMPARE(fixture.Prompts.Asked[0].Text,
                 QStringLiteral("Are you sure you want to delete the alarm table \"B\"?\r"
                                "All alarms inside it will be deleted and can not be restored"));
        QCOMPARE(Box_Entries(Side_Of(*fixture.Window).ComboBox_Groups), entries);
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), current);
        // Looked up by name after the click, so the same checks serve both rows: A's id after OK,
        // B's after Cancel.
        const int current_id = fixture.Window->db->Find_Profile_Id(current);
        QCOMPARE(fixture.Window->Group_ID, current_id);
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from profiles where is_active")),
                 QString::number(current_id));
        // The label and the rows of the grid are checked separately, since one could be refreshed
        // without the other.
        QCOMPARE(Named<QLabel>(*fixture.Window, "Label_SearchResult")->text(),
                 QStringLiteral("Files Count : %1").arg(listed));
        QCOMPARE(List_Of(*fixture.Window).DBGrid1->model()->rowCount(), listed);
        // Deleting a table must take its alarms along, or rows would remain that belong to no
        // table. After Cancel, B's single alarm is still there.
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time where profile_id = %1").arg(b)).toInt(),
                 ok ? 0 : 1);
    }

    void delete_last_table_leaves_nothing_selected()
    {
        TWindow_Fixture fixture(true);
        const int only = fixture.Add_Table(QStringLiteral(u"الفصل الأول"));
        fixture.Add_Alarm(only, QTime(7, 0));
        fixture.Refresh();
        // Makes sure the alarm was listed first, so that the 0 at the end is a real change.
        QCOMPARE(List_Of(*fixture.Window).DBGrid1->model()->rowCount(), 1);

        fixture.Prompts.Answer_Ok_Cancel(true);
        fixture.Click("Button_DeleteGroup");

        QVERIFY(fixture.Prompts.Asked[0].Text.startsWith(QStringLiteral(u"هل تريد فعلاً حذف جدول التنبيهات \"الفصل الأول\"؟\r")));
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->count(), 0);
        // With no table left to fall back to, the window returns to the state of an empty
        // database.
        QCOMPARE(fixture.Window->Group_ID, -1);
        QCOMPARE(Named<QLabel>(*fixture.Window, "Label_SearchResult")->text(), QStringLiteral(u"عدد الملفات : 0"));
        QCOMPARE(List_Of(*fixture.Window).DBGrid1->model()->rowCount(), 0);
    }

    void names_in_other_case_act_on_the_selected_table_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("rename") << QByteArray("Button_EditGroup")
                                << QStringList{QStringLiteral("Exams"), QStringLiteral("Finals")};
        QTest::newRow("delete") << QByteArray("Button_DeleteGroup") << QStringList{QStringLiteral("Exams")};
    }

    // A copied database may hold "Exams" and "exams": the selected entry's id, not its
    // name, says which table the button acts on.
    void names_in_other_case_act_on_the_selected_table()
    {
        QFETCH(QByteArray, button);
        QFETCH(QStringList, entries);
        TWindow_Fixture fixture(false);
        const int upper = fixture.Add_Table(QStringLiteral("Exams"));
        // Inserted by SQL, since the window refuses a name that differs only in case from a stored
        // one. The sort_id of 2 is meant to place it after "Exams".
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id) values ('exams', 2)"));
        // The row just inserted has the highest id. A lookup by name could return the other table.
        const int lower = fixture.Value(QStringLiteral("select max(id) from profiles")).toInt();
        const int kept_alarm = fixture.Add_Alarm(upper, QTime(7, 0));
        fixture.Add_Alarm(lower, QTime(8, 0));
        // Selects the second of the pair: a button that searched by name without regard to case
        // could hit "Exams" first, and the checks below would show it.
        fixture.Window->db->Save_Group_ID(lower);
        fixture.Refresh();
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), QStringLiteral("exams"));

        // Both kinds of answer are queued so that one body serves both rows. Each button uses only
        // its own, which is why the test does not ask for all answers to be used.
        fixture.Prompts.Answer_Input(QStringLiteral("Finals"));
        fixture.Prompts.Answer_Ok_Cancel(true);
        fixture.Click(button.constData());

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QCOMPARE(Box_Entries(Side_Of(*fixture.Window).ComboBox_Groups), entries);
        QCOMPARE(fixture.Value(QStringLiteral("select profile_name from profiles where id = %1").arg(upper)),
                 QStringLiteral("Exams"));
        // The alarm's id is compared, not just a count, so the untouched table must still hold
        // this very alarm.
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from tbl_time where profile_id = %1").arg(upper)),
                 QString::number(kept_alarm));
    }

    void refused_names_end_as_an_empty_answer_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("answer");
        QTest::newRow("new, a tab inside") << QByteArray("Button_NewGroup") << QStringLiteral("Term\t2");
        QTest::newRow("new, only blanks") << QByteArray("Button_NewGroup") << QStringLiteral("   ");
        QTest::newRow("rename, a line break") << QByteArray("Button_EditGroup") << QStringLiteral("Term\n2");
        // The right-to-left mark is invisible: without the refusal, two tables could look alike in
        // the box and still have different names.
        QTest::newRow("rename, a direction mark") << QByteArray("Button_EditGroup") << QStringLiteral(u"\u200fTerm 2");
    }

    // Such a name is never stored: the box ends as an empty answer ends it, with no message.
    void refused_names_end_as_an_empty_answer()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, answer);
        TWindow_Fixture fixture(false);
        const int term = fixture.Add_Table(QStringLiteral("Term 1"));
        fixture.Refresh();

        fixture.Prompts.Answer_Input(answer);
        fixture.Click(button.constData());

        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        // Asked records messages as well as questions, so a size of 1 means neither a message nor
        // a second box followed.
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        // Covers both buttons: no table was added, and the existing one kept its name.
        QCOMPARE(Stored_Names(fixture), QStringList{QStringLiteral("Term 1")});
        QCOMPARE(fixture.Window->Group_ID, term);
    }

    void choosing_a_table_lists_its_alarms()
    {
        TWindow_Fixture fixture(false);
        const int a = fixture.Add_Table(QStringLiteral("A"));
        const int b = fixture.Add_Table(QStringLiteral("B"));
        fixture.Add_Alarm(a, QTime(7, 0));
        fixture.Add_Alarm(b, QTime(8, 0));
        fixture.Add_Alarm(b, QTime(9, 0));
        fixture.Refresh();
        // The starting point is A with 1 alarm. B has 2, so the count below can only come from a
        // new listing.
        QCOMPARE(Named<QLabel>(*fixture.Window, "Label_SearchResult")->text(), QStringLiteral("Files Count : 1"));

        // A real key press makes the combo box report a choice by the user; setting the index from
        // code would not send its activated signal.
        QTest::keyClick(Side_Of(*fixture.Window).ComboBox_Groups, Qt::Key_Down);

        QCOMPARE(fixture.Window->Group_ID, b);
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from profiles where is_active")),
                 QString::number(b));
        QCOMPARE(Named<QLabel>(*fixture.Window, "Label_SearchResult")->text(), QStringLiteral("Files Count : 2"));
        QCOMPARE(List_Of(*fixture.Window).DBGrid1->model()->rowCount(), 2);
    }

    void ordering_dialog_reorders_the_table_box()
    {
        TWindow_Fixture fixture(false);
        fixture.Add_Table(QStringLiteral("A"));
        const int b = fixture.Add_Table(QStringLiteral("B"));
        fixture.Add_Table(QStringLiteral("C"));
        fixture.Window->db->Save_Group_ID(b);
        fixture.Refresh();

        QStringList shown;
        QString caption;
        // The click on the sort button does not return until the dialog closes, so the steps
        // inside it are queued beforehand and run in the dialog's own event loop. Capturing locals
        // by reference works because they outlive that click.
        QTimer::singleShot(0, fixture.Window.get(), [&] {
            TForm_Profile* dialog = fixture.Window->Form_Profile;
            // A star marks the current row, so one comparison checks both the order and the
            // selection.
            for (int i = 0; i < dialog->Lst->count(); ++i)
                shown << dialog->Lst->item(i)->text() + (i == dialog->Lst->currentRow() ? QStringLiteral("*") : QString());
            // Values are only collected here and compared after the click: a failed QCOMPARE would
            // leave just this lambda, and the dialog would stay open.
            caption = dialog->windowTitle();
            // Up moves the current row, B, one place: A, B, C becomes B, A, C.
            QTest::mouseClick(dialog->SpeedButton_Up, Qt::LeftButton);
            // Without this the dialog would stay open and the click below would never return.
            dialog->close();
        });
        fixture.Click("Button_SortGroup");

        QCOMPARE(caption, QStringLiteral("Sorting Alarm Tables"));
        QCOMPARE(shown, (QStringList{QStringLiteral("A"), QStringLiteral("B*"), QStringLiteral("C")}));
        // The box has the new order without a Refresh from the test, so the window reads the
        // tables again itself once the dialog closes.
        QCOMPARE(Box_Entries(Side_Of(*fixture.Window).ComboBox_Groups),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
        // B moved from the second place to the first; the selection has to follow the table and
        // not its old position.
        QCOMPARE(Side_Of(*fixture.Window).ComboBox_Groups->currentText(), QStringLiteral("B"));
    }
};

// Needs a full QApplication because the tests use widgets. The moc output is included below the
// class, as Q_OBJECT in a .cpp requires.
QTEST_MAIN(TTest_Table_Buttons)
#include "test_table_buttons.moc"
