#pragma once
// Throughout the program the mouse wheel acts as the up and down arrow keys, so a
// notch moves the selection of a list, drop-down or list box by one row and steps the
// section of a time or date box; it acts on the control under the pointer.

#include <QObject>

class TMouse_Wheel_Rule : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Install on the application object: qApp->installEventFilter(rule).
    bool eventFilter(QObject* watched, QEvent* event) override;
};
