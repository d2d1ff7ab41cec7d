// The store's handling of single alarms: loading, adding, changing and deleting them,
// with each alarm's stored sound file kept in step with its row.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/database_error.h"
#include "store/files_aside.h"
#include "store/jet_functions.h"
#include "store/stored_file_texts.h"
#include "store/stored_files.h"
#include "store/stored_time.h"
#include "store/write_transaction.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "core/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Time_Text(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("00:00:00");
}

// Yes/No columns hold -1 for true.
int Yes_No(bool value)
{
    return value ? -1 : 0;
}

bool Is_True(const QVariant& value)
{
    return value.toInt() != 0;
}

int Seconds_Of(const QTime& time)
{
    return time.isValid() ? time.hour() * 3600 + time.minute() * 60 + time.second() : 0;
}

// " or day1 or day3 ..." for the ticked weekdays; empty when none is ticked.
QString Ticked_Days_Condition(const BooleanArray& days)
{
    QString condition;
    for (int i = 0; i < 7; ++i) {
        if (days[i])
            condition += QStringLiteral(" or day%1").arg(i + 1);
    }
    return condition;
}

struct TFile_Parts
{
    QString Name;
    QString Extension;
};

TFile_Parts Split_File_Name(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return {name, dot < 0 ? QString() : name.mid(dot + 1)};
}

QString Songs_Folder()
{
    return Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs"));
}

}  // namespace

QString TRemarks::Stored_Sound_Path(int id, const QString& extension) const
{
    return Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs/%1.%2").arg(id).arg(extension));
}

QString TRemarks::Sound_File()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return {};
    return Stored_Sound_Path(Query_Time->Field(QStringLiteral("id")).toInt(),
                             Query_Time->Field(QStringLiteral("extension")).toString());
}

TAlarm TRemarks::Current_Alarm() const
{
    const TQuery& row = *Query_Time;
    const auto field = [&](const char* name) { return row.Field(QString::fromLatin1(name)); };
    // Any time the database holds, read as the list and the image read it; one that
    // cannot be read at all is midnight, as the list's hour and minute are then 0.
    const auto stored_time = [&](const char* name) { return Read_Stored_Time(field(name)).value_or(QTime(0, 0)); };
    TAlarm alarm;
    alarm.Id = field("id").toInt();
    alarm.Profile_Id = field("profile_id").toInt();
    alarm.Alarm_Type = Alarm_Type_From_Stored(field("alarm_type").toInt());
    alarm.Task_Name = field("task_name").toString();
    alarm.Description = field("description").toString();
    alarm.File_Name = field("file_name").toString();
    alarm.Extension = field("extension").toString();
    alarm.File_Duration = field("file_duration").toInt();
    alarm.Start = {stored_time("run_time"), Is_True(field("is_lesson_start_relative")),
                   Is_True(field("is_lesson_start_negative"))};
    alarm.Lesson_End = {stored_time("lesson_finish_time"), Is_True(field("is_lesson_end_relative")),
                        Is_True(field("is_lesson_end_negative"))};
    alarm.ControlPort_Number = field("controlport_number").toInt();
    alarm.Control_Duration = field("control_duration").toInt();
    for (int i = 0; i < 7; ++i)
        alarm.Days[i] = Is_True(row.Field(QStringLiteral("day%1").arg(i + 1)));
    for (int i = 0; i < 8; ++i)
        alarm.Outputs[i] = Is_True(row.Field(QStringLiteral("output%1").arg(i + 1)));
    alarm.Is_Alarm_Lesson = Is_True(field("is_alarm_lesson"));
    alarm.Has_Priority = Is_True(field("has_priority"));
    alarm.Is_Display_Off = Is_True(field("is_display_off"));
    return alarm;
}

