// The mouse wheel acts as the arrow keys: one row per notch, to the focus widget.

#include "ui/mouse_wheel_rule.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

class TTest_Mouse_Wheel_Rule : public QObject
{
    Q_OBJECT

    TMouse_Wheel_Rule Rule;

    static void Turn_Wheel(QWidget* over, QPoint delta)
    {
        const QPointF position(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(position, over->mapToGlobal(position), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    }

    static QListWidget* Make_List(QWidget* parent)
    {
        auto* list = new QListWidget(parent);
        for (int i = 0; i < 40; ++i)
            list->addItem(QStringLiteral("row %1").arg(i));
        list->setCurrentRow(5);
        return list;
    }

private slots:
    void initTestCase() { qApp->installEventFilter(&Rule); }

    void one_row_per_notch_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("row");
        QTest::newRow("a notch away from the user: previous row") << QPoint(0, 120) << 1 << 4;
        QTest::newRow("a notch towards the user: next row") << QPoint(0, -120) << 1 << 6;
        QTest::newRow("three notches towards the user: three rows") << QPoint(0, -120) << 3 << 8;
        QTest::newRow("a sideways turn counts as towards the user") << QPoint(120, 0) << 1 << 6;
    }

    void one_row_per_notch()
    {
        QFETCH(QPoint, delta);
        QFETCH(int, notches);
        QFETCH(int, row);
        QWidget window;
        QListWidget* list = Make_List(&window);
        (new QHBoxLayout(&window))->addWidget(list);
        window.resize(300, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        for (int i = 0; i < notches; ++i)
            Turn_Wheel(list->viewport(), delta);
        QCOMPARE(list->currentRow(), row);
        // The wheel itself is swallowed: it scrolls nothing.
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }

    void key_goes_to_the_focus_widget()
    {
        QWidget window;
        QListWidget* focused = Make_List(&window);
        QListWidget* under_mouse = Make_List(&window);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(focused);
        row->addWidget(under_mouse);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focused->setFocus();
        Turn_Wheel(under_mouse->viewport(), QPoint(0, -120));
        QCOMPARE(focused->currentRow(), 6);
        QCOMPARE(under_mouse->currentRow(), 5);
    }
};

QTEST_MAIN(TTest_Mouse_Wheel_Rule)
#include "test_mouse_wheel_rule.moc"
