#pragma once
// The product's dialogs open centred on the screen.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void Centre_On_Screen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
