// The main window's layout pass in both languages: the day-and-time label, the count
// label and the language buttons in the top bar, the centring of the alarm editor and
// of the button row, the status bar panels, and the mirrored side bar.

#include "window_fixture.h"

#include "ui/panels.h"
#include "ui/status_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

class TTest_Form_Alarm_Layout : public QObject
{
    Q_OBJECT

    // Resizes the window so that the main panel gets exactly `main_size`.
    static void Resize_Main_Panel(TForm_Alarm& window, const QSize& main_size)
    {
        window.resize(main_size.width(),
                      main_size.height() + window.Panel_Top->height() + window.StatusBar_Main->height());
        QCoreApplication::processEvents();
        QCOMPARE(window.Panel_Main->size(), main_size);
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
        window.Label_SearchResult->setText(arabic ? QStringLiteral(u"عدد الملفات : 12")
                                                  : QStringLiteral("Files Count : 12"));
        window.resize(width, 665);
        window.Clock_Tick();

        const int top = window.Panel_Top->width();
        QCOMPARE(top, width);
        const QLabel* count = window.Label_SearchResult;
        const QLabel* clock = window.Label_Time;
        const QWidget* buttons = window.ButtonGroup_Language;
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
        // A size at which the editor fits, off the centre of every row's size.
        Resize_Main_Panel(window, QSize(1300, 530));
        const QPoint before = window.Panel_AddEdit->pos();
        QCOMPARE(before, QPoint(153, 28));

        Resize_Main_Panel(window, main_size);
        QCOMPARE(window.Panel_AddEdit->x(), editor_x < 0 ? before.x() : editor_x);
        QCOMPARE(window.Panel_AddEdit->y(), editor_y < 0 ? before.y() : editor_y);
        QCOMPARE(window.Panel_Buttons_Container->width(), main_size.width() - 302);
        QCOMPARE(window.Panel_Buttons->x(), buttons_x);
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
        const TStatus_Bar& bar = *window.StatusBar_Main;
        QCOMPARE(bar.width(), width);
        QCOMPARE(bar.Panel_Width(0), 150);
        QCOMPARE(bar.Panel_Width(2), 150);
        QCOMPARE(bar.Panel_Width(1), bar.width() - 300);
        QCOMPARE(bar.Panel_Text(0), QStringLiteral("Version 2.1.0"));
        // The version stands at the reading start of the bar, the clock at its end.
        const QRect version = bar.Panel_Rect(0);
        QCOMPARE(arabic ? version.right() : version.left(), arabic ? width - 1 : 0);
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
        const QWidget* side = window.Panel_Right;
        QCOMPARE(side->x(), arabic ? window.Panel_View->width() - side->width() : 0);
        QCOMPARE(side->width(), 302);

        // Applying the language the window already shows mirrors nothing.
        Resize_Main_Panel(window, QSize(900, 431));
        const QPoint editor = window.Panel_AddEdit->pos();
        const QPoint device_number = window.ComboBox_PanelNo->pos();
        window.Apply_Language();
        QCOMPARE(window.Panel_AddEdit->pos(), editor);
        QCOMPARE(window.ComboBox_PanelNo->pos(), device_number);
        QCOMPARE(device_number.x(), arabic ? 50 : 150);
        QCOMPARE(window.Is_Form_English, !arabic);
    }
};

QTEST_MAIN(TTest_Form_Alarm_Layout)
#include "test_form_alarm_layout.moc"