void TRemarks::Get_Values_From_DB_Lessons()
{
    const TAlarm alarm = Current_Alarm();
    const auto field = [&](const char* name) { return Query_Time->Field(QString::fromLatin1(name)); };
    val_ID = alarm.Id;
    Val_Description = alarm.Description;
    Val_TaskName = alarm.Task_Name;
    Val_File_Duration = alarm.File_Duration;
    Val_Run_Time = alarm.Start.Time;
    Val_Run_Hour = field("rh").toInt();
    Val_Run_Minute = field("rm").toInt();
    Val_LessonFinish_Hour = field("lh").toInt();
    Val_LessonFinish_Minute = field("lm").toInt();
    Val_AlarmType = std::uint8_t(alarm.Alarm_Type);
    Val_ControlPort_Number = std::uint8_t(alarm.ControlPort_Number);
    Val_Control_Duration = alarm.Control_Duration;
    Val_Is_AlarmStart_Relative = alarm.Start.Relative;
    Val_Is_AlarmStart_Negative = alarm.Start.Negative;
    Val_Is_AlarmEnd_Relative = alarm.Lesson_End.Relative;
    Val_Is_AlarmEnd_Negative = alarm.Lesson_End.Negative;
    bool* const days[7] = {&Val_Day1, &Val_Day2, &Val_Day3, &Val_Day4, &val_Day5, &Val_Day6, &Val_Day7};
    for (int i = 0; i < 7; ++i)
        *days[i] = alarm.Days[i];
    Val_Out.fill(false);
    std::copy(alarm.Outputs.begin(), alarm.Outputs.end(), Val_Out.begin());
    Is_Alarm_Lesson = alarm.Is_Alarm_Lesson;
    Has_Priority = alarm.Has_Priority;
    Is_Display_Off = alarm.Is_Display_Off;
    Lesson_End = alarm.Lesson_End.Time;
}

bool TRemarks::Select_Alarm(int id)
{
    const QString profile_id
        = Data_Module.Get_Query_Value(QStringLiteral("select profile_id from tbl_time where id = %1").arg(id));
    if (profile_id.isEmpty())
        return false;
    BooleanArray days;
    days.fill(true);
    OutputArray outputs;
    outputs.fill(true);
    Filter_Lessons(days, outputs, false, false, false, profile_id.toInt());
    return Query_Time->Locate(QStringLiteral("id"), id);
}

bool TRemarks::Has_Overlap(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                           int exclude_id)
{
    const QString days = Ticked_Days_Condition(Days);
    if (days.isEmpty())
        return false;
    // Intervals meet when neither lies wholly after the other; a shared end point counts.
    const int start = Seconds_Of(Run_Time);
    const int end = start + int(Jet_Round(File_Duration / 1000.0));
    const QString row_start = QStringLiteral("(hour(run_time) * 3600 + minute(run_time) * 60 + second(run_time))");
    QString statement = QStringLiteral("select count(*) from tbl_time where profile_id = %1 and (0%2)")
                            .arg(profile_id)
                            .arg(days);
    if (exclude_id >= 0)
        statement += QStringLiteral(" and id <> %1").arg(exclude_id);
    statement += QStringLiteral(" and not (%1 > %2 + round(file_duration / 1000.0) or %3 < %2)")
                     .arg(start)
                     .arg(row_start)
                     .arg(end);
    return Data_Module.Get_Query_Value(statement).toInt() > 0;
}

bool TRemarks::Overlap_Accepted(int profile_id, const BooleanArray& Days, const QTime& Run_Time, int File_Duration,
                                int exclude_id)
{
    if (!Has_Overlap(profile_id, Days, Run_Time, File_Duration, exclude_id))
        return true;
    return Prompts.Ask_Yes_No(
        Lang_Text(u"إضافة الملف في هذا التوقيت وبهذا الطول سيؤدي إلى حدوث تداخل في  مواعيد التنبيه. هل تريد المتابعة؟",
                  u"A sound of this length at this time overlaps other alarms. Do you want to continue?"),
        TMessage_Kind::Warning);
}

