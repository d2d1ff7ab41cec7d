/*
 * Fills a table with generated alarms in one SQL statement, whose recursive query counts up from 0
 * and derives the varying columns from that number.
 */
#include "school_alarms.h"

#include "store/data_module.h"

void Insert_School_Alarms(TForm_DataModule& data_module, int profile_id, int count)
{
    // The bound values follow the question marks: the count, then the table id. A true comparison
    // is 1 in SQLite, so the minus stores -1. Row 16 gets 01:16:00 as a relative time, row 17 the
    // fixed time 06:17:00.
    data_module.Exec_Temp_Query(
        QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < ? - 1) "
            "insert into tbl_time (profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
            "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, "
            "extension, description, task_name, day1, day2, day3, day4, day5, day6, day7, output1, output2, "
            "is_alarm_lesson) "
            "select ?, "
            "case when i % 16 = 0 then printf('%02d:%02d:00', i / 16 % 6, i % 60) "
            "else printf('%02d:%02d:00', 6 + i / 60, i % 60) end, "
            "-(i % 16 = 0), -(i % 32 = 0), '15:30:00', i % 4, 8, 5, 1500, printf('bell %d.mp3', i), 'mp3', "
            "printf('bell %d', i), printf('task %d', i % 7), -1, -1, -1, -1, -1, -1, -1, -1, -(i % 2 = 0), "
            "-(i % 64 = 1) from n"),
        {count, profile_id});
}
