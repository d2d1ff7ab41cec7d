// Another program (a second window, a script running jaras-cli) may delete an alarm or a
// table between the moment this one read it and the moment it changes it. Every change
// that names a row looks again once it holds the write lock, and says so when the row
// has gone instead of storing a change that nothing will ever show.

#include "store/remarks.h"

#include "store/data_module.h"
#include "core/texts.h"

bool TRemarks::Alarm_Exists(int id)
{
    return !Data_Module.Get_Query_Value(QStringLiteral("select id from tbl_time where id = %1").arg(id)).isEmpty();
}

QString TRemarks::Stored_Sound_Of_Row(int id)
{
    const QString extension =
        Data_Module.Get_Query_Value(QStringLiteral("select extension from tbl_time where id = %1").arg(id));
    return Stored_Sound_Path(id, extension);
}

bool TRemarks::Table_Exists(int profile_id)
{
    return !Data_Module.Get_Query_Value(QStringLiteral("select id from profiles where id = %1").arg(profile_id)).isEmpty();
}

TNotice TRemarks::Alarm_Gone_Notice(int id)
{
    return {TMessage_Kind::Error,
            Lang_Text(QStringLiteral(u"التنبيه رقم %1 لم يعد موجوداً، فقد حُذف في هذه الأثناء (ربما من "
                                     u"برنامج آخر). لم يتغير شيء."),
                      QStringLiteral("The alarm with the id %1 no longer exists: it was deleted meanwhile "
                                     "(perhaps by another program). Nothing was changed."))
                .arg(id)};
}

TNotice TRemarks::Table_Gone_Notice(int profile_id)
{
    return {TMessage_Kind::Error,
            Lang_Text(QStringLiteral(u"جدول التنبيهات رقم %1 لم يعد موجوداً، فقد حُذف في هذه الأثناء (ربما "
                                     u"من برنامج آخر). لم يتغير شيء."),
                      QStringLiteral("The alarm table with the id %1 no longer exists: it was deleted "
                                     "meanwhile (perhaps by another program). Nothing was changed."))
                .arg(profile_id)};
}

TSave_Result TRemarks::Alarm_Gone(int id)
{
    Refresh_List_Row(id);
    return {TSave_Outcome::Failed, id, TAlarm_Check::Passed, {Alarm_Gone_Notice(id)}};
}

void TRemarks::Keep_A_Table_Active()
{
    Data_Module.Exec_Temp_Query(QStringLiteral(
        "update profiles set is_active = -1 where id = (select id from profiles order by sort_id, id limit 1) "
        "and not exists (select 1 from profiles where is_active)"));
}
