#pragma once
// The schedule store: every read and write of alarms, alarm tables and settings rows
// goes through the one TRemarks object that the main window owns. Its methods live in
// files by concern (remarks_*.cpp).

#include "store/alarm.h"
#include "store/file_numbers.h"
#include "store/list_entry.h"
#include "store/numbered_alarms.h"
#include "store/place_value.h"
#include "store/programming_run.h"
#include "store/ring_labels.h"
#include "store/store_result.h"

struct TFile_Numbers;

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class TDesktop;
class TFiles_Aside;
class TForm_DataModule;
class TPrompts;
class TProgress_Indicator;
class TQuery;

// The editor's checks before storing, in their order; each has its message.
enum class TAlarm_Check : std::uint8_t {
    Passed,
    End_After_Midnight,
    No_Sound_File,
    No_Description,
    Lesson_End_Not_After_Start,
    No_Weekday,
    No_Output,
    // Types 2 and 3 with their control port's output ticked (Plays_On_Control_Port).
    Control_Port_Output,
    Too_Many_Lessons,
    // Every weekday asked for is full (512 alarms of the table, or the clock's most
    // of all tables): an alarm that would ring on no day is not stored.
    No_Room_On_Any_Day,
};

// What an add or a change did. Declined: the operator said No to the overlap question,
// nothing was stored and the editor stays open. Refused: a check failed (Check says
// which), nothing was stored and the editor stays open. Failed: Notices say why.
enum class TSave_Outcome : std::uint8_t { Stored, Declined, Refused, Failed };

struct TSave_Result
{
    TSave_Outcome Outcome = TSave_Outcome::Failed;
    // The alarm's id when it was stored.
    int Id = 0;
    TAlarm_Check Check = TAlarm_Check::Passed;
    // For the face to show, in order: weekdays dropped for want of room, why it failed.
    TNotices Notices;
    bool Stored() const { return Outcome == TSave_Outcome::Stored; }
    // The editor closes unless the operator declined or a check refused the alarm.
    bool Closes_Editor() const { return Outcome != TSave_Outcome::Declined && Outcome != TSave_Outcome::Refused; }
};
// The check's message in the current language.
QString Alarm_Check_Message(TAlarm_Check check);

struct TAlarm_Check_Context
{
    bool Adding = true;
    // The end check takes the fixed-start picker's time, even for a relative start.
    QTime End_Check_Start = QTime(0, 0);
    // Changing: whether the stored alarm was already a lesson alarm.
    bool Stored_Was_Lesson = false;
    // A control-only alarm keeps a description given with it instead of "Control".
    bool Keep_Description = false;
};

enum class TLesson_Flag : std::uint8_t { Priority, Display_Off };

// The steps of a change that moves a row and its sound file together. Not every change
// passes each (a delete moves its file aside before it writes the row). A change stopped
// at any of them leaves the old row with its old file, or (from Committed on) the new
// row with its new file, once the store is opened again.
enum class TFile_Step : std::uint8_t {
    Row_Written,       // the row is changed in the open transaction
    File_Copied,       // the new sound is on disk under its work name
    File_Moved_Aside,  // the old stored file is under its work name
    File_Renamed,      // the new sound is under its stored name
    Committed,         // the row change is committed; the old file is still to be removed
};

// What a table name is refused for. A name that is empty, only blanks, or holds a
// control or format character (tab, line break, direction marks ...) is refused as an
// empty one: it would print mangled or look like another table's name. Gone: the table
// being renamed was deleted meanwhile (the result's notice says so).
enum class TTable_Name_Check : std::uint8_t { Passed, Empty, Control_Character, Used, Gone };
// The checks of the name alone; Passed says nothing yet about other tables' names.
TTable_Name_Check Check_Table_Name_Text(const QString& name);
// The operator's message for a refused table name (Used, Control_Character, Empty), in
// the current language; empty for Passed and Gone (the result's notice tells that one).
QString Table_Name_Check_Message(TTable_Name_Check check);
// The question asked before the table `name` is deleted with its alarms.
QString Delete_Table_Question(const QString& name);

