#pragma once
// The wait cursor for as long as the window thread works or waits; it goes on every
// way out of the scope, also when the work fails with an exception.

#include <QApplication>

class TWait_Cursor
{
public:
    TWait_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWait_Cursor() { QApplication::restoreOverrideCursor(); }
    TWait_Cursor(const TWait_Cursor&) = delete;
    TWait_Cursor& operator=(const TWait_Cursor&) = delete;
};
