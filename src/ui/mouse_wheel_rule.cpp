#include "ui/mouse_wheel_rule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

bool TMouse_Wheel_Rule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);

    auto* wheel = static_cast<QWheelEvent*>(event);
    // A notch away from the user is the up-arrow key; anything else, even a purely
    // horizontal turn, is the down-arrow key.
    const int key = wheel->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;

    // The key goes where keys go: to the focus widget. The wheel reaches the window
    // object first, before any widget, so the receiver is only a fallback when nothing
    // has the focus.
    QObject* target = QApplication::focusWidget();
    if (!target)
        target = qobject_cast<QWidget*>(watched);
    if (!target)
        target = QApplication::widgetAt(wheel->globalPosition().toPoint());
    if (target) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
    event->accept();
    return true;
}