// Whether a new table becomes the active one: it does, as the operator who creates a
// table goes on working in it; Left_As_Is only builds tables without choosing one.
enum class TTable_Activation : std::uint8_t { Made_Active, Left_As_Is };

// What creating or renaming a table did: Stored with the table's id, or refused.
struct TTable_Result
{
    TTable_Name_Check Check = TTable_Name_Check::Empty;
    int Id = -1;
    // Gone: the notice that says so.
    TNotices Notices;
    bool Stored() const { return Check == TTable_Name_Check::Passed; }
};

// What a delete did: whether rows went, and what the face is to tell (the row or table
// gone meanwhile, a file that could not be moved, files left after the commit).
struct TDelete_Result
{
    bool Deleted = false;
    TNotices Notices;
};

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
    // Progress of sound file preparation; set by the main window, may stay null.
    TProgress_Indicator* Progress_bar = nullptr;
    TProgress_Indicator* Label_Progress = nullptr;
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
    // The current row of the list query as an alarm value.
    TAlarm Current_Alarm() const;
    // Adds an alarm to its table (alarm.Profile_Id), copying alarm.Sound_Path into Songs/.
    TSave_Result Insert_Into_DB_Lessons(const TAlarm& alarm);
    // Changes the current alarm of the list; its table stays. With Replace_File the
    // sound columns and the stored file follow alarm.Sound_Path.
    TSave_Result Edit_Inside_DB_Lessons(bool Replace_File, const TAlarm& alarm);
    // The editor's checks, in the editor's order; the first that fails is returned.
    // Adding a control-only alarm fills in the data folder's placeholder sound first.
    TAlarm_Check Check_Alarm(TAlarm& alarm, const TAlarm_Check_Context& context);
    // What both faces do with an alarm the operator has entered: Check_Alarm (context
    // gives End_Check_Start and Keep_Description; `alarm` takes the placeholder sound of
    // a control-only alarm even when refused), then the full weekdays dropped with their
    // notices (CheckAddAlarm, CheckEditAlarm), then the add or the change with its
    // overlap question. A failed check is Refused with the check and no notice.
    // `before_storing` runs once the checks have passed, before anything is written and
    // before the overlap question, with the notices of the dropped weekdays: the face
    // shows them there, so the operator reads them in the order their causes were met
    // (and the window closes its player on the sound). Without it they come back in the
    // result, before the notices of the add or change.
    using TBefore_Storing = std::function<void(const TNotices& dropped_days)>;
    TSave_Result Check_And_Add_Alarm(TAlarm& alarm, const TAlarm_Check_Context& context,
                                     const TBefore_Storing& before_storing = {});
    // The same for the current alarm of the list (Edit_Inside_DB_Lessons).
    TSave_Result Check_And_Change_Alarm(bool Replace_File, TAlarm& alarm, const TAlarm_Check_Context& context,
                                        const TBefore_Storing& before_storing = {});
    // Start proposed for a new alarm: one minute after the latest end in the table.
    QTime Get_Max_FinishTime(int Profile_Id);
    int Get_LesssonAlarm_Count(int Profile_Id);
    // Lists the table of alarm `id` with every filter ticked and makes it the current
    // row; false when there is no such alarm.
    bool Select_Alarm(int id);
    // Inverts a panel flag of the current alarm, which must be a lesson alarm; false
    // when it is not (nothing changes then).
    bool Invert_Lesson_Flag(TLesson_Flag flag);
    // Deletes the current alarm, or every alarm the list shows, with their sound files.
    // Delete's row went or not (declined, or its file could not go); Delete_All gives
    // only what is to be told.
    TDelete_Result Delete();
    TNotices Delete_All();
    // Called at each step of a change that moves a row and its sound file; tests stop
    // the program there. Empty in the program.
    std::function<void(TFile_Step)> Step_Reached;
    // On a connection for changes to the current data folder's database: finishes or
    // undoes what a change killed halfway left in Songs/, and repairs what no single
    // change can (Repair_Data_Folder). Skipped while another program is writing: that
    // program, or the next opening, does it.
    void Recover_Stored_Files();
    // Unticks, with a notice each, the weekdays on which the table already holds 512 alarms,
    // then those on which the whole folder holds the most alarms the clock takes in a day.
    TNotices CheckAddAlarm(BooleanArray& Days, int profile_id);
    // Before changing alarm `id`: unticks, with a notice each, the weekdays it does not
    // run on yet on which the whole folder holds the most alarms the clock takes in a day.
    TNotices CheckEditAlarm(BooleanArray& Days, int id);

    // Composes the list query for these filters and the alarm table, and reopens Query_Time.
    // (The three flags filter the list; they are not the current alarm's fields of the
    // same meaning.)
    void Filter_Lessons(const BooleanArray& Days, const OutputArray& Outputs, bool Lessons_Only,
                        bool Priority_Only, bool Display_Off_Only, int current_profile_id);

    // The export query: runs on the data module's Query_Temp and leaves there
    // the alarms of the list's last filter, in its order, in 25 columns: 17 titled in the
    // interface language (type, start, ends, name, file, lengths, weekdays, outputs 1 and
    // 2), then the working values t1, tc, ts, af, rh, rm, lh and lm. Throws TDatabase_Error.
    void Prepare_Print_Lessons();

    // Stored visibility of the list's columns: (column index, shown) per stored row.
    QVector<QPair<int, bool>> Read_GridColumns_State();
    void Save_GridColumn_State(int i, bool v);

    // The alarm tables in their order, and the entry to select: the active table, else
    // (for a drop-down box) the first; -1 when nothing is to be selected.
    struct TProfile_List
    {
        QVector<TList_Entry> Entries;
        int Selected = -1;
    };
    TProfile_List Fill_Profile_List(bool Is_Combo_Box);
    // Id of the active table; -1 when none is marked active.
    int Active_Profile_Id();
    // A table's name as stored; empty text when there is no such table.
    QString Profile_Name(int Profile_Id);
    // One line of the command line's table listing.
    struct TProfile_Row
    {
        int Sort_Id = 0;
        int Id = 0;
        QString Name;
        int Alarm_Count = 0;
        bool Active = false;
    };
    // Every table in the order of the window's table box, with its number of alarms.
    QVector<TProfile_Row> Profile_Rows();
    // Whether `name` may name a table: its text, then the other tables' names (letter
    // case ignored), the table `except_id` left out.
    TTable_Name_Check Check_Table_Name(const QString& name, int except_id = -1);
    // Creates a table at the end of the order, when the name passes Check_Table_Name,
    // and makes it the active table in the same transaction.
    TTable_Result AddNewConfiguration(const QString& profile_name,
                                      TTable_Activation activation = TTable_Activation::Made_Active);
    // Renames the table with this id, when the new name passes Check_Table_Name.
    TTable_Result Update_AlarmGroup(int profile_id, const QString& new_name);
    // Deletes the table with this id, its alarms and their stored sound files, all or
    // nothing, and makes the first remaining table active when it was the active one;
    // not deleted (the notices say why) when a file could not be moved or the table has gone.
    TDelete_Result Delete_AlarmGroup(int profile_id);
    void Resort_AlarmGroup();
    // Gives the tables listed by id the positions 1, 2, 3 ... in this order.
    void Update_Profile_Order(const QVector<int>& ids_in_order);
    void Save_Group_ID(int Group_ID);
    // Every alarm of the table, by id: what a printed timetable lays out.
    QVector<TAlarm> Table_Alarms(int profile_id);
    // Ids of the tables with this name, compared without regard to letter case, in the
    // tables' order. A copied database may hold two names that differ in case only.
    QVector<int> Find_Profile_Ids(const QString& profile_name);
    // The one table with this name; -1 when none or more than one has it.
    int Find_Profile_Id(const QString& profile_name);

    // Everything a programming run needs, built in the order the clock needs it: the
    // sound files prepared (their numbers), then the image compiled with those numbers and
    // `sound_delay`, and the counts per weekday. When the preparation fails, nothing is
    // compiled unless `compile_anyway` (the text dump, which shows what would be sent).
    TProgramming_Run Compile_Programming_Run(int sound_delay, bool compile_anyway = false);
    // Prepares the numbered sound files for the clock's flash memory in
    // Profiles/Sounds/010; ready only when every file was copied.
    TPrepared_Sounds Copy_Files_Lessons();
    // Compiles every alarm of every table into the clock's image; an alarm's file number
    // is its place in `file_names` plus one, 0 when it is not there.
    // With `labels`, also notes what the day view shows of each numbered alarm, read from
    // the same rows.
    TSchedule_Image Generate_Alarm_Data_Lessons(const QStringList& file_names, int sound_delay,
                                                TRing_Labels* labels = nullptr);
    // The same with the file numbers given by id (the day view reads them straight from
    // the database, with no list of names). With `only_day` (Saturday 0 .. Friday 6) only
    // that day's section is built, byte for byte as in the whole image; the other
    // sections are left empty, with count 0.
    TSchedule_Image Generate_Image(const TFile_Numbers& file_numbers, int sound_delay, TRing_Labels* labels = nullptr,
                                   int only_day = -1);
    // The whole image the next programming run would send, compiled read-only as
    // Day_View_Source compiles it, with the alarm behind each file number: in one pass
    // over the alarms, where the day view's numbers take a second.
    TNumbered_Image Numbered_Image(int sound_delay);
    // Alarms of all tables per weekday, Saturday first.
    AlarmsInDay GetAlarmCountDays_Lessons();
    // The next programming run's schedule against what the clock can take, counted on
    // the tables (numbered as the preparation will number them); prepares nothing.
    TImage_Limits Programming_Limits();

    // Sound delay (settings row 1): whole seconds; 0 when missing or not a number.
    int Get_Sound_Delay();
    // Stores `V` in settings row 1 (never inserts it) and sets the program's sound delay.
    void Set_Sound_Delay(const QString& V);
    // The clock's address (settings row 21), created with "192.168.1.50" when missing.
    QString Get_IP();
    // The school's place (settings group Place_Group): nothing when the folder has none
    // yet or a row of it does not read as its value.
    std::optional<TPlace> Get_Place();
    // Stores the place, every row in one transaction; a value out of range is refused
    // with the operator's message (in the current language) and nothing is written.
    TNotice Set_Place(const TPlace& place);
    // One day of the week as the next programming run would send it (`day_index`,
    // Saturday 0 .. Friday 6: that section alone, the others empty), compiled without
    // preparing any sound file (the files are numbered in the order the preparation gives
    // them), and what the store knows of the alarms and tables that the section names by
    // number.
    struct TDay_View_Source
    {
        int Day_Index = -1;
        TSchedule_Image Image;
        AlarmsInDay Counts{};
        TRing_Labels Labels;
        // The file number each alarm was given: which alarm a record stands for.
        TFile_Numbers File_Numbers;
    };
    // With `day_index` -1, every day: the whole image, as the next run would send it.
    TDay_View_Source Day_View_Source(int sound_delay, int day_index);
    // The tables' names and numbers, as the labels of an image give them.
    void Read_Table_Labels(TRing_Labels& labels);
    // The file number each alarm gets from the next preparation, worked out without
    // preparing anything.
    TFile_Numbers Preparation_File_Numbers();
    void Set_IP(const QString& V);