namespace {

// The columns an add writes, and their values from the alarm, in the same order. The
// sound columns come last, so that a change without a new sound can leave them out.
struct TRow_Values
{
    QStringList Columns;
    QVariantList Values;
};

TRow_Values Row_Values(const TAlarm& alarm, bool with_sound, const TFile_Parts& sound)
{
    TRow_Values row;
    const auto set = [&row](const char* column, const QVariant& value) {
        row.Columns << QString::fromLatin1(column);
        row.Values << value;
    };
    set("run_time", Time_Text(alarm.Start.Time));
    set("description", alarm.Description);
    set("task_name", alarm.Task_Name);
    set("alarm_type", int(alarm.Alarm_Type));
    set("controlport_number", alarm.ControlPort_Number);
    set("control_duration", alarm.Control_Duration);
    set("lesson_finish_time", Time_Text(alarm.Lesson_End.Time));
    set("is_alarm_lesson", Yes_No(alarm.Is_Alarm_Lesson));
    set("is_lesson_start_relative", Yes_No(alarm.Start.Relative));
    set("is_lesson_start_negative", Yes_No(alarm.Start.Negative));
    set("is_lesson_end_relative", Yes_No(alarm.Lesson_End.Relative));
    set("is_lesson_end_negative", Yes_No(alarm.Lesson_End.Negative));
    set("has_priority", Yes_No(alarm.Has_Priority));
    set("is_display_off", Yes_No(alarm.Is_Display_Off));
    for (int i = 0; i < 7; ++i) {
        row.Columns << QStringLiteral("day%1").arg(i + 1);
        row.Values << Yes_No(alarm.Days[i]);
    }
    for (int i = 0; i < 8; ++i) {
        row.Columns << QStringLiteral("output%1").arg(i + 1);
        row.Values << Yes_No(alarm.Outputs[i]);
    }
    if (with_sound) {
        set("file_duration", alarm.File_Duration);
        set("file_name", sound.Name);
        set("extension", sound.Extension);
    }
    return row;
}

}  // namespace

