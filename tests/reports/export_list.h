#pragma once
// A small list to export: three alarms of one table, in the list's order a lesson that
// starts 15 minutes after Fajr, a bell whose name and file hold < > & and ", and a
// control-only alarm with an empty name. The sound delay is 3 s.

#include "support/store_fixture.h"

#include "store/query.h"

struct TExport_List
{
    TStore_Fixture Fixture;
    int Table = Fixture.Add_Table(QStringLiteral("Term"));

    TExport_List()
    {
        Insert("'00:15:00', -1, 0, '06:00:00', 0, 0, -1, 3, 5000, 10, 'adhan.mp3', 'Fajr', -1, -1, -1, -1, -1, -1, -1, -1, -1");
        Insert("'07:00:00', 0, 0, '00:00:00', 0, 0, 0, 0, 2000, 0, ?, ?, -1, -1, -1, -1, -1, -1, -1, -1, 0",
               {QStringLiteral("a&b.mp3"), QStringLiteral("Break <10 min> & \"rest\"")});
        Insert("'12:30:00', 0, 0, '00:00:00', 0, 0, 0, 1, 1500, 45, 'port.mp3', '', -1, 0, 0, 0, 0, 0, 0, 0, -1");
    }

    // Lists the table and builds the export query in this language; its result.
    const TQuery& Prepare(bool arabic)
    {
        Is_Arabic = arabic;
        Sound_Delay = 3;
        Fixture.List_All(Table);
        Fixture.Store->Prepare_Print_Lessons();
        return Fixture.Data_Module.Query_Temp;
    }

private:
    void Insert(const char* values, const QVariantList& parameters = {})
    {
        Fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("insert into tbl_time (profile_id, run_time, is_lesson_start_relative, "
                           "is_lesson_start_negative, lesson_finish_time, is_lesson_end_relative, "
                           "is_lesson_end_negative, is_alarm_lesson, alarm_type, file_duration, control_duration, "
                           "file_name, task_name, day1, day2, day3, day4, day5, day6, day7, output1, output2) "
                           "values (%1, %2)")
                .arg(Table)
                .arg(QString::fromUtf8(values)),
            parameters);
    }
};
