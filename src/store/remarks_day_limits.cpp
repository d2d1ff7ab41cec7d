// The weekdays on which a table (512 alarms) or the clock (its most in a day, over every
// table) has no more room: counted by the editor before it asks anything, and counted
// again with the write lock held just before an alarm's row is written.

#include "store/remarks.h"

#include "store/data_module.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/image_limits.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {
// The most alarms one table may hold on one weekday.
constexpr int Max_Alarms_Per_Day = 512;
}  // namespace

bool TRemarks::Room_Left_Under_Lock(BooleanArray& Days, int profile_id, int changed_id, TNotices& filled)
{
    const auto any = [&] { return std::any_of(Days.begin(), Days.end(), [](bool day) { return day; }); };
    if (!any())
        return true;
    filled = changed_id < 0 ? CheckAddAlarm(Days, profile_id) : CheckEditAlarm(Days, changed_id);
    return any();
}

// Beside the store's 512 per table and day: the clock's own limit on a day, counted over
// every table, which a folder of many tables reaches while each stays under 512.
TNotices TRemarks::Refuse_Full_Clock_Days(BooleanArray& Days, const BooleanArray& already)
{
    TNotices notices;
    bool adds_a_day = false;
    for (int i = 0; i < 7; ++i)
        adds_a_day = adds_a_day || (Days[i] && !already[i]);
    if (!adds_a_day)
        return notices;
    const TScheduled_Counts counts = Scheduled_Counts();
    for (int i = 0; i < 7; ++i) {
        if (!Days[i] || already[i] || counts.Days[i] < Most_Alarms_Per_Day)
            continue;
        Days[i] = false;
        notices.append(
            {TMessage_Kind::Warning,
             Lang_Text(u"من غير المسموح إضافة تنبيه إلى يوم %1: فيه %2 تنبيهاً من كل الجداول، وهو أقصى ما تأخذه الساعة في اليوم",
                       u"No alarm can be added to %1: it holds %2 alarms of all tables, the most the clock takes in a day")
                 .arg(Weekday_Name(i))
                 .arg(counts.Days[i])});
    }
    return notices;
}

TNotices TRemarks::CheckEditAlarm(BooleanArray& Days, int id)
{
    // The days the alarm runs on now are in the counts already: keeping them adds nothing.
    BooleanArray already{};
    QStringList columns;
    for (int i = 0; i < 7; ++i)
        columns << QStringLiteral("day%1").arg(i + 1);
    Data_Module.Open_Temp_Query(
        QStringLiteral("select %1 from tbl_time where id = %2").arg(columns.join(QStringLiteral(", "))).arg(id));
    if (!Data_Module.Query_Temp.Eof()) {
        for (int i = 0; i < 7; ++i)
            already[i] = Data_Module.Query_Temp.Field(i).toInt() != 0;
    }
    return Refuse_Full_Clock_Days(Days, already);
}

TNotices TRemarks::CheckAddAlarm(BooleanArray& Days, int profile_id)
{
    static const char16_t* const Day_Names[7] = {u"السبت", u"الأحد", u"الإثنين", u"الثلاثاء",
                                                 u"الأربعاء", u"الخميس", u"الجمعة"};
    TNotices notices;
    if (std::none_of(Days.begin(), Days.end(), [](bool day) { return day; }))
        return notices;
    // Every weekday's count in one pass over the table; "case when dayN" tests the column
    // as "where dayN" does.
    QStringList counts;
    for (int i = 0; i < 7; ++i)
        counts << QStringLiteral("count(case when day%1 then 1 end)").arg(i + 1);
    Data_Module.Open_Temp_Query(
        QStringLiteral("select %1 from tbl_time where profile_id = %2").arg(counts.join(QStringLiteral(", "))).arg(profile_id));
    std::array<int, 7> day_counts{};
    for (int i = 0; i < 7; ++i)
        day_counts[i] = Data_Module.Query_Temp.Field(i).toInt();
    for (int i = 0; i < 7; ++i) {
        if (!Days[i])
            continue;
        const int count = day_counts[i];
        if (count >= Max_Alarms_Per_Day) {
            Days[i] = false;
            // The Arabic day names are this message's own spelling.
            notices.append({TMessage_Kind::Warning,
                            Lang_Text(u"من غير المسموح إضافة تنبيه إلى يوم ", u"Adding an alarm is not allowed on ")
                                + (Is_Arabic ? QString::fromUtf16(Day_Names[i]) : Weekday_Name(i, false))});
        }
    }
    return notices + Refuse_Full_Clock_Days(Days, {});
}
