// The store's handling of single alarms: loading, adding, changing and deleting them,
// with each alarm's stored sound file kept in step with its row.

#include "remarks.h"

#include "data_module.h"
#include "database_error.h"
#include "jet_functions.h"
#include "../core/path_case.h"
#include "../core/program_values.h"
#include "../core/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int Max_Alarms_Per_Day = 512;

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

// Copies over an existing file of the same name, as the stored copy must follow the new sound.
bool Copy_Replacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to)) {
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::WriteUser);
        if (!QFile::remove(to))
            return false;
    }
    return QFile::copy(from, to);
}

}  // namespace

QString TRemarks::Stored_Sound_Path(int id, const QString& extension) const
{
    return Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs/%1.%2").arg(id).arg(extension));
}

int TRemarks::Remove_Stored_File(const QString& path) const
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    if (std::remove(QFile::encodeName(path).constData()) == 0)
        return 0;
    return errno != 0 ? errno : -1;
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
    const auto stored_time = [&](const char* name) {
        // Any time text the database holds, also one without a leading zero.
        const double day_fraction = Data_Module.Get_Query_Value(QStringLiteral("select timevalue(?)"), {field(name)}).toDouble();
        return QTime(0, 0).addSecs(int(Jet_Round(day_fraction * 86400)) % 86400);
    };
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
        QStringLiteral(u"إضافة الملف في هذا التوقيت وبهذا الطول سيؤدي إلى حدوث تداخل في  مواعيد التنبيه. هل تريد المتابعة؟"),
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

TSave_Result TRemarks::Insert_Into_DB_Lessons(const TAlarm& alarm)
{
    const TFile_Parts file = Split_File_Name(alarm.Sound_Path);
    if (alarm.Alarm_Type != TAlarm_Type::Control
        && !Overlap_Accepted(alarm.Profile_Id, alarm.Days, alarm.Start.Time, alarm.File_Duration, -1))
        return {TSave_Outcome::Declined, 0};

    int new_id = 0;
    try {
        TRow_Values row = Row_Values(alarm, true, file);
        row.Columns << QStringLiteral("profile_id");
        row.Values << alarm.Profile_Id;
        const QString placeholders = QStringLiteral("?, ").repeated(row.Values.size() - 1) + QStringLiteral("?");
        new_id = Data_Module.Insert_Temp_Query(
            QStringLiteral("insert into tbl_time (%1) values (%2)").arg(row.Columns.join(QStringLiteral(", ")), placeholders),
            row.Values);
        Query_Time->Reopen();
        Query_Time->Last();
        if (!QDir().mkpath(Songs_Folder()))
            throw TDatabase_Error(QStringLiteral("cannot create ") + Songs_Folder());
        // A copy that fails here is reported when the sound files are prepared for the clock.
        if (!alarm.Sound_Path.isEmpty())
            Copy_Replacing(alarm.Sound_Path, Stored_Sound_Path(new_id, file.Extension));
    } catch (const TDatabase_Error&) {
        try {
            Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(new_id));
            Query_Time->Reopen();
        } catch (const TDatabase_Error&) {
            // The message below tells the operator to try again; nothing more can be done here.
        }
        Prompts.Show_Message(TMessage_Kind::Error, QStringLiteral(u"فشلت عملية الحفظ, عاود المحاولة مرة آخرى "));
        return {TSave_Outcome::Failed, 0};
    }
    return {TSave_Outcome::Stored, new_id};
}

