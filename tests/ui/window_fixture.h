#pragma once
// The main window as the program starts it, on a data root of its own with one data
// folder "Default", in the language asked for, with a clock that says what the test sets.

#include "support/loopback_dialer.h"
#include "support/recording_desktop.h"
#include "support/scripted_prompts.h"
#include "core/time_source.h"
#include "store/data_module.h"
#include "ui/form_alarm.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTime>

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

// The controls the window's parts hand over to its handlers, as tests reach them.
inline const TSide_Panel_Controls& Side_Of(const TForm_Alarm& window)
{
    return window.Side_Panel->Controls();
}
TAlarm_List_Filter_Controls Filters_Of(const TForm_Alarm& window);
inline const TAlarm_List_Controls& List_Of(const TForm_Alarm& window)
{
    return window.Alarm_List->Controls();
}
// The editor and the list's filters keep their controls to themselves; tests find them by
// their objectNames, and a name that is gone fails the test at once.
TAlarm_Editor_Controls Editor_Of(const TForm_Alarm& window);
// A control that no part hands over, by its objectName.
template <class Control> Control* Named(const TForm_Alarm& window, const char* name)
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

struct TWindow_Fixture
{
    // Creates the window and runs its creation; `show` shows it, which runs its first showing.
    explicit TWindow_Fixture(bool arabic, bool show = true);

    // The control of the window (or of one of its dialogs) with this objectName.
    template <class Control>
    Control* Find(const char* name, QWidget* owner = nullptr) const
    {
        return (owner ? owner : static_cast<QWidget*>(Window.get()))->findChild<Control*>(QString::fromLatin1(name));
    }
    // Presses a control as the operator does.
    void Click(const char* name, QWidget* owner = nullptr) const;

    // Adds a table through the store, leaving the active table as it is; returns its id.
    int Add_Table(const QString& name);
    // Adds a sound alarm on every weekday with the test tone as its sound; returns its id.
    int Add_Alarm(int profile_id, const QTime& start);
    // Refills the table box and the list as the window's showing does.
    void Refresh();
    QString Value(const QString& statement) { return Data_Module.Get_Query_Value(statement); }

    QTemporaryDir Dir;
    QString Root;
    TForm_DataModule Data_Module;
    TScripted_Prompts Prompts;
    TRecording_Desktop Desktop;
    TFixed_Time_Source Time;
    // The clock's link dials the loopback address only; the test fails when it is asked
    // for another one it did not expect.
    TLoopback_Dialer Dialer;
    // Last, so that it goes first: the window stores the clock's address on its way out.
    std::unique_ptr<TForm_Alarm> Window;
};
