// Adding an alarm and refreshing the alarm list on large alarm tables, each against the
// same work done bare on the SQLite C API and POSIX calls, on the same database file.
//
// The data folder is real: its database on disk, its Songs/ folder, a real sound file
// copied in. Each table holds its size in alarms on every weekday. The add goes to a
// table of 511, so that it becomes the 512th alarm of every weekday: on a table that
// already holds 512 the per-day limit drops every weekday and the store skips the
// overlap check, which would time a shorter path than the operator's usual one.
// The tables of 64 show whether a figure grows with the table.
//
// Durability is in both figures: SQLite syncs its journal, its folder and the database
// on each insert on both sides (the default synchronous mode, the same library). The
// bare copy calls fsync once on the new file. Ours copies to a work name, syncs it,
// renames it to Songs/<id>.<ext> and syncs the Songs folder, so that a kill or a power
// cut leaves the row and its file together: that extra sync is part of our figure.

#include "ratio_report.h"

#include "support/store_fixture.h"

#include "core/program_values.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Max_Alarms_Per_Day = 512;
const int Table_Sizes[] = {64, 511, 512};

const char* const Sound_Name = "tone_1500ms.mp3";
constexpr int Sound_Length_Ms = 1500;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_store: %s\n", what.c_str());
    std::exit(1);
}

// ---- the bare side: what a minimal program does, statement by statement ----

class TStatement
{
public:
    TStatement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &Handle, nullptr) != SQLITE_OK)
            Fail(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~TStatement() { sqlite3_finalize(Handle); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    sqlite3_stmt* operator*() const { return Handle; }
    int Step() const
    {
        const int status = sqlite3_step(Handle);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            Fail(sqlite3_errmsg(sqlite3_db_handle(Handle)));
        return status;
    }

private:
    sqlite3_stmt* Handle = nullptr;
};

// The list's rows and order in plain SQLite: relative starts (-1) first, then by the
// signed minute of the day (an anchor's offset counts down when negative), then by id.
// Times are stored as 'HH:MM:SS'.
const char* const Bare_List_Sql
    = "select id, profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, lesson_finish_time, "
      "is_lesson_end_relative, is_lesson_end_negative, alarm_type, controlport_number, control_duration, "
      "file_duration, file_name, extension, description, task_name, day1, day2, day3, day4, day5, day6, day7, "
      "output1, output2, output3, output4, output5, output6, output7, output8, is_alarm_lesson, has_priority, "
      "is_display_off from tbl_time where profile_id = ? "
      "order by is_lesson_start_relative, "
      "cast(substr(run_time, 1, 2) as integer) * 60 "
      "+ case when is_lesson_start_negative then -1 else 1 end * cast(substr(run_time, 4, 2) as integer), id";

// Steps through every row and reads every column; returns the ids in their order.
std::vector<sqlite3_int64> Read_Bare_List(sqlite3* db, int table, std::uint64_t& checksum)
{
    std::vector<sqlite3_int64> ids;
    const TStatement select(db, Bare_List_Sql);
    sqlite3_bind_int(*select, 1, table);
    while (select.Step() == SQLITE_ROW) {
        const int columns = sqlite3_column_count(*select);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(*select, c)) {
            case SQLITE_INTEGER:
                checksum += std::uint64_t(sqlite3_column_int64(*select, c));
                break;
            case SQLITE_FLOAT:
                checksum += std::uint64_t(sqlite3_column_double(*select, c));
                break;
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(*select, c);
                const int bytes = sqlite3_column_bytes(*select, c);
                checksum += bytes > 0 ? std::uint64_t(text[0]) + std::uint64_t(bytes) : 0;
                break;
            }
            default:
                break;
            }
        }
        ids.push_back(sqlite3_column_int64(*select, 0));
    }
    return ids;
}

int Bare_Count(sqlite3* db, const std::string& sql, int table)
{
    const TStatement count(db, sql.c_str());
    sqlite3_bind_int(*count, 1, table);
    count.Step();
    return sqlite3_column_int(*count, 0);
}

void Bare_Copy(const char* from, const char* to)
{
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0)
        Fail(std::string("cannot open ") + from + " or " + to);
    ssize_t copied = 0;
    while ((copied = copy_file_range(in, nullptr, out, nullptr, 1 << 20, 0)) > 0) {
    }
    if (copied < 0 || fsync(out) != 0)
        Fail(std::string("cannot copy to ") + to);
    close(in);
    close(out);
}

