// The compiled week and its labels for the day view: compiled as a programming run
// compiles it, but read-only, so looking at a day copies no sound file and renumbers
// no table.

#include "remarks.h"

#include "data_module.h"
#include "sqlite_statement.h"

TRemarks::TDay_View_Source TRemarks::Day_View_Source(int sound_delay)
{
    TDay_View_Source source;
    QStringList file_names;
    {
        // The order in which the preparation numbers the files: table order, then id.
        TSqlite_Statement rows(Data_Module, QStringLiteral(
            "select t.id from tbl_time t, profiles p "
            "where p.id = t.profile_id and (day1 or day2 or day3 or day4 or day5 or day6 or day7) "
            "order by p.sort_id, t.id"));
        while (rows.Step())
            file_names << QString::number(rows.Int64(0));
    }
    {
        TSqlite_Statement tables(Data_Module, QStringLiteral("select sort_id, profile_name, id from profiles"));
        while (tables.Step()) {
            source.Labels.Table_Names.insert(tables.Int(0), tables.Value(1).toString());
            source.Labels.Table_Order_By_Id.insert(tables.Int(2), tables.Int(0));
        }
    }
    // The labels come from the compile's own rows: one pass over the alarms, not two.
    source.Image = Generate_Alarm_Data_Lessons(file_names, sound_delay, &source.Labels);
    // The sections as compiled: no second pass over the alarms to count them.
    source.Counts = source.Image.Section_Counts;
    return source;
}
