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

void TRemarks::Get_Values_From_DB_Lessons()
{
    const TQuery& row = *Query_Time;
    const auto field = [&](const char* name) { return row.Field(QString::fromLatin1(name)); };
    val_ID = field("id").toInt();
    Val_Description = field("description").toString();
    Val_TaskName = field("task_name").toString();
    Val_File_Duration = field("file_duration").toInt();
    Val_Run_Time = QTime::fromString(field("run_time").toString(), QStringLiteral("HH:mm:ss"));
    Val_Run_Hour = field("rh").toInt();
    Val_Run_Minute = field("rm").toInt();
    Val_LessonFinish_Hour = field("lh").toInt();
    Val_LessonFinish_Minute = field("lm").toInt();
    Val_AlarmType = std::uint8_t(field("alarm_type").toInt());
    Val_ControlPort_Number = std::uint8_t(field("controlport_number").toInt());
    Val_Control_Duration = field("control_duration").toInt();
    Val_Is_AlarmStart_Relative = Is_True(field("is_lesson_start_relative"));
    Val_Is_AlarmStart_Negative = Is_True(field("is_lesson_start_negative"));
    Val_Is_AlarmEnd_Relative = Is_True(field("is_lesson_end_relative"));
    Val_Is_AlarmEnd_Negative = Is_True(field("is_lesson_end_negative"));
    bool* const days[7] = {&Val_Day1, &Val_Day2, &Val_Day3, &Val_Day4, &val_Day5, &Val_Day6, &Val_Day7};
    for (int i = 0; i < 7; ++i)
        *days[i] = Is_True(row.Field(QStringLiteral("day%1").arg(i + 1)));
    Val_Out.fill(false);
    for (int i = 0; i < 8; ++i)
        Val_Out[i] = Is_True(row.Field(QStringLiteral("output%1").arg(i + 1)));
    Is_Alarm_Lesson = Is_True(field("is_alarm_lesson"));
    Has_Priority = Is_True(field("has_priority"));
    Is_Display_Off = Is_True(field("is_display_off"));
    Lesson_End = QTime::fromString(field("lesson_finish_time").toString(), QStringLiteral("HH:mm:ss"));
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

bool TRemarks::Insert_Into_DB_Lessons(const QString& File_Name, const QString& File_Description,
                                      const QString& Task_Name, int File_Duration, bool Is_LessonStart_Relative,
                                      bool Is_LessonStart_Negative, bool Is_LessonEnd_Relative,
                                      bool Is_LessonEnd_Negative, const QTime& Run_Time, std::uint8_t Alarm_Type,
                                      std::uint8_t ControlPort_Number, int Control_Duration, const BooleanArray& Days,
                                      const std::array<bool, 8>& Outputs, int profile_id, bool Is_Alarm_Lesson,
                                      bool Has_Priority, bool Is_Display_Off, const QTime& Lesson_Finish_Time)
{
    const TFile_Parts file = Split_File_Name(File_Name);
    if (Alarm_Type != 1 && !Overlap_Accepted(profile_id, Days, Run_Time, File_Duration, -1))
        return false;

    int new_id = 0;
    try {
        QString columns = QStringLiteral(
            "file_duration, run_time, file_name, extension, description, task_name, profile_id, alarm_type, "
            "controlport_number, control_duration, lesson_finish_time, is_alarm_lesson, is_lesson_start_relative, "
            "is_lesson_start_negative, is_lesson_end_relative, is_lesson_end_negative, has_priority, is_display_off");
        QVariantList values{File_Duration, Time_Text(Run_Time), file.Name, file.Extension, File_Description,
                            Task_Name, profile_id, int(Alarm_Type), int(ControlPort_Number), Control_Duration,
                            Time_Text(Lesson_Finish_Time), Yes_No(Is_Alarm_Lesson), Yes_No(Is_LessonStart_Relative),
                            Yes_No(Is_LessonStart_Negative), Yes_No(Is_LessonEnd_Relative),
                            Yes_No(Is_LessonEnd_Negative), Yes_No(Has_Priority), Yes_No(Is_Display_Off)};
        for (int i = 0; i < 7; ++i) {
            columns += QStringLiteral(", day%1").arg(i + 1);
            values << Yes_No(Days[i]);
        }
        for (int i = 0; i < 8; ++i) {
            columns += QStringLiteral(", output%1").arg(i + 1);
            values << Yes_No(Outputs[i]);
        }
        const QString placeholders = QStringLiteral("?, ").repeated(values.size() - 1) + QStringLiteral("?");
        Data_Module.Exec_Temp_Query(QStringLiteral("insert into tbl_time (%1) values (%2)").arg(columns, placeholders),
                                    values);
        Query_Time->Reopen();
        Query_Time->Last();
        new_id = Data_Module.Get_Query_Value(QStringLiteral("Select Max(id) From tbl_time")).toInt();
        if (!QDir().mkpath(Songs_Folder()))
            throw TDatabase_Error(QStringLiteral("cannot create ") + Songs_Folder());
        // A copy that fails here is reported when the sound files are prepared for the clock.
        if (!File_Name.isEmpty())
            Copy_Replacing(File_Name, Stored_Sound_Path(new_id, file.Extension));
    } catch (const TDatabase_Error&) {
        try {
            Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(new_id));
            Query_Time->Reopen();
        } catch (const TDatabase_Error&) {
            // The message below tells the operator to try again; nothing more can be done here.
        }
        Prompts.Show_Message(TMessage_Kind::Error, QStringLiteral(u"فشلت عملية الحفظ, عاود المحاولة مرة آخرى "));
    }
    return true;
}