namespace {

// The table of an alarm being added was deleted by another program meanwhile.
struct TTable_Gone
{
};

// Every weekday of an alarm being added filled up meanwhile.
struct TNo_Day_Left
{
};

// The Arabic texts are the product's own and stay word for word; an operator working in
// English gets a sentence with the same meaning.
QString Save_Failed_Text()
{
    return Lang_Text(u"فشلت عملية الحفظ, عاود المحاولة مرة آخرى ", u"Saving failed, please try again");
}

QString Replace_Failed_Text()
{
    return Lang_Text(u"فشلت عملية الاستبدال. قم بإغلاق الملف المفتوح ثم عاود المحاولة مرة أخرى",
                     u"Replacing the sound file failed. Close the open file, then try again");
}

QString Sound_File_Busy_Text(const QString& description)
{
    return Lang_Text(QStringLiteral(u"لا يمكن حذف الملف ") + description + QStringLiteral(u".  قم بإغلاق الملف الصوتي أولاً"),
                     QStringLiteral("The file of \"") + description
                         + QStringLiteral("\" cannot be deleted. Close the sound file first"));
}

QString In_Folder(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// A database that could not take the change for a reason of its disk says so in the
// operator's language; any other failure keeps the store's own text.
QString Disk_Reason(const TDatabase_Error& error)
{
    return error.Failure == TDatabase_Failure::Disk_Full || error.Failure == TDatabase_Failure::Read_Only ? error.Text
                                                                                                        : QString();
}

}  // namespace

// The sound is copied in under a work name and renamed to Songs/<id>.<ext> before the
// row commits, all with the write lock held: a failure anywhere removes the file while
// no other program can have taken the same id, and a kill leaves a file whose id is
// above every committed one, which the next opening removes.
TSave_Result TRemarks::Insert_Into_DB_Lessons(const TAlarm& alarm)
{
    const TFile_Parts file = Split_File_Name(alarm.Sound_Path);
    if (alarm.Alarm_Type != TAlarm_Type::Control
        && !Overlap_Accepted(alarm.Profile_Id, alarm.Days, alarm.Start.Time, alarm.File_Duration, -1))
        return {TSave_Outcome::Declined, 0};

    const QString songs = Songs_Folder();
    int new_id = 0;
    bool stored = false;
    // Why it failed, when the operator can act on it.
    TLast_File_Step noted;
    QString database_failure;
    bool table_gone = false;
    // The weekdays that filled up while the operator was asked, and whether any is left.
    TNotices filled;
    bool no_day_left = false;
    try {
        if (noted(Make_Folder(songs))) {
            TWrite_Transaction transaction(Data_Module);
            Tidy_Stored_Files();
            // Another program may have deleted the table since it was chosen: nothing is
            // stored then, and no file is copied.
            table_gone = !Table_Exists(alarm.Profile_Id);
            if (table_gone)
                throw TTable_Gone{};
            // Counted again under the write lock, so that the limits of a day hold whatever
            // other programs add meanwhile: the count and the insert are one transaction.
            TAlarm placed = alarm;
            no_day_left = !Room_Left_Under_Lock(placed.Days, placed.Profile_Id, -1, filled);
            if (no_day_left)
                throw TNo_Day_Left{};
            TRow_Values row = Row_Values(placed, true, file);
            row.Columns << QStringLiteral("profile_id");
            row.Values << alarm.Profile_Id;
            const QString placeholders = QStringLiteral("?, ").repeated(row.Values.size() - 1) + QStringLiteral("?");
            new_id = Data_Module.Insert_Temp_Query(QStringLiteral("insert into tbl_time (%1) values (%2)")
                                                       .arg(row.Columns.join(QStringLiteral(", ")), placeholders),
                                                   row.Values);
            Reach(TFile_Step::Row_Written);
            const QString work_file = In_Folder(songs, New_Work_Name(new_id, file.Extension));
            const QString stored_file = Stored_Sound_Path(new_id, file.Extension);
            bool in_place = alarm.Sound_Path.isEmpty();
            if (!in_place && noted(Copy_Synced(alarm.Sound_Path, work_file))) {
                Reach(TFile_Step::File_Copied);
                in_place = noted(Rename_Replacing(work_file, stored_file));
                Sync_Folder(songs);
            }
            try {
                if (in_place) {
                    Reach(TFile_Step::File_Renamed);
                    transaction.Commit();
                    stored = true;
                }
            } catch (const TDatabase_Error& error) {
                database_failure = Disk_Reason(error);
            }
            if (!stored && !alarm.Sound_Path.isEmpty()) {
                // Still under the lock, so the id cannot have gone to another program yet.
                Remove_File(work_file);
                Remove_File(stored_file);
            }
        }
    } catch (const TDatabase_Error& error) {
        // Nothing of this alarm is on disk: the row is rolled back, its file never renamed in.
        database_failure = Disk_Reason(error);
    } catch (const TTable_Gone&) {
        // Rolled back before anything was written.
    } catch (const TNo_Day_Left&) {
        // The same.
    }
    if (table_gone)
        return {TSave_Outcome::Failed, 0, TAlarm_Check::Passed, {Table_Gone_Notice(alarm.Profile_Id)}};
    if (no_day_left)
        return {TSave_Outcome::Refused, 0, TAlarm_Check::No_Room_On_Any_Day, filled};
    if (!stored) {
        QString text = database_failure;
        if (text.isEmpty())
            text = Sound_Not_Stored_Text(TSound_Change::Add, noted.Outcome, songs, alarm.Sound_Path);
        return {TSave_Outcome::Failed, 0, TAlarm_Check::Passed,
                {{TMessage_Kind::Error, text.isEmpty() ? Save_Failed_Text() : text}}};
    }
    Reach(TFile_Step::Committed);
    Refresh_List_Row(new_id);
    Query_Time->Last();
    return {TSave_Outcome::Stored, new_id, TAlarm_Check::Passed, filled};
}

// The changed alarm in its place in the list and current, as a list read again after
// the change shows it; the first row when it no longer passes the filters.
void TRemarks::Show_Changed_Row(int id)
{
    Refresh_List_Row(id);
    if (!Query_Time->Locate(QStringLiteral("id"), id))
        Query_Time->First();
}

// The new sound is copied in under a work name, the old file moved aside under a name
// that carries the fingerprint of the new sound columns, the new file renamed in, and
// only then the row committed: a failure puts the old file back, and a kill is undone or
// finished at the next opening by comparing the row with that fingerprint. A sound
// replaced by its own stored file is copied before the stored file moves, so it is kept.
TSave_Result TRemarks::Edit_Inside_DB_Lessons(bool Replace_File, const TAlarm& alarm)
{
    const TFile_Parts file = Split_File_Name(alarm.Sound_Path);
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    const QString old_extension = Query_Time->Field(QStringLiteral("extension")).toString();
    const int profile_id = Query_Time->Field(QStringLiteral("profile_id")).toInt();

    if (!Overlap_Accepted(profile_id, alarm.Days, alarm.Start.Time, alarm.File_Duration, id))
        return {TSave_Outcome::Declined, id};

    // Counted again under the write lock, as an add is: the weekdays newly ticked that
    // filled up meanwhile are dropped, and with none left nothing changes.
    TAlarm placed = alarm;
    TNotices filled;
    const auto no_day_left = [&] {
        return TSave_Result{TSave_Outcome::Refused, id, TAlarm_Check::No_Room_On_Any_Day, filled};
    };
    const auto update = [&] {
        const TRow_Values row = Row_Values(placed, Replace_File, file);
        const QString columns = row.Columns.join(QStringLiteral(" = ?, "));
        Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set %1 = ? where id = %2").arg(columns).arg(id),
                                    row.Values);
    };
    if (!Replace_File) {
        {
            TWrite_Transaction transaction(Data_Module);
            if (!Alarm_Exists(id)) {
                transaction.Rollback();
                return Alarm_Gone(id);
            }
            if (!Room_Left_Under_Lock(placed.Days, profile_id, id, filled)) {
                transaction.Rollback();
                return no_day_left();
            }
            update();
            transaction.Commit();
        }
        Show_Changed_Row(id);
        return {TSave_Outcome::Stored, id, TAlarm_Check::Passed, filled};
    }

