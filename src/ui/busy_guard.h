#pragma once
// Work that enters the main window's busy state and then fails with an error must
// still leave it, or the clock's buttons would stay disabled for good.

#include "ui/form_alarm.h"

#include <exception>

class TLeave_Busy_On_Error
{
public:
    explicit TLeave_Busy_On_Error(TForm_Alarm& window) : Window(window) {}
    ~TLeave_Busy_On_Error()
    {
        if (std::uncaught_exceptions() > Exceptions)
            Window.After_Programming();
    }
    TLeave_Busy_On_Error(const TLeave_Busy_On_Error&) = delete;
    TLeave_Busy_On_Error& operator=(const TLeave_Busy_On_Error&) = delete;

private:
    TForm_Alarm& Window;
    const int Exceptions = std::uncaught_exceptions();
};
