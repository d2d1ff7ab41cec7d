#pragma once
// The schedule store: every read and write of alarms, alarm tables and settings rows
// goes through the one TRemarks object that the main window owns. Its methods live in
// files by concern (remarks_*.cpp).

#include "list_entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <array>
#include <cstdint>

class TDesktop;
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
    // `desktop` removes old prepared sound folders and opens folders for the operator;
    // without one, folders are deleted for good and nothing is opened.
    TRemarks(TForm_DataModule& data_module, TPrompts& prompts, TDesktop* desktop = nullptr);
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

    // Path of the current alarm's stored sound file, or empty text when the list is empty.
    QString Sound_File();
    // Copies the current row of the list query into the in-memory alarm record.
    void Get_Values_From_DB_Lessons();
    // Adds an alarm; false when the operator declined at the overlap warning.
    bool Insert_Into_DB_Lessons(const QString& File_Name, const QString& File_Description, const QString& Task_Name,
                                int File_Duration, bool Is_LessonStart_Relative, bool Is_LessonStart_Negative,
                                bool Is_LessonEnd_Relative, bool Is_LessonEnd_Negative, const QTime& Run_Time,
                                std::uint8_t Alarm_Type, std::uint8_t ControlPort_Number, int Control_Duration,
                                const BooleanArray& Days, const std::array<bool, 8>& Outputs, int profile_id,
                                bool Is_Alarm_Lesson, bool Has_Priority, bool Is_Display_Off,
                                const QTime& Lesson_Finish_Time);
    // Changes the current alarm; false when the operator declined at the overlap warning.
    bool Edit_Inside_DB_Lessons(bool Replace_File, const QString& File_Name, const QString& File_Description,
                                const QString& Task_Name, int File_Duration, bool Is_LessonStart_Relative,
                                bool Is_LessonStart_Negative, bool Is_LessonEnd_Relative, bool Is_LessonEnd_Negative,
                                const QTime& Run_Time, std::uint8_t Alarm_Type, std::uint8_t ControlPort_Number,
                                int Control_Duration, const BooleanArray& Days, const std::array<bool, 8>& Outputs,
                                bool Is_Alarm_Lesson, bool Has_Priority, bool Is_Display_Off,
                                const QTime& Lesson_Finish_Time);
    // Deletes the current alarm, or every alarm the list shows, with their sound files.
    void Delete();
    void Delete_All();
    // Unticks, with a message each, the weekdays on which the table already holds 512 alarms.
    void CheckAddAlarm(BooleanArray& Days, int profile_id);

    // Composes the list query for these filters and the alarm table, and reopens Query_Time.
    void Filter_Lessons(const BooleanArray& Days, const std::array<bool, 8>& Outputs, bool Is_Alarm_Lesson,
                        bool Has_Priority, bool Is_Display_Off, int current_profile_id);

    // The alarm tables in their order, and the entry to select: the active table, else
    // (for a drop-down box) the first; -1 when nothing is to be selected.
    struct TProfile_List
    {
        QVector<TList_Entry> Entries;
        int Selected = -1;
    };
    TProfile_List Fill_Profile_List(bool Is_Combo_Box);
    void AddNewConfiguration(const QString& profile_name);
    void Update_AlarmGroup(const QString& old_name, const QString& new_name);
    void Delete_AlarmGroup(const QString& group);
    void Resort_AlarmGroup();
    // Gives the tables listed by id the positions 1, 2, 3 ... in this order.
    void Update_Profile_Order(const QVector<int>& ids_in_order);
    void Save_Group_ID(int Group_ID);
    // Id of the table with this name, compared without regard to letter case; -1 when none.
    int Find_Profile_Id(const QString& profile_name);

    // Prepares the numbered sound files for the clock's flash memory in
    // Profiles/Sounds/010 and fills File_Names; true only when every file was copied.
    bool Copy_Files_Lessons();
    // Compiles every alarm of every table into the clock's image (Alarm_Array, Max_Table_Order).
    QByteArray Generate_Alarm_Data_Lessons();
    // Alarms of all tables per weekday, Saturday first.
    AlarmsInDay GetAlarmCountDays_Lessons();

    // Sound delay (settings row 1): whole seconds; 0 when missing or not a number.
    int Get_Sound_Delay();
    // Stores `V` in settings row 1 (never inserts it) and sets the program's sound delay.
    void Set_Sound_Delay(const QString& V);
    // The clock's address (settings row 21), created with "192.168.1.50" when missing.
    QString Get_IP();
    void Set_IP(const QString& V);

protected:
    // Whether an alarm of this table on one of these weekdays sounds at the same time.
    bool Has_Overlap(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                     int exclude_id);
    // Asks about an overlap when there is one; false when the operator declines.
    bool Overlap_Accepted(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                          int exclude_id);
    QString Stored_Sound_Path(int id, const QString& extension) const;
    // Deletes a stored sound file after clearing its read-only flag; 0 or the system's error number.
    int Remove_Stored_File(const QString& path) const;

    TForm_DataModule& Data_Module;
    TPrompts& Prompts;
    TDesktop* Desktop;
};
