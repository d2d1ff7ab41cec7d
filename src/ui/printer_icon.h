#pragma once
// The printer picture of the buttons that print.

#include <QIcon>

// A printer drawn by hand: the styles offer no printer picture.
QIcon Printer_Icon();