TSave_Result TRemarks::Edit_Inside_DB_Lessons(bool Replace_File, const TAlarm& alarm)
{
    const TFile_Parts file = Split_File_Name(alarm.Sound_Path);
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    const QString old_extension = Query_Time->Field(QStringLiteral("extension")).toString();
    const int profile_id = Query_Time->Field(QStringLiteral("profile_id")).toInt();

    if (!Overlap_Accepted(profile_id, alarm.Days, alarm.Start.Time, alarm.File_Duration, id))
        return {TSave_Outcome::Declined, id};

    const TRow_Values row = Row_Values(alarm, Replace_File, file);
    Data_Module.Exec_Temp_Query(
        QStringLiteral("update tbl_time set %1 = ? where id = %2").arg(row.Columns.join(QStringLiteral(" = ?, "))).arg(id),
        row.Values);
    Query_Time->Reopen();
    Query_Time->Locate(QStringLiteral("id"), id);

    if (!Replace_File)
        return {TSave_Outcome::Stored, id};
    bool replaced = QDir().mkpath(Songs_Folder());
    const QString old_file = Stored_Sound_Path(id, old_extension);
    if (replaced && QFileInfo::exists(old_file))
        replaced = Remove_Stored_File(old_file) == 0;
    if (replaced)
        replaced = Copy_Replacing(alarm.Sound_Path, Stored_Sound_Path(id, file.Extension));
    if (!replaced)
        Prompts.Show_Message(TMessage_Kind::Error,
                             QStringLiteral(u"فشلت عملية الاستبدال. قم بإغلاق الملف المفتوح ثم عاود المحاولة مرة أخرى"));
    return {TSave_Outcome::Stored, id};
}

bool TRemarks::Delete()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return false;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"هل أنت متأكد من أنك تريد إجراء عملية الحذف للبند المختار؟") + QStringLiteral("\r\r")
                                   + Query_Time->Field(QStringLiteral("description")).toString(),
                               TMessage_Kind::Warning, TDefault_Button::Negative))
        return false;
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    const QString file = Sound_File();
    if (QFileInfo::exists(file)) {
        const int error = Remove_Stored_File(file);
        if (error != 0) {
            Prompts.Show_Message(TMessage_Kind::Error,
                                 QStringLiteral(u"فشلت عملية الحذف. تأكد من إغلاق الملف ثم عاود المحاولة مرة أخرى")
                                     + QString::number(error));
            return false;
        }
    }
    Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(id));
    Query_Time->Remove_Current();
    return true;
}

void TRemarks::Delete_All()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"سيتم حذف جميع الملفات ... هل تريد المتابعة؟"), TMessage_Kind::Warning,
                               TDefault_Button::Negative))
        return;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"هذه العملية لا يمكن التراجع عنها ... هل أنت متأكد من ذلك؟"),
                               TMessage_Kind::Error, TDefault_Button::Negative))
        return;
    Query_Time->First();
    const int count = Query_Time->Record_Count();
    for (int i = 0; i < count; ++i) {
        const QString file = Sound_File();
        if (QFileInfo::exists(file) && Remove_Stored_File(file) != 0) {
            Prompts.Show_Message(TMessage_Kind::Error, QStringLiteral(u"لا يمكن حذف الملف ")
                                                           + Query_Time->Field(QStringLiteral("description")).toString()
                                                           + QStringLiteral(u".  قم بإغلاق الملف الصوتي أولاً"));
            return;
        }
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Delete From tbl_time where id = %1").arg(Query_Time->Field(QStringLiteral("id")).toInt()));
        Query_Time->Remove_Current();
    }
}

void TRemarks::CheckAddAlarm(BooleanArray& Days, int profile_id)
{
    static const char16_t* const Day_Names[7] = {u"السبت", u"الأحد", u"الإثنين", u"الثلاثاء",
                                                 u"الأربعاء", u"الخميس", u"الجمعة"};
    for (int i = 0; i < 7; ++i) {
        if (!Days[i])
            continue;
        const int count = Data_Module
                              .Get_Query_Value(QStringLiteral("select count(*) from tbl_time where day%1 and profile_id = %2")
                                                   .arg(i + 1)
                                                   .arg(profile_id))
                              .toInt();
        if (count >= Max_Alarms_Per_Day) {
            Days[i] = false;
            Prompts.Show_Message(TMessage_Kind::Warning, QStringLiteral(u"من غير المسموح إضافة تنبيه إلى يوم ")
                                                             + QString::fromUtf16(Day_Names[i]));
        }
    }
}
