#pragma once
// The schedule store: every read and write of alarms, alarm tables and settings rows
// goes through the one TRemarks object that the main window owns. Its methods live in
// files by concern (remarks_*.cpp).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <cstdint>

class TForm_DataModule;
class TPrompts;
class TProgress_Indicator;
class TQuery;

// Weekdays Saturday .. Friday of an alarm being added.
using BooleanArray = std::array<bool, 7>;
// Alarms per weekday, Saturday .. Friday.
using AlarmsInDay = std::array<std::uint16_t, 7>;

class TRemarks
{
public:
    TRemarks(TForm_DataModule& data_module, TPrompts& prompts);
    virtual ~TRemarks();
    TRemarks(const TRemarks&) = delete;
    TRemarks& operator=(const TRemarks&) = delete;

    // Condition and order of the last list query, reused by print and export.
    QString SQL_Where;
    // Expressions that turn alarm types and anchor indexes into the current language's words.
    QString Select_AlarmType;
    QString R_Time;
    QString L_FinishTime;
    // Alarm ids in the order their sound files were numbered for the clock.
    QStringList File_Names;
    // Progress of sound file preparation; set by the main window, may stay null.
    TProgress_Indicator* Progress_bar = nullptr;
    TProgress_Indicator* Label_Progress = nullptr;
    // The device schedule image.
    QByteArray Alarm_Array;
    // The data module's list query: the current alarm is its current row.
    TQuery* Query_Time = nullptr;

    // The in-memory alarm record.
    std::int32_t val_ID = 0;
    std::int32_t Val_Run_Hour = 0;
    std::int32_t Val_Run_Minute = 0;
    std::int32_t Val_LessonFinish_Hour = 0;
    std::int32_t Val_LessonFinish_Minute = 0;
    std::int32_t Val_File_Duration = 0;
    std::int32_t Val_Control_Duration = 0;
    bool Val_Is_AlarmStart_Relative = false;
    bool Val_Is_AlarmStart_Negative = false;
    bool Val_Is_AlarmEnd_Relative = false;
    bool Val_Is_AlarmEnd_Negative = false;
    std::uint8_t Val_AlarmType = 0;
    std::uint8_t Val_ControlPort_Number = 0;
    QString Val_Description;
    QString Val_TaskName;
    QTime Val_Run_Time;
    bool Val_Day1 = false;
    bool Val_Day2 = false;
    bool Val_Day3 = false;
    bool Val_Day4 = false;
    bool val_Day5 = false;
    bool Val_Day6 = false;
    bool Val_Day7 = false;
    // Outputs 1 .. 32; only 1 .. 8 have columns.
    std::array<bool, 32> Val_Out{};
    bool Is_Alarm_Lesson = false;
    bool Has_Priority = false;
    bool Is_Display_Off = false;
    QTime Lesson_End;

    // Sound delay (settings row 1): whole seconds; 0 when missing or not a number.
    int Get_Sound_Delay();
    // Stores `V` in settings row 1 (never inserts it) and sets the program's sound delay.
    void Set_Sound_Delay(const QString& V);
    // The clock's address (settings row 21), created with "192.168.1.50" when missing.
    QString Get_IP();
    void Set_IP(const QString& V);

protected:
    TForm_DataModule& Data_Module;
    TPrompts& Prompts;
};
