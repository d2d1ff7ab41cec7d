// The clock's schedule image: seven day sections, Saturday first, of one 12-byte
// record per alarm of every table that runs on that day.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/file_numbers.h"
#include "store/jet_functions.h"
#include "store/sqlite_statement.h"
#include "store/stored_time.h"
#include "core/prompts.h"

#include <QHash>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

struct TRecord
{
    int Table_Order;  // sort key 1, and byte 9
    int Hour;         // sort key 2
    int Minute_Key;   // sort key 3: the minute, negated before a prayer anchor
    std::array<std::uint8_t, 12> Bytes;
    int Row;          // the alarm's row, whose file number is written once all are numbered
};

// Alarm length the clock keeps switched: sound and delay, control, or both.
int Duration_Seconds(int type, int sound, int control_seconds, int sound_delay)
{
    switch (type) {
    case 0:
        return sound + sound_delay;
    case 1:
    case 2:
        // The clock starts the sound of a type 2 alarm itself after the control time.
        return control_seconds;
    default:
        return sound + control_seconds + sound_delay;
    }
}

int Alarm_Value(int type, int port)
{
    switch (type) {
    case 1:
        return 64;
    case 2:
        return 128 + port;
    case 3:
        return 192 + port;
    default:
        return 0;
    }
}

}  // namespace

TProgramming_Run TRemarks::Compile_Programming_Run(int sound_delay, bool compile_anyway)
{
    TProgramming_Run run;
    run.Sound_Delay = sound_delay;
    // Counted on the tables first: a schedule the clock cannot take leaves the prepared
    // sound folder of the last run as it was.
    run.Limits = Programming_Limits();
    if (!run.Limits.Fits()) {
        run.Notices.append({TMessage_Kind::Error, Image_Limits_Message(run.Limits)});
        return run;
    }
    TPrepared_Sounds sounds = Copy_Files_Lessons();
    run.File_Names = std::move(sounds.File_Names);
    run.Sounds_Ready = sounds.Ready;
    run.Notices = std::move(sounds.Notices);
    if (!run.Sounds_Ready && !compile_anyway)
        return run;
    TSchedule_Image image = Generate_Alarm_Data_Lessons(run.File_Names, sound_delay, &run.Labels);
    Read_Table_Labels(run.Labels);
    run.Alarm_Array = std::move(image.Alarm_Array);
    run.Max_Table_Order = image.Max_Table_Order;
    run.Counts = GetAlarmCountDays_Lessons();
    run.Compiled = true;
    // And on what was compiled, since another program may have added alarms meanwhile.
    std::array<int, 7> records{};
    std::copy(image.Section_Counts.begin(), image.Section_Counts.end(), records.begin());
    run.Limits = Check_Image_Limits(records, int(run.Max_Table_Order), int(run.File_Names.size()));
    if (!run.Limits.Fits())
        run.Notices.append({TMessage_Kind::Error, Image_Limits_Message(run.Limits)});
    return run;
}

namespace {

// An alarm that the preparation gives a file and the compile a record: one of an
// existing table that runs on a weekday.
const QString Scheduled_Condition = QStringLiteral("(t.day1 or t.day2 or t.day3 or t.day4 or t.day5 or t.day6 or t.day7)");

}  // namespace

TRemarks::TScheduled_Counts TRemarks::Scheduled_Counts()
{
    // One pass; "case when t.dayN" tests the column as "where t.dayN" does.
    QStringList columns;
    for (int day = 0; day < 7; ++day)
        columns << QStringLiteral("count(case when t.day%1 then 1 end)").arg(day + 1);
    columns << QStringLiteral("count(case when %1 then 1 end)").arg(Scheduled_Condition);
    TSqlite_Statement rows(Data_Module, QStringLiteral("select %1 from tbl_time t, profiles p where p.id = t.profile_id")
                                            .arg(columns.join(QStringLiteral(", "))));
    TScheduled_Counts counts;
    if (rows.Step()) {
        for (int day = 0; day < 7; ++day)
            counts.Days[day] = rows.Int(day);
        counts.Files = rows.Int(7);
    }
    return counts;
}

TImage_Limits TRemarks::Programming_Limits()
{
    const TScheduled_Counts counts = Scheduled_Counts();
    // The preparation numbers the tables 1, 2, 3 ... in their order before the compile
    // writes the numbers into the records: a table's number will be its place.
    TSqlite_Statement highest(Data_Module, QStringLiteral(
        "select max(place) from (select p.id, row_number() over (order by p.sort_id, p.id) as place from profiles p) "
        "where id in (select t.profile_id from tbl_time t where %1)").arg(Scheduled_Condition));
    const int table_order = highest.Step() ? highest.Int(0) : 0;
    return Check_Image_Limits(counts.Days, table_order, counts.Files);
}

