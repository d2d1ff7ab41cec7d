// The compiled day and its labels for the day view: compiled as a programming run
// compiles it, but read-only, so looking at a day copies no sound file and renumbers
// no table; and only the day looked at, since sorting the other six sections is most of
// a compile's work.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/file_numbers.h"
#include "store/sqlite_statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The alarms that the preparation numbers, in its order: table order, then id.
const QString Numbered_Alarms = QStringLiteral(
    "select p.sort_id, t.id from tbl_time t, profiles p "
    "where p.id = t.profile_id and (day1 or day2 or day3 or day4 or day5 or day6 or day7)");

}  // namespace

TFile_Numbers TRemarks::Preparation_File_Numbers()
{
    // Sorted here when every sort id and alarm id is a whole number, as the program
    // writes them: SQLite would first copy every alarm into a temporary tree to sort it,
    // which cost the day view more than a third of a compile. Any other value leaves
    // the order to SQLite, whose rules for mixed types the preparation follows.
    std::vector<std::pair<qint64, qint64>> alarms;
    bool whole_numbers = true;
    {
        TSqlite_Statement rows(Data_Module, Numbered_Alarms);
        while (whole_numbers && rows.Step()) {
            whole_numbers = rows.Type(0) == SQLITE_INTEGER && rows.Type(1) == SQLITE_INTEGER;
            alarms.emplace_back(rows.Int64(0), rows.Int64(1));
        }
    }
    TFile_Numbers numbers;
    if (whole_numbers) {
        std::sort(alarms.begin(), alarms.end());
        for (const auto& [sort_id, id] : alarms)
            numbers.Add_Id(id);
        return numbers;
    }
    // The same statement and order as the preparation, each id named as it names its file.
    TSqlite_Statement rows(Data_Module, Numbered_Alarms + QStringLiteral(" order by p.sort_id, t.id"));
    while (rows.Step())
        numbers.Add_Name(rows.Value(1).toString());
    return numbers;
}

void TRemarks::Read_Table_Labels(TRing_Labels& labels)
{
    TSqlite_Statement tables(Data_Module, QStringLiteral("select sort_id, profile_name, id from profiles"));
    while (tables.Step()) {
        labels.Table_Names.insert(tables.Int(0), tables.Value(1).toString());
        labels.Table_Order_By_Id.insert(tables.Int(2), tables.Int(0));
    }
}

TRemarks::TDay_View_Source TRemarks::Day_View_Source(int sound_delay, int day_index)
{
    TDay_View_Source source;
    source.Day_Index = day_index;
    TFile_Numbers file_numbers = Preparation_File_Numbers();
    // At most one label per numbered alarm: made room for once, not grown step by step.
    source.Labels.By_File_Number.reserve(file_numbers.By_Id.size() + file_numbers.By_Name.size());
    Read_Table_Labels(source.Labels);
    // The labels come from the compile's own rows: one pass over the alarms, not two.
    source.Image = Generate_Image(file_numbers, sound_delay, &source.Labels, day_index);
    // The sections as compiled: no second pass over the alarms to count them.
    source.Counts = source.Image.Section_Counts;
    source.File_Numbers = std::move(file_numbers);
    return source;
}
