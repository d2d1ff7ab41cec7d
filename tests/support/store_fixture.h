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

struct TAlarm_Entry
{
    QTime Start = QTime(7, 0);
    bool Start_Relative = false;
    bool Start_Negative = false;
    int Type = 0;
    int Duration_Ms = 0;
    int Control_Seconds = 0;
    BooleanArray Days{true, true, true, true, true, true, true};
    std::array<bool, 8> Outputs{true, false, false, false, false, false, false, false};
    bool Lesson = false;
    QTime Lesson_End = QTime(0, 0);
    bool End_Relative = false;
    bool End_Negative = false;
    bool Priority = false;
    bool Display_Off = false;
    QString File;  // empty: no sound file is copied
    QString Description = QStringLiteral("bell");
    QString Name;
};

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

    int Add_Table(const QString& name);
    // Adds through the store's insert; returns the new alarm's id.
    int Add_Alarm(int profile_id, const TAlarm_Entry& entry);
    // Lists every alarm of the table, as the list does with every filter box ticked.
    void List_All(int profile_id);
    QString Value(const QString& statement) { return Data_Module.Get_Query_Value(statement); }
    QString Songs_File(int id, const QString& extension) const;
    // Path of a sound file of the test fixtures.
    static QString Fixture_File(const QString& name);
};
