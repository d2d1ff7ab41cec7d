#pragma once
// A data folder with its database open and the store on it, for tests of the store,
// plus a short way to add alarms with sensible defaults.

#include "core/program_values.h"
#include "scripted_prompts.h"
#include "store/data_module.h"
#include "store/remarks.h"

#include <QTemporaryDir>
#include <QTime>

#include <memory>

// An alarm with the defaults most tests want: a sound alarm at 07:00 on every weekday on
// output 1, described as "bell", with no sound file to copy.
struct TTest_Alarm : TAlarm
{
    TTest_Alarm()
    {
        Start.Time = QTime(7, 0);
        Days.fill(true);
        Outputs[0] = true;
        Description = QStringLiteral("bell");
    }
};

// The faces show what the store hands back for the operator; a test that calls the store
// directly plays the face: it shows the result's notices through its prompts and goes on
// with the result.
template <typename TResult>
TResult Told(TPrompts& prompts, TResult result)
{
    Show(prompts, result.Notices);
    return result;
}
inline TNotices Told(TPrompts& prompts, TNotices notices)
{
    Show(prompts, notices);
    return notices;
}

class TStore_Fixture
{
public:
    // A fresh data root with one data folder "School", current and connected.
    TStore_Fixture();
    ~TStore_Fixture();

    QTemporaryDir Dir;
    TScripted_Prompts Prompts;
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;

    // Adds a table, leaving the active table as it is; returns its id.
    int Add_Table(const QString& name);
    // Adds through the store's insert; returns the new alarm's id, -1 when not stored.
    int Add_Alarm(int profile_id, const TAlarm& alarm);
    // Changes alarm `id` through the store, as the editor does on the listed row.
    TSave_Result Edit_Alarm(int id, bool replace_file, const TAlarm& alarm);
    // Lists every alarm of the table, as the list does with every filter box ticked.
    void List_All(int profile_id);
    QString Value(const QString& statement) { return Data_Module.Get_Query_Value(statement); }
    QString Songs_File(int id, const QString& extension) const;
    // Path of a sound file of the test fixtures.
    static QString Fixture_File(const QString& name);
};
