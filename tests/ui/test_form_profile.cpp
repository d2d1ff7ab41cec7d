// The ordering dialog of the alarm tables: swaps by the arrow buttons and by dragging,
// each stored at once as the tables' order, and the printed picture of the dialog.

#include "window_fixture.h"

#include "ui/form_profile.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>

namespace {

// The position in this list is also the expected row in the dialog, so the data rows below can
// name a table by its index.
const QStringList Four = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                          QStringLiteral("Fourth")};

// The four tables stored with gaps in their order, so that any store shows as 1 .. 4.
struct TProfile_Fixture : TWindow_Fixture
{
    explicit TProfile_Fixture(bool arabic = false) : TWindow_Fixture(arabic)
    {
        // Entry i gets sort_id (i + 1) * 10: First 10, Second 20, up to Fourth 40. The id comes
        // from Add_Table, because ids need not match rows.
        for (int i = 0; i < Four.size(); ++i) {
            const int id = Add_Table(Four[i]);
            Data_Module.Exec_Temp_Query(
                QStringLiteral("update profiles set sort_id = %1 where id = %2").arg((i + 1) * 10).arg(id));
        }
        Refresh();
        // The dialog belongs to the window; the fixture borrows the pointer and does not delete
        // it.
        Dialog = Window->Form_Profile;
    }

    // The mouse tests need real item rectangles, so the dialog must be on screen first. An
    // exception is thrown because a QVERIFY in a helper by default returns from the helper alone
    // and lets the test run on.
    void Show_Dialog()
    {
        Dialog->show();
        if (!QTest::qWaitForWindowExposed(Dialog))
            throw std::runtime_error("ordering dialog not shown");
    }

    // What the list shows, read from the widget and not from the database. Stored() gives the
    // other side.
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < Dialog->Lst->count(); ++i)
            names << Dialog->Lst->item(i)->text();
        return names;
    }

    // Names by stored order, each with its sort_id.
    QString Stored()
    {
        // The inner query sorts before the names are joined, with the id deciding between equal
        // sort_ids. Before a swap the result is "First:10, Second:20, Third:30, Fourth:40".
        return Value(QStringLiteral("select group_concat(profile_name || ':' || sort_id, ', ') from "
                                    "(select profile_name, sort_id from profiles order by sort_id, id)"));
    }

    // The row of the selected entry, -1 when none is.
    int Selected() const
    {
        // Asks for the selection and not the current row, since a list can have a current item
        // that is not selected.
        const QList<QListWidgetItem*> items = Dialog->Lst->selectedItems();
        return items.isEmpty() ? -1 : Dialog->Lst->row(items.first());
    }

    // The point is in viewport coordinates, so mouse events must be sent to the viewport and not
    // to the list. The row must hold an entry.
    QPoint Centre_Of(int row) const { return Dialog->Lst->visualItemRect(Dialog->Lst->item(row)).center(); }

    TForm_Profile* Dialog = nullptr;
};

// What Stored() returns as long as nothing was written; it must stay in step with the tens set in
// the fixture's constructor.
const QString Untouched = QStringLiteral("First:10, Second:20, Third:30, Fourth:40");

}  // namespace