bool TRemarks::Edit_Inside_DB_Lessons(bool Replace_File, const QString& File_Name, const QString& File_Description,
                                      const QString& Task_Name, int File_Duration, bool Is_LessonStart_Relative,
                                      bool Is_LessonStart_Negative, bool Is_LessonEnd_Relative,
                                      bool Is_LessonEnd_Negative, const QTime& Run_Time, std::uint8_t Alarm_Type,
                                      std::uint8_t ControlPort_Number, int Control_Duration, const BooleanArray& Days,
                                      const std::array<bool, 8>& Outputs, bool Is_Alarm_Lesson, bool Has_Priority,
                                      bool Is_Display_Off, const QTime& Lesson_Finish_Time)
{
    const TFile_Parts file = Split_File_Name(File_Name);
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    const QString old_extension = Query_Time->Field(QStringLiteral("extension")).toString();
    const int profile_id = Query_Time->Field(QStringLiteral("profile_id")).toInt();

    if (!Overlap_Accepted(profile_id, Days, Run_Time, File_Duration, id))
        return false;

    QString assignments = QStringLiteral(
        "run_time = ?, description = ?, task_name = ?, alarm_type = ?, controlport_number = ?, "
        "control_duration = ?, lesson_finish_time = ?, is_alarm_lesson = ?, is_lesson_start_relative = ?, "
        "is_lesson_start_negative = ?, is_lesson_end_relative = ?, is_lesson_end_negative = ?, has_priority = ?, "
        "is_display_off = ?");
    QVariantList values{Time_Text(Run_Time), File_Description, Task_Name, int(Alarm_Type), int(ControlPort_Number),
                        Control_Duration, Time_Text(Lesson_Finish_Time), Yes_No(Is_Alarm_Lesson),
                        Yes_No(Is_LessonStart_Relative), Yes_No(Is_LessonStart_Negative),
                        Yes_No(Is_LessonEnd_Relative), Yes_No(Is_LessonEnd_Negative), Yes_No(Has_Priority),
                        Yes_No(Is_Display_Off)};
    for (int i = 0; i < 7; ++i) {
        assignments += QStringLiteral(", day%1 = ?").arg(i + 1);
        values << Yes_No(Days[i]);
    }
    for (int i = 0; i < 8; ++i) {
        assignments += QStringLiteral(", output%1 = ?").arg(i + 1);
        values << Yes_No(Outputs[i]);
    }
    if (Replace_File) {
        assignments += QStringLiteral(", file_duration = ?, file_name = ?, extension = ?");
        values << File_Duration << file.Name << file.Extension;
    }
    Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set %1 where id = %2").arg(assignments).arg(id), values);
    Query_Time->Reopen();
    Query_Time->Locate(QStringLiteral("id"), id);

    if (!Replace_File)
        return true;
    bool replaced = QDir().mkpath(Songs_Folder());
    const QString old_file = Stored_Sound_Path(id, old_extension);
    if (replaced && QFileInfo::exists(old_file))
        replaced = Remove_Stored_File(old_file) == 0;
    if (replaced)
        replaced = Copy_Replacing(File_Name, Stored_Sound_Path(id, file.Extension));
    if (!replaced)
        Prompts.Show_Message(TMessage_Kind::Error,
                             QStringLiteral(u"فشلت عملية الاستبدال. قم بإغلاق الملف المفتوح ثم عاود المحاولة مرة أخرى"));
    return true;
}

void TRemarks::Delete()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"هل أنت متأكد من أنك تريد إجراء عملية الحذف للبند المختار؟") + QStringLiteral("\r\r")
                                   + Query_Time->Field(QStringLiteral("description")).toString(),
                               TMessage_Kind::Warning))
        return;
    const int id = Query_Time->Field(QStringLiteral("id")).toInt();
    const QString file = Sound_File();
    if (QFileInfo::exists(file)) {
        const int error = Remove_Stored_File(file);
        if (error != 0) {
            Prompts.Show_Message(TMessage_Kind::Error,
                                 QStringLiteral(u"فشلت عملية الحذف. تأكد من إغلاق الملف ثم عاود المحاولة مرة أخرى")
                                     + QString::number(error));
            return;
        }
    }
    Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where id = %1").arg(id));
    Query_Time->Remove_Current();
}

void TRemarks::Delete_All()
{
    if (!Query_Time->Active() || Query_Time->Is_Empty())
        return;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"سيتم حذف جميع الملفات ... هل تريد المتابعة؟"), TMessage_Kind::Warning))
        return;
    if (!Prompts.Ask_Ok_Cancel(QStringLiteral(u"هذه العملية لا يمكن التراجع عنها ... هل أنت متأكد من ذلك؟"),
                               TMessage_Kind::Error))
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