TSchedule_Image TRemarks::Generate_Alarm_Data_Lessons(const QStringList& file_names, int sound_delay,
                                                      TRing_Labels* labels)
{
    return Generate_Image(TFile_Numbers::From_Names(file_names), sound_delay, labels);
}

TSchedule_Image TRemarks::Generate_Image(const TFile_Numbers& file_numbers, int sound_delay, TRing_Labels* labels,
                                         int only_day)
{
    return Compile_Image(&file_numbers, sound_delay, labels, only_day, nullptr);
}

TNumbered_Image TRemarks::Numbered_Image(int sound_delay)
{
    TNumbered_Image numbered;
    Read_Table_Labels(numbered.Tables);
    numbered.Image = Compile_Image(nullptr, sound_delay, nullptr, -1, &numbered.Alarms);
    return numbered;
}

TSchedule_Image TRemarks::Compile_Image(const TFile_Numbers* file_numbers, int sound_delay, TRing_Labels* labels,
                                        int only_day, TNumbered_Alarms* numbered)
{
    TSchedule_Image image;

    // Numbering reads every row; one day's compile skips the others.
    Q_ASSERT(!numbered || only_day < 0);

    // Stepped straight on the engine: the loop below runs for every alarm of the folder.
    TSqlite_Statement rows(Data_Module, QStringLiteral(
        "select t.*, p.sort_id as s_id from tbl_time t, profiles p where p.id = t.profile_id order by t.id"));
    if (numbered)
        numbered->Find_Columns(rows);
    std::array<std::vector<TRecord>, 7> sections;
    // Columns are looked up once.
    const auto column = [&](const QString& name) { return rows.Column_Index(name); };
    const int id_column = column(QStringLiteral("id")), type_column = column(QStringLiteral("alarm_type")),
              duration_column = column(QStringLiteral("file_duration")),
              control_column = column(QStringLiteral("control_duration")),
              port_column = column(QStringLiteral("controlport_number")), table_column = column(QStringLiteral("s_id")),
              start_column = column(QStringLiteral("run_time")), end_column = column(QStringLiteral("lesson_finish_time")),
              start_relative = column(QStringLiteral("is_lesson_start_relative")),
              start_negative = column(QStringLiteral("is_lesson_start_negative")),
              end_relative = column(QStringLiteral("is_lesson_end_relative")),
              end_negative = column(QStringLiteral("is_lesson_end_negative")),
              lesson = column(QStringLiteral("is_alarm_lesson")), priority = column(QStringLiteral("has_priority")),
              display_off = column(QStringLiteral("is_display_off")),
              description_column = column(QStringLiteral("description")),
              name_column = column(QStringLiteral("task_name"));
    std::array<int, 8> output_columns{};
    std::array<int, 7> day_columns{};
    for (int k = 0; k < 8; ++k)
        output_columns[k] = column(QStringLiteral("output%1").arg(k + 1));
    for (int day = 0; day < 7; ++day)
        day_columns[day] = column(QStringLiteral("day%1").arg(day + 1));
    // A time that holds nothing readable counts as 0, as the SQL Hour and Minute of the
    // list make it (NULL read as a number).
    const auto seconds_of = [&rows](int index) {
        const int type = rows.Type(index);
        const bool is_text = type == SQLITE_TEXT || type == SQLITE_BLOB;
        return Stored_Time_Seconds(type, is_text ? rows.Bytes(index) : std::string_view(),
                                   is_text ? 0.0 : rows.Double(index))
            .value_or(0);
    };

    // A weekday column as SQL reads it in a condition, as the counts the settings frame
    // carries and the preparation's numbering read it: the image must hold exactly the
    // records those count, whatever odd value a copied database holds.
    const auto runs_on = [&rows](int index) {
        const int type = rows.Type(index);
        if (type == SQLITE_INTEGER)
            return rows.Int64(index) != 0;
        return type != SQLITE_NULL && rows.Double(index) != 0.0;
    };
    const int first_day = only_day >= 0 ? only_day : 0;
    const int last_day = only_day >= 0 ? only_day : 6;
    for (int row = 0; rows.Step(); ++row) {
        const auto number = [&](int index) { return rows.Int(index); };
        const auto flag = [&](int index) { return rows.Int(index) != 0; };
        // Built for one day, an alarm that does not run on it has no record to make.
        if (only_day >= 0 && !runs_on(day_columns[only_day]))
            continue;
        std::array<bool, 7> runs{};
        bool scheduled = false;
        for (int day = first_day; day <= last_day; ++day) {
            runs[day] = runs_on(day_columns[day]);
            scheduled = scheduled || runs[day];
        }
        const int sound_seconds = int(Jet_Round(number(duration_column) / 1000.0));
        if (numbered)
            numbered->Add_Row(rows, sound_seconds, scheduled);
        const int start = seconds_of(start_column);
        const bool negative = flag(start_negative);
        const int h = start / 3600 + (flag(start_relative) ? 24 : 0);
        const int m = start / 60 % 60 + (negative ? 128 : 0);
        // Numbered later from the rows themselves: 0 until then.
        const int file_number = !file_numbers                         ? 0
                              : rows.Type(id_column) == SQLITE_INTEGER ? file_numbers->Of_Id(rows.Int64(id_column))
                                                                       : file_numbers->Of_Text(rows.Value(id_column).toString());
        const int type = number(type_column);
        const int duration = Duration_Seconds(type, sound_seconds, number(control_column), sound_delay);
        if (labels && file_number > 0)
            labels->By_File_Number.insert(file_number, {rows.Value(description_column).toString(),
                                                        rows.Value(name_column).toString(), sound_seconds});
        int outputs_off = 0;
        for (int k = 0; k < 8; ++k) {
            if (!flag(output_columns[k]))
                outputs_off |= 1 << k;
        }
        int h2 = 255, m2 = 255;
        if (flag(lesson)) {
            const int end = seconds_of(end_column);
            h2 = end / 3600 + (flag(end_relative) ? 24 : 0) + (flag(priority) ? 128 : 0) + (flag(display_off) ? 64 : 0);
            m2 = end / 60 % 60 + (flag(end_negative) ? 128 : 0);
        }
        const int table_order = number(table_column);
        const int values[12] = {h,
                                m,
                                file_number / 256,
                                file_number % 256,
                                (duration / 3600) % 24,
                                (duration / 60) % 60,
                                duration % 60,
                                Alarm_Value(type, number(port_column)),
                                outputs_off,
                                table_order,
                                h2,
                                m2};
        TRecord record{table_order, h, negative ? -m : m, {}, row};
        for (int i = 0; i < 12; ++i)
            record.Bytes[i] = std::uint8_t(values[i] & 0xFF);
        for (int day = first_day; day <= last_day; ++day) {
            if (runs[day])
                sections[day].push_back(record);
        }
    }

    if (numbered) {
        if (!numbered->Number_In_Table_Order())
            numbered->Number_As(Preparation_File_Numbers());
        for (auto& section : sections) {
            for (TRecord& record : section) {
                const int file_number = numbered->Number_Of_Row(record.Row);
                record.Bytes[2] = std::uint8_t((file_number / 256) & 0xFF);
                record.Bytes[3] = std::uint8_t((file_number % 256) & 0xFF);
            }
        }
    }

    for (size_t day = 0; day < sections.size(); ++day) {
        auto& section = sections[day];
        image.Section_Counts[day] = std::uint16_t(std::min<size_t>(section.size(), 0xFFFF));
        std::stable_sort(section.begin(), section.end(), [](const TRecord& a, const TRecord& b) {
            return std::tie(a.Table_Order, a.Hour, a.Minute_Key) < std::tie(b.Table_Order, b.Hour, b.Minute_Key);
        });
        image.Alarm_Array.reserve(image.Alarm_Array.size() + qsizetype(section.size()) * 12);
        for (const TRecord& record : section) {
            image.Alarm_Array.append(reinterpret_cast<const char*>(record.Bytes.data()), 12);
            image.Max_Table_Order = std::max(image.Max_Table_Order, unsigned(std::max(0, record.Table_Order)));
        }
    }
    return image;
}

AlarmsInDay TRemarks::GetAlarmCountDays_Lessons()
{
    AlarmsInDay counts{};
    // Counted as the image selects them, through their table: the settings frame tells the
    // clock how long each day section is, so an alarm whose table is gone (possible in a
    // database copied from elsewhere) must not count where it has no record. All seven in
    // one pass; "case when t.dayN" tests the column as "where t.dayN" does.
    QStringList columns;
    for (int day = 0; day < 7; ++day)
        columns << QStringLiteral("count(case when t.day%1 then t.id end)").arg(day + 1);
    TSqlite_Statement rows(Data_Module, QStringLiteral("select %1 from tbl_time t, profiles p where p.id = t.profile_id")
                                            .arg(columns.join(QStringLiteral(", "))));
    if (rows.Step()) {
        for (int day = 0; day < 7; ++day)
            counts[day] = std::uint16_t(rows.Int(day));
    }
    return counts;
}