    const QString songs = Songs_Folder();
    bool replaced = false;
    QString aside;
    TLast_File_Step noted;
    if (noted(Make_Folder(songs))) {
        TWrite_Transaction transaction(Data_Module);
        Tidy_Stored_Files();
        // Deleted by another program since it was read: no new sound comes in.
        if (!Alarm_Exists(id)) {
            transaction.Rollback();
            return Alarm_Gone(id);
        }
        if (!Room_Left_Under_Lock(placed.Days, profile_id, id, filled)) {
            transaction.Rollback();
            return no_day_left();
        }
        update();
        Reach(TFile_Step::Row_Written);
        const QString fingerprint = Sound_Fingerprint(id);
        const QString old_file = Stored_Sound_Path(id, old_extension);
        // Resolved while the old file is still there: the same name keeps its spelling.
        const QString new_file = Stored_Sound_Path(id, file.Extension);
        const QString work_file = In_Folder(songs, New_Work_Name(id, file.Extension));
        const bool had_file = QFileInfo::exists(old_file);
        aside = In_Folder(songs, Old_Work_Name(had_file ? QFileInfo(old_file).fileName()
                                                        : QStringLiteral("%1.%2").arg(id).arg(old_extension),
                                               file.Extension, fingerprint, had_file));
        // Each step undoes the ones before it when it fails.
        const auto put_old_back = [&] {
            if (had_file)
                Rename_Replacing(aside, old_file);
            else
                Remove_File(aside);
        };
        if (noted(Copy_Synced(alarm.Sound_Path, work_file))) {
            Reach(TFile_Step::File_Copied);
            const bool moved = noted(had_file ? Rename_Replacing(old_file, aside) : Create_Empty_File(aside));
            if (moved) {
                Reach(TFile_Step::File_Moved_Aside);
                if (noted(Rename_Replacing(work_file, new_file))) {
                    Sync_Folder(songs);
                    Reach(TFile_Step::File_Renamed);
                    try {
                        transaction.Commit();
                    } catch (const TDatabase_Error&) {
                        Remove_File(new_file);
                        put_old_back();
                        throw;
                    }
                    replaced = true;
                } else {
                    put_old_back();
                }
            }
        }
        if (!replaced)
            Remove_File(work_file);
    }
    if (!replaced) {
        // The store's own text speaks of a file held open; a full or read-only disk is said as such.
        const QString text = Sound_Not_Stored_Text(TSound_Change::Replace, noted.Outcome, songs, alarm.Sound_Path);
        return {TSave_Outcome::Failed, id, TAlarm_Check::Passed,
                {{TMessage_Kind::Error, text.isEmpty() ? Replace_Failed_Text() : text}}};
    }
    Reach(TFile_Step::Committed);
    // A leftover is harmless: the row's fingerprint says the change is done, and the
    // next change removes it.
    Remove_File(aside);
    Show_Changed_Row(id);
    return {TSave_Outcome::Stored, id, TAlarm_Check::Passed, filled};
}

