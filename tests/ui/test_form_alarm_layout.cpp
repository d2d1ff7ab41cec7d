// The main window's layout pass in both languages: the day-and-time label, the count
// label and the language buttons in the top bar, the centring of the alarm editor and
// of the button row, the status bar panels, and the mirrored side bar; and the window
// on the screens our users have, a laptop's work area and a large screen.

#include "window_fixture.h"

#include "ui/alarm_list_model.h"
#include "ui/panels.h"
#include "ui/status_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// What a window manager's title bar and borders take from a work area: the window's
// own area is this much lower than the work area it is maximised in.
constexpr int Window_Frame_Height = 40;

// The controls an operator needs every day, which must be on screen without scrolling.
const char* const Primary_Controls[] = {
    "Button_Programming", "Button2", "Button_SetTimeDate", "Button_CreatingFiles", "Button_Location", "Button_DayView",
    "Edit_Ip", "BitBtn_Connect",
    "Button_Add", "Button_Edit", "Button_Delete", "Button_DeleteAll", "GroupBox1", "CheckBox_All", "CheckBox1",
    "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox_AllOutput",
    "CheckBox_1", "CheckBox_2", "CheckBox_Is_AlarmLesson_Filter", "CheckBox_Has_Priority_Filter",
    "CheckBox_DisplayOff_Filter", "ComboBox_Groups", "ComboBox_Data"};

// The columns through the sound's file name.
constexpr int Last_Column_Seen = 7;

// Why `control` is not seen whole at its place in the window, or an empty text.
QString Not_Seen_Whole(const QWidget& window, const QWidget& control)
{
    if (!control.isVisible())
        return QStringLiteral("hidden");
    const QRect in_window(control.mapTo(&window, QPoint(0, 0)), control.size());
    if (!window.rect().contains(in_window))
        return QStringLiteral("at (%1, %2, %3 x %4), outside the window")
            .arg(in_window.x()).arg(in_window.y()).arg(in_window.width()).arg(in_window.height());
    // What its parents clip off, a scrolled side bar among them.
    if (control.visibleRegion().boundingRect() != control.rect())
        return QStringLiteral("partly clipped by a parent");
    return {};
}

// Why the caption of `control` is not read whole, or an empty text. A push button
// needs room for its text and a little air on either side; a check box, radio button
// or label its full natural width.
QString Caption_Cut(const QWidget& control)
{
    const auto* button = qobject_cast<const QPushButton*>(&control);
    const int needed = button ? control.fontMetrics().horizontalAdvance(button->text()) + 8
                              : control.sizeHint().width();
    if (control.width() < needed)
        return QStringLiteral("%1 px wide, needs %2").arg(control.width()).arg(needed);
    return {};
}

// Every visible control with a caption inside `area`.
QList<QWidget*> Captioned_Controls(QWidget& area)
{
    QList<QWidget*> controls;
    for (QWidget* child : area.findChildren<QWidget*>()) {
        const bool captioned = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child);
        if (captioned && child->isVisible() && !qobject_cast<QToolButton*>(child))
            controls << child;
    }
    return controls;
}
}  // namespace

class TTest_Form_Alarm_Layout : public QObject
{
    Q_OBJECT