protected:
    // Generate_Image and Numbered_Image: the file numbers given, or (without them) given
    // to `numbered` from the compile's own rows.
    TSchedule_Image Compile_Image(const TFile_Numbers* file_numbers, int sound_delay, TRing_Labels* labels, int only_day,
                                  TNumbered_Alarms* numbered);

    // Brings the list's row of alarm `id` in step with its stored row after an add or a
    // change: that row alone is read, with the list's own statement, and put at its place
    // in the list's order, or dropped when it no longer passes the filters. The whole
    // list is read again only when it holds some other statement than the refresh's.
    void Refresh_List_Row(int id);
    // After a change: Refresh_List_Row, then the alarm current (the first row when the
    // filters now hide it).
    void Show_Changed_Row(int id);
    // The list refresh's statement in two parts: the select up to its "where", and the
    // condition of SQL_Where without its order.
    QString List_Select;
    QString List_Condition;

    // Whether an alarm of this table on one of these weekdays sounds at the same time.
    bool Has_Overlap(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                     int exclude_id);
    // Asks about an overlap when there is one; false when the operator declines.
    bool Overlap_Accepted(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                          int exclude_id);
    QString Stored_Sound_Path(int id, const QString& extension) const;
    // Alarms of existing tables per weekday, and those that run on any weekday (one
    // sound file each), as the preparation and the compile select them; in full, not
    // cut to the settings frame's 16 bits.
    struct TScheduled_Counts
    {
        std::array<int, 7> Days{};
        int Files = 0;
    };
    TScheduled_Counts Scheduled_Counts();
    // Unticks, with a notice each, the ticked weekdays not in `already` on which the
    // whole folder holds the most alarms the clock takes in a day.
    TNotices Refuse_Full_Clock_Days(BooleanArray& Days, const BooleanArray& already);
    // With the write lock held, just before an alarm's row is written: unticks, with their
    // notices in `filled`, the weekdays that filled up since the editor counted them
    // (CheckAddAlarm for a new alarm of table `profile_id`, `changed_id` < 0; else
    // CheckEditAlarm for alarm `changed_id`). False when days were ticked and none is
    // left. The count and the write are then one transaction, so the limits hold
    // whatever other programs add meanwhile.
    bool Room_Left_Under_Lock(BooleanArray& Days, int profile_id, int changed_id, TNotices& filled);
    // Work done with the write lock held (TWrite_Transaction): puts back or removes
    // what killed changes left in Songs/.
    void Tidy_Stored_Files();
    // With the write lock held, at the opening: alarms whose table is gone are deleted,
    // stored files named like ours ("<id>.<ext>") that no row names are removed, the
    // first table is made active when tables exist and none is, and the index that the
    // table lookups need is added where the database lacks it.
    void Repair_Data_Folder();
    // Checked with the write lock held, after another program may have deleted them.
    bool Alarm_Exists(int id);
    // The stored sound of the alarm as its row names it now, read under the caller's
    // write lock: another program may have changed its extension since the list was read.
    QString Stored_Sound_Of_Row(int id);
    bool Table_Exists(int profile_id);
    // What tells the operator that the alarm or the table of a change has gone meanwhile.
    static TNotice Alarm_Gone_Notice(int id);
    static TNotice Table_Gone_Notice(int profile_id);
    // After the lock is given up: drops alarm `id`, gone, from the list, and gives the
    // result of a change that stored nothing, with the notice that it has gone.
    TSave_Result Alarm_Gone(int id);
    // Makes the first table (in the tables' order) active when none is.
    void Keep_A_Table_Active();
    // A text that changes whenever the alarm's sound columns do; empty without a row.
    QString Sound_Fingerprint(int id);
    void Reach(TFile_Step step)
    {
        if (Step_Reached)
            Step_Reached(step);
    }
    // What tells the operator which files a committed delete could not remove; no text
    // when none stayed.
    static TNotice Files_Left_Notice(const QStringList& files);
    // A delete of rows with their stored files, with the write lock held: `delete_rows`
    // deletes rows, moving each one's file aside through `files` before its row goes,
    // and says whether to commit. A refusal or a database error puts the files back and
    // keeps every row; after the commit `committed` runs, then the moved files are
    // removed and those that stay are noted. Deleted when the delete committed.
    TDelete_Result Delete_With_Files(const std::function<bool(TFiles_Aside& files)>& delete_rows,
                           const std::function<void()>& committed = {});

    TForm_DataModule& Data_Module;
    TPrompts& Prompts;
    TDesktop* Desktop;
};
