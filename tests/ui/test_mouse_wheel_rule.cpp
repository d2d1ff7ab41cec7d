// The mouse wheel acts as the arrow keys, one row or step per notch, on the control
// under the pointer; a control elsewhere, even with the focus, stays as it is.

#include "pointer_input.h"

#include "ui/mouse_wheel_rule.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>

class TTest_Mouse_Wheel_Rule : public QObject
{
    Q_OBJECT

    TMouse_Wheel_Rule Rule;

    static QListWidget* Make_List(QWidget* parent)
    {
        auto* list = new QListWidget(parent);
        for (int i = 0; i < 40; ++i)
            list->addItem(QStringLiteral("row %1").arg(i));
        list->setCurrentRow(5);
        return list;
    }

    static void Show(QWidget& window)
    {
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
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
        Show(window);
        list->setFocus();
        const QPointF position(list->viewport()->width() / 2.0, list->viewport()->height() / 2.0);
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(position, list->viewport()->mapToGlobal(position), QPoint(), delta, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
        }
        QCOMPARE(list->currentRow(), row);
        // The wheel itself is swallowed: it scrolls nothing.
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }

    // A list, a time box and a check box side by side; one has the focus, the pointer is
    // over another (or the same). Only the control under the pointer moves.
    void acts_under_the_pointer_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("pointed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QTime>("time");
        QTest::newRow("time box focused, wheel over the list") << "time" << "list" << 8 << QTime(7, 0);
        QTest::newRow("list focused, wheel over the time box") << "list" << "time" << 5 << QTime(10, 0);
        QTest::newRow("time box focused, wheel over it") << "time" << "time" << 5 << QTime(10, 0);
        QTest::newRow("nothing focused, wheel over the list") << "" << "list" << 8 << QTime(7, 0);
        QTest::newRow("time box focused, wheel over a check box") << "time" << "check" << 5 << QTime(7, 0);
    }

    void acts_under_the_pointer()
    {
        QFETCH(QString, focused);
        QFETCH(QString, pointed);
        QFETCH(int, row);
        QFETCH(QTime, time);
        QWidget window;
        QListWidget* list = Make_List(&window);
        auto* box = new QTimeEdit(QTime(7, 0), &window);
        box->setDisplayFormat(QStringLiteral("HH:mm"));
        auto* check = new QCheckBox(QStringLiteral("Saturday"), &window);
        auto* row_layout = new QHBoxLayout(&window);
        row_layout->addWidget(list);
        row_layout->addWidget(box);
        row_layout->addWidget(check);
        Show(window);
        const QHash<QString, QWidget*> controls{{"list", list}, {"time", box}, {"check", check}};
        if (focused.isEmpty())
            window.setFocus();
        else
            controls[focused]->setFocus();
        // Three notches up, or down for the list: a step per notch either way.
        Turn_Wheel_Over(controls[pointed], pointed == QLatin1String("list") ? -3 : 3);
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(box->time(), time);
        QVERIFY(!check->isChecked());
    }
};

QTEST_MAIN(TTest_Mouse_Wheel_Rule)
#include "test_mouse_wheel_rule.moc"
