#pragma once
// The pointer as the platform drives it: the wheel is sent to the window, which hands
// it to the widget under the pointer; a click lands on a chosen character of a field.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

// Turns the wheel `notches` notches (above zero: away from the user) with the pointer
// over the middle of `control`, whatever has the focus.
inline void Turn_Wheel_Over(QWidget* control, int notches)
{
    QWidget* window = control->window();
    const QPoint local = control->rect().center();
    const QPointF in_window = control->mapTo(window, local);
    const QPointF global = control->mapToGlobal(local);
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        QWheelEvent wheel(in_window, global, QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->windowHandle(), &wheel);
    }
}

// A point of `field` where a click puts the text cursor at `index`: the middle of the
// pixels that map to it.
inline QPoint Point_At_Character(QLineEdit* field, int index)
{
    const int y = field->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) == index) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return QPoint((first + last) / 2, y);
}

// Clicks `box` (a time or date box) where its text has character `index`.
inline void Click_At_Character(QWidget* box, int index)
{
    auto* field = box->findChild<QLineEdit*>();
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, Point_At_Character(field, index));
}