class TTest_Form_Profile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::closeAllWindows(); }

    void showing_lists_the_tables_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("active_row");  // -1: no table active
        QTest::addColumn<QString>("caption");
        QTest::newRow("Arabic, second table active") << true << 1 << QStringLiteral(u"ترتيب جداول التنبيهات");
        QTest::newRow("English, no table active") << false << -1 << QStringLiteral("Sorting Alarm Tables");
    }

    void showing_lists_the_tables()
    {
        QFETCH(bool, arabic);
        QFETCH(int, active_row);
        QFETCH(QString, caption);
        TProfile_Fixture fixture(arabic);
        // A row is turned into a table id by way of its name, and -1 is saved as it is. This comes
        // before the dialog is shown, because the selection is checked right after that.
        fixture.Window->db->Save_Group_ID(active_row < 0 ? -1
                                                         : fixture.Window->db->Find_Profile_Id(Four[active_row]));
        fixture.Show_Dialog();
        QCOMPARE(fixture.Listed(), Four);
        QCOMPARE(fixture.Selected(), active_row);
        QCOMPARE(fixture.Dialog->windowTitle(), caption);
    }

    void swap_entries_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected");
        // A swap exchanges two entries and does not insert one: First and Fourth change places
        // while Second and Third keep 2 and 3. Moving First to the end would have given Second,
        // Third, Fourth, First. The selection goes with the moved entry to its new row.
        QTest::newRow("first onto fourth") << 0 << 3 << QStringLiteral("Fourth:1, Second:2, Third:3, First:4") << 3;
        QTest::newRow("fourth onto first") << 3 << 0 << QStringLiteral("Fourth:1, Second:2, Third:3, First:4") << 0;
        QTest::newRow("second onto third") << 1 << 2 << QStringLiteral("First:1, Third:2, Second:3, Fourth:4") << 2;
        QTest::newRow("onto itself") << 1 << 1 << Untouched << 1;
        // Rows run from 0 to 3, so 4 is one past the end. Such a swap must neither store nor move
        // the selection.
        QTest::newRow("onto no entry") << 1 << 4 << Untouched << 1;
    }

    void swap_entries()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, stored);
        QFETCH(int, selected);
        TProfile_Fixture fixture;
        fixture.Show_Dialog();
        fixture.Dialog->Lst->setCurrentRow(from);
        fixture.Dialog->Swap_Entries(from, to);
        QCOMPARE(fixture.Stored(), stored);
        QCOMPARE(fixture.Selected(), selected);
        // The list shows what is stored, and each entry keeps its table's id.
        const QVector<TList_Entry> entries = fixture.Window->db->Fill_Profile_List(false).Entries;
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(fixture.Dialog->Lst->item(i)->text(), entries[i].Text);
            // The id lies in Qt::UserRole beside the text. A swap that exchanged the texts alone
            // would pass the check above and fail here.
            QCOMPARE(fixture.Dialog->Lst->item(i)->data(Qt::UserRole).toInt(), entries[i].Id);
        }
    }

    void dragging_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // -1: below the last entry
        QTest::addColumn<QString>("stored");
        QTest::newRow("first onto fourth") << 0 << 3 << QStringLiteral("Fourth:1, Second:2, Third:3, First:4");
        QTest::newRow("dropped where there is no entry") << 0 << -1 << Untouched;
    }

    void dragging()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, stored);
        TProfile_Fixture fixture;
        fixture.Show_Dialog();
        QWidget* viewport = fixture.Dialog->Lst->viewport();
        const QPoint start = fixture.Centre_Of(from);
        // For a drop on no entry the point lies 4 pixels above the bottom of the viewport,
        // straight below the start.
        const QPoint end = to >= 0 ? fixture.Centre_Of(to) : QPoint(start.x(), viewport->height() - 4);
        // If the entries filled the viewport, the point would hit one of them and the row would
        // test a swap instead.
        QVERIFY(to >= 0 || !fixture.Dialog->Lst->itemAt(end));

        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QCOMPARE(fixture.Selected(), from);
        // The pointer is moved in two steps, so that the dialog sees it on the way before it
        // reaches the target.
        QTest::mouseMove(viewport, (start + end) / 2);
        QTest::mouseMove(viewport, end);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);

        QCOMPARE(fixture.Stored(), stored);
        QCOMPARE(fixture.Selected(), to >= 0 ? to : from);
    }

    void release_within_the_drag_threshold_is_no_drag()
    {
        TProfile_Fixture fixture;
        fixture.Show_Dialog();
        QWidget* viewport = fixture.Dialog->Lst->viewport();
        // Pressed at the bottom edge of the first entry, released just inside the second.
        const QRect first = fixture.Dialog->Lst->visualItemRect(fixture.Dialog->Lst->item(0));
        // The start is one pixel above the last line of the first entry, so a short way down
        // crosses into the second. With entries 20 pixels high and a drag distance of 10, the
        // press is at y = 18 and the release at y = 27, one pixel short of a drag.
        const QPoint start(first.center().x(), first.bottom() - 1);
        const QPoint end = start + QPoint(0, QApplication::startDragDistance() - 1);
        // Without this the release could still lie over the first entry, and an unchanged order
        // would prove nothing about the threshold.
        QCOMPARE(fixture.Dialog->Lst->itemAt(end), fixture.Dialog->Lst->item(1));

        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, end);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);

        QCOMPARE(fixture.Stored(), Untouched);
        QCOMPARE(fixture.Listed(), Four);
    }

    void arrow_buttons_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected_after");
        QTest::newRow("Up on the third") << 2 << QByteArray("SpeedButton_Up")
                                         << QStringLiteral("First:1, Third:2, Second:3, Fourth:4") << 1;
        QTest::newRow("Down on the first") << 0 << QByteArray("SpeedButton_Down")
                                           << QStringLiteral("Second:1, First:2, Third:3, Fourth:4") << 1;
        // At either end the button has no neighbour to swap with; the order must not wrap round,
        // and nothing is stored.
        QTest::newRow("Up on the first") << 0 << QByteArray("SpeedButton_Up") << Untouched << 0;
        QTest::newRow("Down on the last") << 3 << QByteArray("SpeedButton_Down") << Untouched << 3;
        QTest::newRow("Up with nothing selected") << -1 << QByteArray("SpeedButton_Up") << Untouched << -1;
        QTest::newRow("Down with nothing selected") << -1 << QByteArray("SpeedButton_Down") << Untouched << -1;
    }

    void arrow_buttons()
    {
        QFETCH(int, selected);
        QFETCH(QByteArray, button);
        QFETCH(QString, stored);
        QFETCH(int, selected_after);
        TProfile_Fixture fixture;
        fixture.Show_Dialog();
        // Row -1 leaves the list without a current item, which gives the rows with nothing
        // selected.
        fixture.Dialog->Lst->setCurrentRow(selected);
        fixture.Click(button.constData(), fixture.Dialog);
        QCOMPARE(fixture.Stored(), stored);
        QCOMPARE(fixture.Selected(), selected_after);
    }

    void printing_writes_the_dialogs_picture()
    {
        TProfile_Fixture fixture;
        fixture.Show_Dialog();
        const QString pdf = fixture.Dir.filePath(QStringLiteral("order.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // With its own printer set to a file, the dialog can print without a real device, and the
        // result can be read back.
        fixture.Dialog->Set_Printer(&printer);

        fixture.Click("SpeedButton1", fixture.Dialog);

        // Printing must finish without asking the operator anything.
        QVERIFY(fixture.Prompts.Asked.isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF"));
        // A picture of the dialog, not an empty page.
        QVERIFY2(content.contains("/Subtype /Image"), content.left(400).constData());
    }
};

// The test class has Q_OBJECT and is defined in this source file, so its moc output has to be
// included below.
QTEST_MAIN(TTest_Form_Profile)
#include "test_form_profile.moc"