    // Resizes the window so that the main panel gets exactly `main_size`.
    static void Resize_Main_Panel(TForm_Alarm& window, const QSize& main_size)
    {
        window.resize(main_size.width(), main_size.height() + window.Clock_Bars->Top_Bar()->height()
                                             + window.Clock_Bars->Status_Bar()->height());
        QCoreApplication::processEvents();
        QCOMPARE(Named<QWidget>(window, "Panel_Main")->size(), main_size);
    }

private slots:
    void top_bar_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("Arabic, wide window: clock centred") << true << 1356 << false;
        QTest::newRow("Arabic, narrow window: clock at the left end") << true << 800 << true;
        QTest::newRow("English, wide window: clock centred") << false << 1356 << false;
        QTest::newRow("English, narrow window: clock beside the language buttons") << false << 800 << true;
    }

    void top_bar()
    {
        QFETCH(bool, arabic);
        QFETCH(int, width);
        QFETCH(bool, overlaps);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        Named<QLabel>(window, "Label_SearchResult")
            ->setText(arabic ? QStringLiteral(u"عدد الملفات : 12") : QStringLiteral("Files Count : 12"));
        window.resize(width, 665);
        window.Clock_Tick();

        const int top = window.Clock_Bars->Top_Bar()->width();
        QCOMPARE(top, width);
        const QLabel* count = Named<QLabel>(window, "Label_SearchResult");
        const QLabel* clock = Named<QLabel>(window, "Label_Time");
        const QWidget* buttons = window.Clock_Bars->Language_Buttons();
        QCOMPARE(buttons->x(), top - buttons->width() - 10);
        QCOMPARE(count->x(), arabic ? top - 302 - count->width() : 302);

        const int centred = (top - clock->width()) / 2;
        // The row's window width must really make the centred clock run into the count.
        const bool runs_into_count = arabic ? centred + clock->width() >= count->x()
                                            : count->x() + count->width() >= centred;
        QCOMPARE(runs_into_count, overlaps);
        if (!overlaps)
            QCOMPARE(clock->x(), centred);
        else if (arabic)
            QCOMPARE(clock->x(), 10);
        else
            QCOMPARE(clock->x(), top - clock->width() - buttons->width() - 30);
    }

    void editor_and_button_row_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("main_size");
        QTest::addColumn<int>("editor_x");   // -1: keeps its place
        QTest::addColumn<int>("editor_y");   // -1: keeps its place
        QTest::addColumn<int>("buttons_x");
        for (const bool arabic : {true, false}) {
            const char* language = arabic ? "Arabic" : "English";
            // Half of 205 is 102.5 and of 105 is 52.5: both go to the even neighbour.
            QTest::addRow("%s, editor fits: centred, halves to even", language)
                << arabic << QSize(1199, 580) << 102 << 52 << 245;
            // The button row's container is 1198 - 302 wide: half of 489 goes to 244.
            QTest::addRow("%s, button row: halves to even", language)
                << arabic << QSize(1198, 580) << 102 << 52 << 244;
            QTest::addRow("%s, main panel narrower than the editor: editor keeps its left", language)
                << arabic << QSize(900, 580) << -1 << 52 << 96;
            QTest::addRow("%s, main panel lower than the editor: editor keeps its top", language)
                << arabic << QSize(1199, 431) << 102 << -1 << 245;
        }
    }

    void editor_and_button_row()
    {
        QFETCH(bool, arabic);
        QFETCH(QSize, main_size);
        QFETCH(int, editor_x);
        QFETCH(int, editor_y);
        QFETCH(int, buttons_x);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        // Short captions keep the button row at its designed 407 pixels whatever the fonts;
        // longer ones widen it, which the screen tests below look after.
        for (QPushButton* button : {List_Of(window).Button_Add, List_Of(window).Button_Edit,
                                    List_Of(window).Button_Delete, List_Of(window).Button_DeleteAll})
            button->setText(QStringLiteral("x"));
        // A size at which the editor fits, off the centre of every row's size.
        Resize_Main_Panel(window, QSize(1300, 530));
        const QPoint before = window.Alarm_Editor->pos();
        QCOMPARE(before, QPoint(153, 28));

        Resize_Main_Panel(window, main_size);
        QCOMPARE(window.Alarm_Editor->x(), editor_x < 0 ? before.x() : editor_x);
        QCOMPARE(window.Alarm_Editor->y(), editor_y < 0 ? before.y() : editor_y);
        QCOMPARE(Named<QWidget>(window, "Panel_Buttons_Container")->width(), main_size.width() - 302);
        QCOMPARE(Named<QWidget>(window, "Panel_Buttons")->width(), 407);
        QCOMPARE(Named<QWidget>(window, "Panel_Buttons")->x(), buttons_x);
    }

    void status_bar_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("width");
        QTest::newRow("Arabic, designed width") << true << 1356;
        QTest::newRow("Arabic, narrow") << true << 731;
        QTest::newRow("English, designed width") << false << 1356;
        QTest::newRow("English, wide") << false << 1600;
    }

    void status_bar()
    {
        QFETCH(bool, arabic);
        QFETCH(int, width);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        window.resize(width, 665);
        const TStatus_Bar& bar = *window.Clock_Bars->Status_Bar();
        QCOMPARE(bar.width(), width);
        QCOMPARE(bar.Panel_Width(0), 150);
        QCOMPARE(bar.Panel_Width(2), 150);
        QCOMPARE(bar.Panel_Width(1), bar.width() - 300);
        QCOMPARE(bar.Panel_Text(0), QStringLiteral("Version 2.1.0"));
        // The version stands at the reading start of the bar, the clock at its end.
        const QRect version = bar.Panel_Rect(0);
        QCOMPARE(arabic ? version.right() : version.left(), arabic ? width - 1 : 0);
    }

    void on_the_screens_of_our_users_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("work_area");
        for (const bool arabic : {true, false}) {
            const char* language = arabic ? "Arabic" : "English";
            QTest::addRow("%s, laptop with a task bar, 1366x705", language) << arabic << QSize(1366, 705);
            QTest::addRow("%s, large screen, 1920x1080", language) << arabic << QSize(1920, 1080);
            QTest::addRow("%s, laptop without a task bar, 1366x768", language) << arabic << QSize(1366, 768);
            // 1920x1080 scaled to 125 % and to 150 %, as many laptops ship, in the pixels Qt lays out in.
            QTest::addRow("%s, 1920x1080 at 125 %%, 1536x864", language) << arabic << QSize(1536, 864);
            QTest::addRow("%s, 1920x1080 at 150 %%, 1280x720", language) << arabic << QSize(1280, 720);
        }
    }

    // The window maximised in the work area: every primary control is seen whole without
    // scrolling, every caption of the side bar and the button row is read whole, and (from
    // the designed width up) the list shows its columns through the file name at their designed widths.
    void on_the_screens_of_our_users()
    {
        QFETCH(bool, arabic);
        QFETCH(QSize, work_area);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        window.resize(work_area.width(), work_area.height() - Window_Frame_Height);
        QCoreApplication::processEvents();

        for (const char* name : Primary_Controls) {
            const QWidget* control = fixture.Find<QWidget>(name);
            QVERIFY2(control, name);
            const QString why = Not_Seen_Whole(window, *control);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), why)));
        }
        for (QWidget* area : {static_cast<QWidget*>(window.Side_Panel), Named<QWidget>(window, "Panel_Buttons")}) {
            for (const QWidget* control : Captioned_Controls(*area)) {
                const QString why = Caption_Cut(*control);
                QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(control->objectName(), why)));
            }
        }

        // Narrower than the designed width (1920x1080 at 150 %), the list scrolls sideways
        // to its last columns; its buttons and captions above are what must stay whole.
        if (work_area.width() < 1366)
            return;
        const QTableView& grid = *List_Of(window).DBGrid1;
        for (int column = 0; column <= Last_Column_Seen; ++column) {
            QCOMPARE(grid.columnWidth(column), Grid_Columns()[column].Width);
            const int left = grid.columnViewportPosition(column);
            QVERIFY2(left >= 0 && left + grid.columnWidth(column) <= grid.viewport()->width(),
                     qPrintable(QStringLiteral("column %1 at %2 in a viewport of %3")
                                    .arg(column).arg(left).arg(grid.viewport()->width())));
        }
    }

    void editor_fits_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("Arabic") << true;
        QTest::newRow("English") << false;
    }

    // The alarm editor with every control its rules may show at once, on a laptop: the
    // whole panel in the window and no caption cut.
    void editor_fits()
    {
        QFETCH(bool, arabic);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        window.resize(1366, 705 - Window_Frame_Height);
        Named<QWidget>(window, "Panel_View")->hide();
        window.Alarm_Editor->setEnabled(true);
        window.Alarm_Editor->show();
        window.Alarm_Editor->raise();
        const QList<QCheckBox*> for_the_stored_columns_only
            = {Editor_Of(window).CheckBox_O3, Editor_Of(window).CheckBox_O4, Editor_Of(window).CheckBox_O5,
               Editor_Of(window).CheckBox_O6, Editor_Of(window).CheckBox_O7, Editor_Of(window).CheckBox_O8};
        for (QWidget* child : window.Alarm_Editor->findChildren<QWidget*>()) {
            if (!for_the_stored_columns_only.contains(qobject_cast<QCheckBox*>(child)) && !child->isWindow())
                child->show();
        }
        window.Form_Resize();
        QCoreApplication::processEvents();

        QVERIFY2(window.Alarm_Editor->layout()->minimumSize().boundedTo(window.Alarm_Editor->size())
                     == window.Alarm_Editor->layout()->minimumSize(),
                 "the editor's controls need more than its size");
        QCOMPARE(Not_Seen_Whole(window, *window.Alarm_Editor), QString());
        for (const QWidget* control : Captioned_Controls(*window.Alarm_Editor)) {
            QCOMPARE(Not_Seen_Whole(window, *control), QString());
            const QString why = Caption_Cut(*control);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(control->objectName(), why)));
        }
    }

    void mirrored_for_english_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("Arabic: side bar at the right") << true;
        QTest::newRow("English: side bar at the left") << false;
    }

    void mirrored_for_english()
    {
        QFETCH(bool, arabic);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        QCOMPARE(window.layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(window.Is_Form_English, !arabic);
        const QWidget* side = window.Side_Panel;
        QCOMPARE(side->x(), arabic ? Named<QWidget>(window, "Panel_View")->width() - side->width() : 0);
        QCOMPARE(side->width(), 302);

        // Applying the language the window already shows mirrors nothing.
        Resize_Main_Panel(window, QSize(900, 431));
        const QPoint editor = window.Alarm_Editor->pos();
        const QPoint device_number = Side_Of(window).ComboBox_PanelNo->pos();
        window.Apply_Language();
        QCOMPARE(window.Alarm_Editor->pos(), editor);
        QCOMPARE(Side_Of(window).ComboBox_PanelNo->pos(), device_number);
        QCOMPARE(device_number.x(), arabic ? 50 : 150);
        QCOMPARE(window.Is_Form_English, !arabic);
    }
};

QTEST_MAIN(TTest_Form_Alarm_Layout)
#include "test_form_alarm_layout.moc"
