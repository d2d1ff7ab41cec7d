#include "ui/mouse_wheel_rule.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {
// The control that takes the arrow keys as a step or a row, under the pointer: the
// widget itself or the control it is a part of (a list's viewport, a time box's text
// field, a scroll bar's list). Null when the pointer is over anything else: a caption,
// a check box or a button has no row to move, and the wheel leaves it alone.
QWidget* Stepping_Control(QWidget* under_pointer)
{
    for (QWidget* widget = under_pointer; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)
            || qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QAbstractSlider*>(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}
}  // namespace

bool TMouse_Wheel_Rule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);

    // The wheel acts on the control under the pointer, never on the focus widget: today's
    // desktops send the wheel to the window under the pointer, and an operator who turns
    // it over a list while a time box has the focus would otherwise change that time
    // unseen, for OK to store. The window object sees the wheel first and hands it to the
    // widget under the pointer; the rule acts there.
    auto* under_pointer = qobject_cast<QWidget*>(watched);
    if (!under_pointer)
        return false;
    event->accept();
    QWidget* control = Stepping_Control(under_pointer);
    // A disabled control takes nothing, as it takes no keys.
    if (!control || !control->isEnabled())
        return true;

    auto* wheel = static_cast<QWheelEvent*>(event);
    // A notch away from the user is the up-arrow key; anything else, even a purely
    // horizontal turn, is the down-arrow key.
    const int key = wheel->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
    return true;
}
