#pragma once
// A progress bar or caption that the store updates during long work; the window
// hands in its own controls, tests and the command line hand in their own.

#include <QString>

class TProgress_Indicator
{
public:
    virtual ~TProgress_Indicator() = default;
    virtual void Set_Position(int percent) = 0;
    virtual void Set_Caption(const QString& text) = 0;
};
