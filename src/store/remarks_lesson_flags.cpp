// The panel flags of a lesson alarm (priority, display off), switched from the list's
// pop-up menu and from jaras-cli.

#include "store/remarks.h"

#include "store/data_module.h"

bool TRemarks::Invert_Lesson_Flag(TLesson_Flag flag)
{
    if (!Query_Time->Active() || Query_Time->Eof())
        return false;
    // The clock's panel shows lesson alarms only: on other alarms these flags mean nothing.
    if (Query_Time->Field(QStringLiteral("is_alarm_lesson")).toInt() == 0)
        return false;
    const QString column = flag == TLesson_Flag::Priority ? QStringLiteral("has_priority")
                                                          : QStringLiteral("is_display_off");
    // The value the operator sees in the list is the one inverted. Yes/No columns hold -1 for true.
    const bool set = Query_Time->Field(column).toInt() != 0;
    Data_Module.Exec_Temp_Query(QStringLiteral("Update tbl_time set %1 = %2 Where id = %3")
                                    .arg(column)
                                    .arg(set ? 0 : -1)
                                    .arg(Query_Time->Field(QStringLiteral("id")).toInt()));
    return true;
}
