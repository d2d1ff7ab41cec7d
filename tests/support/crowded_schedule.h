#pragma once
// A data folder as full as the store lets it be and fuller than the clock takes: many
// tables of many alarms each, made with two statements rather than thousands of store
// calls. Run the statements on the folder's database in the test's own way.

#include <QString>
#include <QStringList>

// `tables` tables (ids and sort_ids 1 ..; the first active) of `per_table` sound alarms
// each (ids 1 .., table by table, one minute apart from 00:00 on), all on the weekday
// columns `days` ("day1, day3"; every weekday when empty). Each alarm's sound is
// Songs/<id>.mp3, which the caller writes when the sounds are to be prepared.
inline QStringList Crowded_Schedule(int tables, int per_table, QString days = QString())
{
    if (days.isEmpty())
        days = QStringLiteral("day1, day2, day3, day4, day5, day6, day7");
    const int day_count = int(days.count(QLatin1Char(',')) + 1);
    const QString yes = QStringLiteral(", -1").repeated(day_count);
    return {
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                       "insert into profiles (id, profile_name, sort_id, is_active) "
                       "select i, 'Table ' || i, i, case when i = 1 then -1 else 0 end from n")
            .arg(tables),
        // Built by joining, not by arg(): the printf pattern's "%02d" would read as a placeholder.
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ")
            + QString::number(tables * per_table)
            + QStringLiteral(") insert into tbl_time (id, profile_id, run_time, lesson_finish_time, file_duration, "
                             "file_name, extension, description, task_name, output1, ")
            + days + QStringLiteral(") select i, (i - 1) / ") + QString::number(per_table)
            + QStringLiteral(" + 1, printf('%02d:%02d:00', (i - 1) % ") + QString::number(per_table)
            + QStringLiteral(" / 60 % 24, (i - 1) % ") + QString::number(per_table)
            + QStringLiteral(" % 60), '00:00:00', 1000, 'tone.mp3', 'mp3', 'Tone ' || i, '', -1")
            + yes + QStringLiteral(" from n"),
    };
}
