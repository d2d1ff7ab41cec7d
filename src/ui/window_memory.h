#pragma once
// Where the operator left the main window: its size and position and whether it was
// maximised, kept for each user in the user's own configuration folder. Not in the data
// folder: several users (and several screens) may share one data folder.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

enum class TWindow_Placement {
    Not_Remembered,  // first run, or a place no screen shows now: the program's own placement
    Normal,          // the remembered geometry, shown as an ordinary window
    Maximised        // maximised, with the remembered geometry to come back to
};

// The file that holds the placement (in the user's configuration folder).
QString Window_Memory_File();

// Keeps `window`'s placement for the next run; false when it could not be written.
bool Remember_Window_Placement(const QWidget& window);

// Gives `window` its remembered geometry when one fits a screen available now and says
// how to show it; leaves the window alone otherwise. It does not show the window.
TWindow_Placement Restore_Window_Placement(QWidget& window);

// Whether `geometry` lies whole on one of the screens' free areas: a window restored
// across two screens, or onto one that has gone, could not be reached to move it.
bool Fits_A_Screen(const QRect& geometry, const QList<QRect>& free_areas);