// The stored file goes with its row (Delete_With_Files): a file that cannot be moved
// keeps its row, and a failed or killed delete leaves both.
TDelete_Result TRemarks::Delete()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return {};
    if (!Prompts.Ask_Ok_Cancel(Lang_Text(u"هل أنت متأكد من أنك تريد إجراء عملية الحذف للبند المختار؟",
                                         u"Are you sure you want to delete the selected alarm?")
                                   + QStringLiteral("\r\r")
                                   + Query_Time->Field(QStringLiteral("description")).toString(),
                               TMessage_Kind::Warning, TDefault_Button::Negative))
        return {};
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    bool gone = false;
    TFile_Outcome moved;
    TDelete_Result deleted = Delete_With_Files([&](TFiles_Aside& files) {
        if (!Alarm_Exists(id)) {
            gone = true;
            return false;
        }
        moved = files.Move_Aside(Stored_Sound_Of_Row(id));
        if (!moved.Ok())
            return false;
        Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(id));
        Reach(TFile_Step::Row_Written);
        return true;
    }, [this] { Query_Time->Remove_Current(); });
    if (gone)
        deleted.Notices += Alarm_Gone(id).Notices;
    else if (!moved.Ok())
        deleted.Notices.append({TMessage_Kind::Error, File_Not_Moved_Text(moved)});
    return deleted;
}

// One transaction for the rows whose files could be moved aside; the first file that
// cannot be moved stops there, and the rows before it are deleted, as they would be
// one by one.
TNotices TRemarks::Delete_All()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return {};
    if (!Prompts.Ask_Ok_Cancel(Lang_Text(u"سيتم حذف جميع الملفات ... هل تريد المتابعة؟",
                                         u"All the files will be deleted ... Do you want to continue?"), TMessage_Kind::Warning,
                               TDefault_Button::Negative))
        return {};
    if (!Prompts.Ask_Ok_Cancel(Lang_Text(u"هذه العملية لا يمكن التراجع عنها ... هل أنت متأكد من ذلك؟",
                                         u"This cannot be undone ... Are you sure?"),
                               TMessage_Kind::Error, TDefault_Button::Negative))
        return {};
    const int count = Query_Time->Record_Count();
    int deleted = 0;
    QString stopped_at;
    TNotices notices;
    notices += Delete_With_Files([&](TFiles_Aside& files) {
        for (Query_Time->First(); deleted < count; Query_Time->Next(), ++deleted) {
            const int id = Query_Time->Field(QStringLiteral("id")).toInt();
            if (!files.Move_Aside(Stored_Sound_Of_Row(id)).Ok()) {
                stopped_at = Query_Time->Field(QStringLiteral("description")).toString();
                break;
            }
            Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(id));
            Reach(TFile_Step::Row_Written);
        }
        return true;
    }, [&] {
        Query_Time->First();
        for (int i = 0; i < deleted; ++i)
            Query_Time->Remove_Current();
        if (deleted < count)
            notices.append({TMessage_Kind::Error, Sound_File_Busy_Text(stopped_at)});
    }).Notices;
    return notices;
}