// The OK button of the editor for a new alarm on every weekday at 23:30: the per-day
// limits (one statement), the overlap count, one insert of every column, the new row
// read back for the list, the sound copied beside the database. Returns the new row's id.
sqlite3_int64 Add_Bare(sqlite3* db, int table, const std::string& sound, const std::string& songs,
                       std::uint64_t& checksum)
{
    bool days[7];
    std::string ticked;
    {
        const TStatement counts(db, "select count(case when day1 then 1 end), count(case when day2 then 1 end), "
                                    "count(case when day3 then 1 end), count(case when day4 then 1 end), "
                                    "count(case when day5 then 1 end), count(case when day6 then 1 end), "
                                    "count(case when day7 then 1 end) from tbl_time where profile_id = ?");
        sqlite3_bind_int(*counts, 1, table);
        counts.Step();
        for (int d = 1; d <= 7; ++d) {
            days[d - 1] = sqlite3_column_int(*counts, d - 1) < Max_Alarms_Per_Day;
            if (days[d - 1])
                ticked += " or day" + std::to_string(d);
        }
    }
    if (!ticked.empty()) {
        const int start = 23 * 3600 + 30 * 60;
        const int end = start + (Sound_Length_Ms + 500) / 1000;
        const std::string row_start = "(cast(substr(run_time, 1, 2) as integer) * 3600 + cast(substr(run_time, 4, 2) as integer) * 60 "
                                      "+ cast(substr(run_time, 7, 2) as integer))";
        const std::string overlap = "select count(*) from tbl_time where profile_id = ? and (0" + ticked + ") and not ("
            + std::to_string(start) + " > " + row_start + " + round(file_duration / 1000.0) or " + std::to_string(end)
            + " < " + row_start + ")";
        checksum += std::uint64_t(Bare_Count(db, overlap, table));
    }

    const TStatement insert(db,
                            "insert into tbl_time (run_time, description, task_name, alarm_type, controlport_number, "
                            "control_duration, lesson_finish_time, is_alarm_lesson, is_lesson_start_relative, "
                            "is_lesson_start_negative, is_lesson_end_relative, is_lesson_end_negative, has_priority, "
                            "is_display_off, day1, day2, day3, day4, day5, day6, day7, output1, output2, output3, "
                            "output4, output5, output6, output7, output8, file_duration, file_name, extension, "
                            "profile_id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int p = 1;
    sqlite3_bind_text(*insert, p++, "23:30:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(*insert, p++, "bell", -1, SQLITE_STATIC);
    sqlite3_bind_text(*insert, p++, "", -1, SQLITE_STATIC);
    sqlite3_bind_int(*insert, p++, 0);
    sqlite3_bind_int(*insert, p++, 1);
    sqlite3_bind_int(*insert, p++, 0);
    sqlite3_bind_text(*insert, p++, "00:00:00", -1, SQLITE_STATIC);
    for (int flag = 0; flag < 7; ++flag)
        sqlite3_bind_int(*insert, p++, 0);
    for (bool day : days)
        sqlite3_bind_int(*insert, p++, day ? -1 : 0);
    for (int output = 0; output < 8; ++output)
        sqlite3_bind_int(*insert, p++, -1);
    sqlite3_bind_int(*insert, p++, Sound_Length_Ms);
    sqlite3_bind_text(*insert, p++, Sound_Name, -1, SQLITE_STATIC);
    sqlite3_bind_text(*insert, p++, "mp3", -1, SQLITE_STATIC);
    sqlite3_bind_int(*insert, p++, table);
    insert.Step();
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);

    // The new row read back for the list, every column.
    {
        const TStatement row(db, "select * from tbl_time where id = ?");
        sqlite3_bind_int64(*row, 1, id);
        if (row.Step() == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(*row); ++c)
                checksum += std::uint64_t(sqlite3_column_bytes(*row, c));
        }
    }
    Bare_Copy(sound.c_str(), (songs + "/" + std::to_string(id) + ".mp3").c_str());
    return id;
}

// ---- the fixture: one data folder, our store and a bare connection on its database ----

struct TBench_Store
{
    TStore_Fixture Store;
    std::map<int, int> Tables;  // size -> table id
    sqlite3* Bare = nullptr;
    QString Sound_Path = TStore_Fixture::Fixture_File(QString::fromLatin1(Sound_Name));
    std::string Sound = QFile::encodeName(Sound_Path).toStdString();
    std::string Songs = QFile::encodeName(Data_Folder_Path + QStringLiteral("/Songs")).toStdString();

