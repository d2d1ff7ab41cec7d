// The alarms of one table as values, for the printed week: read in one pass rather than
// through the list's query, whose filters and current row belong to the window.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/sqlite_statement.h"
#include "store/stored_time.h"

// Reads the alarms of one profile straight from tbl_time into values, in id order, through a
// statement that lives as long as the call. Column positions are looked up by name first, then
// each step of the statement fills one TAlarm and moves it into the result. A profile without
// alarms gives an empty vector, and a failure in the engine leaves as an exception, so a caller
// gets the whole list or none.
QVector<TAlarm> TRemarks::Table_Alarms(int profile_id)
{
    TSqlite_Statement rows(Data_Module, QStringLiteral("select * from tbl_time where profile_id = ? order by id"));
    rows.Bind({profile_id});
    const auto column = [&](const QString& name) { return rows.Column_Index(name); };
    // Names are known once the statement is prepared, so these positions can be found before the
    // first row. With "select *" the order of columns depends on the database, hence the lookup by
    // name. A missing column gives -1, which reads as NULL: 0, false or empty text below.
    const int id = column(QStringLiteral("id")), type = column(QStringLiteral("alarm_type")),
              task_name = column(QStringLiteral("task_name")), description = column(QStringLiteral("description")),
              file_name = column(QStringLiteral("file_name")), extension = column(QStringLiteral("extension")),
              file_duration = column(QStringLiteral("file_duration")), run_time = column(QStringLiteral("run_time")),
              start_relative = column(QStringLiteral("is_lesson_start_relative")),
              start_negative = column(QStringLiteral("is_lesson_start_negative")),
              finish_time = column(QStringLiteral("lesson_finish_time")),
              end_relative = column(QStringLiteral("is_lesson_end_relative")),
              end_negative = column(QStringLiteral("is_lesson_end_negative")),
              port = column(QStringLiteral("controlport_number")), control = column(QStringLiteral("control_duration")),
              lesson = column(QStringLiteral("is_alarm_lesson")), priority = column(QStringLiteral("has_priority")),
              display_off = column(QStringLiteral("is_display_off"));
    // A time that cannot be read at all is midnight, as the list and the image read it.
    const auto stored_time = [&](int index) { return Read_Stored_Time(rows.Value(index)).value_or(QTime(0, 0)); };
    // The schema stores true as -1, so the test is against 0 rather than for 1.
    const auto flag = [&](int index) { return rows.Int(index) != 0; };
    QVector<TAlarm> alarms;
    while (rows.Step()) {
        TAlarm alarm;
        alarm.Id = rows.Int(id);
        alarm.Profile_Id = profile_id;
        alarm.Alarm_Type = Alarm_Type_From_Stored(rows.Int(type));
        alarm.Task_Name = rows.Value(task_name).toString();
        alarm.Description = rows.Value(description).toString();
        alarm.File_Name = rows.Value(file_name).toString();
        alarm.Extension = rows.Value(extension).toString();
        alarm.File_Duration = rows.Int(file_duration);
        alarm.Start = {stored_time(run_time), flag(start_relative), flag(start_negative)};
        alarm.Lesson_End = {stored_time(finish_time), flag(end_relative), flag(end_negative)};
        alarm.ControlPort_Number = rows.Int(port);
        alarm.Control_Duration = rows.Int(control);
        // The columns count from 1 and the array from 0: day1 goes to Days[0] and day7 to Days[6].
        // The outputs below follow the same rule, output8 going to Outputs[7].
        for (int day = 0; day < 7; ++day)
            alarm.Days[day] = flag(column(QStringLiteral("day%1").arg(day + 1)));
        for (int output = 0; output < 8; ++output)
            alarm.Outputs[output] = flag(column(QStringLiteral("output%1").arg(output + 1)));
        alarm.Is_Alarm_Lesson = flag(lesson);
        alarm.Has_Priority = flag(priority);
        alarm.Is_Display_Off = flag(display_off);
        alarms.push_back(std::move(alarm));
    }
    return alarms;
}
