#pragma once
// The main window as the program starts it, on a data root of its own with one data
// folder "Default", in the language asked for, with a clock that says what the test sets.

#include "support/recording_desktop.h"
#include "support/scripted_prompts.h"
#include "core/time_source.h"
#include "store/data_module.h"
#include "ui/form_alarm.h"

#include <QTemporaryDir>

#include <memory>

class TFixed_Time_Source : public TTime_Source
{
public:
    QDateTime Time;
    QDateTime Now() const override { return Time; }
};

// A Saturday, 10:34:56.500.
QDateTime Saturday_Morning();

// Points JARAS_DATA_ROOT at `root` and puts the program-wide values back to a fresh start.
void Use_Data_Root(const QString& root);

struct TWindow_Fixture
{
    // Creates the window and runs its creation; `show` shows it, which runs its first showing.
    explicit TWindow_Fixture(bool arabic, bool show = true);

    QTemporaryDir Dir;
    QString Root;
    TForm_DataModule Data_Module;
    TScripted_Prompts Prompts;
    TRecording_Desktop Desktop;
    TFixed_Time_Source Time;
    // Last, so that it goes first: the window stores the clock's address on its way out.
    std::unique_ptr<TForm_Alarm> Window;
};
