#pragma once
// Captions that more than one part of the main window shows: the same words must read
// the same in the list's filters, its menu and the alarm editor.

#include <QString>
#include <QStringList>

// Saturday first, the order of the clock's week and of every day box of the window.
QStringList Week_Day_Names(bool arabic);
QString Display_Off_Caption(bool arabic);
