// The checks an alarm passes before it is stored, and the two reads of the alarm table
// that the editor needs for them and for proposing a start. The weekdays a table or the
// clock has no more room on are counted in remarks_day_limits.cpp.

#include "store/remarks.h"

#include "store/data_module.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/image_limits.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {
constexpr int Seconds_Per_Day = 86400;
constexpr int Most_Lesson_Alarms = 24;

int Seconds_Of_Day(const QTime& time)
{
    return time.isValid() ? time.hour() * 3600 + time.minute() * 60 + time.second() : 0;
}

bool Any(const auto& ticks)
{
    return std::any_of(ticks.begin(), ticks.end(), [](bool ticked) { return ticked; });
}

// Gives the weekdays' notices to the face before anything is written, so that they are
// read before the overlap question, as their causes were met; without a face to take
// them they stay with the result.
TNotices Hand_Over(const TRemarks::TBefore_Storing& before_storing, const TNotices& dropped)
{
    if (!before_storing)
        return dropped;
    before_storing(dropped);
    return {};
}
}  // namespace

QString Alarm_Check_Message(TAlarm_Check check)
{
    switch (check) {
    case TAlarm_Check::Passed:
        return {};
    case TAlarm_Check::End_After_Midnight:
        return Lang_Text(QStringLiteral(u"وقت انتهاء التنبيه يجب أن لا يتخطى 23:59:59"),
                         QStringLiteral("Alarm end must not be more than 23:59:59"));
    case TAlarm_Check::No_Sound_File:
        return Lang_Text(QStringLiteral(u"يجب أن تقوم بتحديد مكان وجود الملف"), QStringLiteral("Choose file location"));
    case TAlarm_Check::No_Description:
        return Lang_Text(QStringLiteral(u"يجب أن تقوم بإدخال اسم للملف"), QStringLiteral("Enter file name"));
    case TAlarm_Check::Lesson_End_Not_After_Start:
        return Lang_Text(QStringLiteral(u"خطأ في الإدخال!\rوقت انتهاء الدرس يجب أن يكون بعد وقت بدء الدرس"),
                         QStringLiteral("Lesson end must be bigger than lesson Start"));
    case TAlarm_Check::No_Weekday:
        return Lang_Text(QStringLiteral(u"يجب أن تقوم باختيار أيام تشغيل الملف"),
                         QStringLiteral("Choose the days of running the file"));
    case TAlarm_Check::No_Output:
        return Lang_Text(QStringLiteral(u"يجب أن تقوم بتحديد مخرج صوت واحد على الأقل"),
                         QStringLiteral("You must select at least one sound output"));
    case TAlarm_Check::Control_Port_Output:
        return Lang_Text(QStringLiteral(u"مخرج منفذ التحكم يعمل كمنفذ تحكم فقط ولا يمكن تشغيل الصوت عليه"),
                         QStringLiteral("The control port's output is only switched: the sound cannot play on it"));
    case TAlarm_Check::Too_Many_Lessons:
        return Lang_Text(QStringLiteral(u"التنبيهات التي تظهر على اللوحة يجب أن لا يتجاوز عددها 24"),
                         QStringLiteral("The count of alarms viewed on panel (Lesson Alarms) must not exceed 24"));
    case TAlarm_Check::No_Room_On_Any_Day:
        return Lang_Text(QStringLiteral(u"لا مكان للتنبيه في أي يوم من الأيام المختارة، لم يُحفظ شيء"),
                         QStringLiteral("None of the days chosen has room for the alarm; nothing was stored"));
    }
    return {};
}