    TBench_Store()
    {
        if (!QFile::exists(Sound_Path))
            Fail("no sound fixture at " + Sound);
        for (const int size : Table_Sizes) {
            const int table = Store.Add_Table(QStringLiteral("Table of %1").arg(size));
            Tables[size] = table;
            // Mixed like a real table: every 16th alarm starts relative to a prayer (every
            // 32nd before it), all four types, a few lesson alarms, every alarm on every
            // weekday; the fixed starts lie between 06:00 and 14:59, clear of 23:30.
            Store.Data_Module.Exec_Temp_Query(
                QStringLiteral(
                    "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?2) "
                    "insert into tbl_time (profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
                    "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, "
                    "extension, description, task_name, day1, day2, day3, day4, day5, day6, day7, output1, output2, "
                    "is_alarm_lesson) "
                    "select ?1, case when i % 16 = 0 then printf('%02d:%02d:00', i / 16 % 6, i % 60) "
                    "else printf('%02d:%02d:00', 6 + i / 60, i % 60) end, "
                    "-(i % 16 = 0), -(i % 32 = 0), '12:30:00', i % 4, 1, 5, 20500, printf('%d.mp3', i), 'mp3', "
                    "printf('bell %d', i), printf('task %d', i % 7), -1, -1, -1, -1, -1, -1, -1, -1, -(i % 2 = 0), "
                    "-(i % 64 = 1) from n"),
                {table, size - 1});
        }
        const QByteArray database = QFile::encodeName(Database_File_Path(Data_Folder_Path));
        if (sqlite3_open_v2(database.constData(), &Bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Fail("cannot open " + database.toStdString());
        sqlite3_busy_timeout(Bare, 5000);
        Check_Same_List();
    }
    ~TBench_Store() { sqlite3_close(Bare); }

    // The baseline must list what the store lists, in the same order.
    void Check_Same_List()
    {
        for (const auto& [size, table] : Tables) {
            Store.List_All(table);
            std::uint64_t checksum = 0;
            const std::vector<sqlite3_int64> bare = Read_Bare_List(Bare, table, checksum);
            TQuery& list = *Store.Store->Query_Time;
            bool same = int(bare.size()) == list.Record_Count() && int(bare.size()) == size;
            for (int row = 0; same && row < list.Record_Count(); ++row)
                same = list.Value(row, list.Field_Index(QStringLiteral("id"))).toLongLong() == bare[row];
            if (!same)
                Fail("the bare select does not list the table of " + std::to_string(size) + " as the store does");
        }
    }

    TAlarm New_Alarm(int table) const
    {
        TTest_Alarm alarm;
        alarm.Profile_Id = table;
        alarm.Start = TAlarm_Time::Fixed(QTime(23, 30));
        alarm.Outputs.fill(true);
        alarm.File_Duration = Sound_Length_Ms;
        alarm.Sound_Path = Sound_Path;
        return alarm;
    }
};

TBench_Store& Fixture()
{
    static TBench_Store fixture;
    return fixture;
}

OutputArray All_Outputs()
{
    OutputArray outputs;
    outputs.fill(true);
    return outputs;
}

BooleanArray All_Days()
{
    BooleanArray days;
    days.fill(true);
    return days;
}

void Bare_Add(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    const int table = f.Tables.at(int(state.range(0)));
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        const sqlite3_int64 id = Add_Bare(f.Bare, table, f.Sound, f.Songs, checksum);
        state.PauseTiming();
        const TStatement remove(f.Bare, "delete from tbl_time where id = ?");
        sqlite3_bind_int64(*remove, 1, id);
        remove.Step();
        unlink((f.Songs + "/" + std::to_string(id) + ".mp3").c_str());
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

// What the editor's OK button runs for a new alarm.
void Add_Alarm(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    const int table = f.Tables.at(int(state.range(0)));
    // The list shows the table the alarm goes to, as in the window.
    f.Store.List_All(table);
    const TAlarm prepared = f.New_Alarm(table);
    for (auto _ : state) {
        TAlarm alarm = prepared;
        f.Store.Store->CheckAddAlarm(alarm.Days, table);
        const TSave_Result result = f.Store.Store->Insert_Into_DB_Lessons(alarm);
        state.PauseTiming();
        const QString stored = f.Store.Songs_File(result.Id, QStringLiteral("mp3"));
        if (!result.Stored() || !f.Store.Prompts.Asked.isEmpty() || !QFile::exists(stored)) {
            state.SkipWithError("the add was refused, asked a question or left no sound file");
            break;
        }
        f.Store.Data_Module.Exec_Temp_Query(QStringLiteral("delete from tbl_time where id = ?"), {result.Id});
        QFile::remove(stored);
        state.ResumeTiming();
    }
    state.SetLabel("Bare_Add");
}

void Bare_List(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    const int table = f.Tables.at(int(state.range(0)));
    std::uint64_t checksum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Read_Bare_List(f.Bare, table, checksum));
    benchmark::DoNotOptimize(checksum);
}

// The list refresh with every filter box ticked.
void List_Refresh(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    const int table = f.Tables.at(int(state.range(0)));
    for (auto _ : state) {
        f.Store.Store->Filter_Lessons(All_Days(), All_Outputs(), false, false, false, table);
        benchmark::DoNotOptimize(f.Store.Store->Query_Time->Record_Count());
    }
    state.SetLabel("Bare_List");
}

BENCHMARK(Bare_Add)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
BENCHMARK(Add_Alarm)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_List)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(List_Refresh)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Built before any benchmark starts, so that no first repetition carries it.
    Fixture();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