TAlarm_Check TRemarks::Check_Alarm(TAlarm& alarm, const TAlarm_Check_Context& context)
{
    const int end = Alarm_End_Seconds(alarm.Alarm_Type, Seconds_Of_Day(context.End_Check_Start), alarm.File_Duration,
                                      alarm.Control_Duration, Sound_Delay);
    if (end >= Seconds_Per_Day)
        return TAlarm_Check::End_After_Midnight;

    // A control-only alarm plays no sound, but every alarm owns a stored file: the data
    // folder's silent placeholder stands in for it.
    if (context.Adding && alarm.Alarm_Type == TAlarm_Type::Control) {
        alarm.Sound_Path = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("data/port.mp3"));
        alarm.File_Duration = 0;
        if (!context.Keep_Description)
            alarm.Description = QStringLiteral("Control");
    }

    if (context.Adding && alarm.Sound_Path.isEmpty())
        return TAlarm_Check::No_Sound_File;
    if (alarm.Description.isEmpty())
        return TAlarm_Check::No_Description;
    if (alarm.Is_Alarm_Lesson && alarm.Start.Relative && alarm.Lesson_End.Relative
        && alarm.Start.Prayer_Key() >= alarm.Lesson_End.Prayer_Key())
        return TAlarm_Check::Lesson_End_Not_After_Start;
    if (!Any(alarm.Days))
        return TAlarm_Check::No_Weekday;
    if (alarm.Alarm_Type != TAlarm_Type::Sound && !Any(alarm.Outputs))
        return TAlarm_Check::No_Output;
    // The faces never send this; a caller that bypassed them is refused here.
    if (Plays_On_Control_Port(alarm))
        return TAlarm_Check::Control_Port_Output;
    if (alarm.Is_Alarm_Lesson && (context.Adding || !context.Stored_Was_Lesson)
        && Get_LesssonAlarm_Count(alarm.Profile_Id) >= Most_Lesson_Alarms)
        return TAlarm_Check::Too_Many_Lessons;
    return TAlarm_Check::Passed;
}

TSave_Result TRemarks::Check_And_Add_Alarm(TAlarm& alarm, const TAlarm_Check_Context& context,
                                         const TBefore_Storing& before_storing)
{
    TAlarm_Check_Context adding = context;
    adding.Adding = true;
    const TAlarm_Check check = Check_Alarm(alarm, adding);
    if (check != TAlarm_Check::Passed)
        return {TSave_Outcome::Refused, 0, check};
    // Full weekdays are dropped with their notice and the alarm is stored with the others;
    // when none is left, nothing is stored: an alarm that rings on no day was not asked for.
    const TNotices dropped = CheckAddAlarm(alarm.Days, alarm.Profile_Id);
    const TNotices kept = Hand_Over(before_storing, dropped);
    if (!Any(alarm.Days))
        return {TSave_Outcome::Refused, 0, TAlarm_Check::No_Room_On_Any_Day, kept};
    TSave_Result result = Insert_Into_DB_Lessons(alarm);
    result.Notices = kept + result.Notices;
    return result;
}

TSave_Result TRemarks::Check_And_Change_Alarm(bool Replace_File, TAlarm& alarm, const TAlarm_Check_Context& context,
                                            const TBefore_Storing& before_storing)
{
    const TAlarm stored = Current_Alarm();
    TAlarm_Check_Context changing = context;
    changing.Adding = false;
    changing.Stored_Was_Lesson = stored.Is_Alarm_Lesson;
    const TAlarm_Check check = Check_Alarm(alarm, changing);
    if (check != TAlarm_Check::Passed)
        return {TSave_Outcome::Refused, stored.Id, check};
    // Weekdays newly ticked on which the clock has no room are dropped with their notice;
    // none left, and nothing is changed.
    const TNotices dropped = CheckEditAlarm(alarm.Days, stored.Id);
    const TNotices kept = Hand_Over(before_storing, dropped);
    if (!Any(alarm.Days))
        return {TSave_Outcome::Refused, stored.Id, TAlarm_Check::No_Room_On_Any_Day, kept};
    TSave_Result result = Edit_Inside_DB_Lessons(Replace_File, alarm);
    result.Notices = kept + result.Notices;
    return result;
}

QTime TRemarks::Get_Max_FinishTime(int Profile_Id)
{
    // The same end as the list's "Alarm End", per type; a relative start takes part with
    // its stored time (anchor index as the hour).
    const QString latest_end = Data_Module.Get_Query_Value(
        QStringLiteral("select max(round(timevalue(run_time) * 86400) + iif(alarm_type = 0, round(file_duration / 1000.0) + %1, "
                       "iif(alarm_type = 1, control_duration, iif(alarm_type = 2, round(file_duration / 1000.0) + control_duration, "
                       "round(file_duration / 1000.0) + control_duration + %1)))) from tbl_time where profile_id = %2")
            .arg(Sound_Delay)
            .arg(Profile_Id));
    if (latest_end.isEmpty())
        return QTime(0, 0);
    // One minute later, seconds dropped; a day or more wraps past midnight.
    const int proposed = (int(latest_end.toDouble()) + 60) % Seconds_Per_Day;
    return QTime(proposed / 3600, proposed / 60 % 60, 0);
}

int TRemarks::Get_LesssonAlarm_Count(int Profile_Id)
{
    return Data_Module
        .Get_Query_Value(
            QStringLiteral("select count(*) from tbl_time where profile_id = %1 and is_alarm_lesson").arg(Profile_Id))
        .toInt();
}
