// Compiling the schedule image of a large data folder (2,000 and 12,288 records), against
// stepping the same statement on the SQLite C API; and one frame exchange with the
// simulated clock, against the same frame over a bare POSIX socket; the day view of one
// date against the compile.

#include "bare_baselines.h"
#include "ratio_report.h"

#include "support/loopback_dialer.h"
#include "support/scripted_prompts.h"
#include "support/simulator_thread.h"

#include "core/program_values.h"
#include "device/wifi_link.h"
#include "schedule/day_view.h"
#include "schedule/prayer_times.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <vector>
#include <string>
#include <memory>

namespace {

// `records` alarms over 20 tables (2,000) or 24 tables of 512 (12,288, the most a folder
// is used with), every alarm on every weekday, with a lesson alarm every tenth.
struct TLarge_Folder
{
    QTemporaryDir Dir;
    TScripted_Prompts Prompts;
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;
    QStringList File_Names;
    sqlite3* Bare = nullptr;

    explicit TLarge_Folder(int records)
    {
        const int tables = records <= 2000 ? 20 : 24;
        const int per_table = records / tables;
        Data_Root_Path = Dir.path() + QStringLiteral("/");
        Create_Data_Folder(Data_Root_Path, QStringLiteral("Large"));
        Load_Settings(Data_Module, {QStringLiteral("Large")});
        Store = std::make_unique<TRemarks>(Data_Module, Prompts);
        for (int table = 1; table <= tables; ++table)
            Store->AddNewConfiguration(QStringLiteral("Table %1").arg(table));
        Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?1) "
            "insert into tbl_time (profile_id, run_time, alarm_type, controlport_number, control_duration, "
            "file_duration, extension, day1, day2, day3, day4, day5, day6, day7, output1, is_alarm_lesson, "
            "lesson_finish_time) "
            "select i / ?2 + 1, printf('%02d:%02d:00', i % ?2 / 60 + 6, i % 60), i % 4, 1, 5, 20500, 'mp3', "
            "-1, -1, -1, -1, -1, -1, -1, -1, -(i % 10 = 0), '12:30:00' from n"),
                                    {tables * per_table - 1, per_table});
        for (int id = 1; id <= tables * per_table; ++id)
            File_Names << QString::number(id);
        const QByteArray database = QFile::encodeName(Database_File_Path(Data_Folder_Path));
        if (sqlite3_open_v2(database.constData(), &Bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            bare::Fail("cannot open " + database.toStdString());
    }
    ~TLarge_Folder() { sqlite3_close(Bare); }
};

const int Record_Counts[] = {2000, 12288};

// Released by main(), before Qt's own statics go at exit.
std::map<int, std::unique_ptr<TLarge_Folder>> Folders;

TLarge_Folder& Folder(int records)
{
    auto& folder = Folders[records];
    if (!folder)
        folder = std::make_unique<TLarge_Folder>(records);
    return *folder;
}

// The compile's statement stepped on the SQLite C API, every column it uses read once
// as the type it uses it as (times as text), and no other.
void Bare_Select_Of_The_Alarms(benchmark::State& state)
{
    TLarge_Folder& folder = Folder(int(state.range(0)));
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(folder.Bare,
                               "select t.*, p.sort_id as s_id from tbl_time t, profiles p where p.id = t.profile_id "
                               "order by t.id",
                               -1, &statement, nullptr)
            != SQLITE_OK)
            bare::Fail(sqlite3_errmsg(folder.Bare));
        // The columns the compile reads: not the description, the name, the file's name
        // and the others that no record byte comes from.
        static const std::set<std::string> Used{
            "id", "alarm_type", "file_duration", "control_duration", "controlport_number", "s_id", "run_time",
            "lesson_finish_time", "is_lesson_start_relative", "is_lesson_start_negative", "is_lesson_end_relative",
            "is_lesson_end_negative", "is_alarm_lesson", "has_priority", "is_display_off", "output1", "output2",
            "output3", "output4", "output5", "output6", "output7", "output8", "day1", "day2", "day3", "day4", "day5",
            "day6", "day7"};
        std::vector<int> columns;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (Used.count(sqlite3_column_name(statement, c)))
                columns.push_back(c);
        }
        if (columns.size() != Used.size())
            bare::Fail("the alarm table lacks a column the compile reads");
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (const int c : columns) {
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    checksum += std::uint64_t(sqlite3_column_bytes(statement, c));
                else
                    checksum += std::uint64_t(sqlite3_column_int64(statement, c));
            }
        }
        sqlite3_finalize(statement);
    }
    benchmark::DoNotOptimize(checksum);
    state.SetLabel("");
}

void Compile_Image(benchmark::State& state)
{
    TLarge_Folder& folder = Folder(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(folder.Store->Generate_Alarm_Data_Lessons(folder.File_Names, 3));
    state.SetLabel("Bare_Select_Of_The_Alarms");
}

// What the day view does for one date: the week compiled read-only with its labels, one
// weekday decoded, relative times resolved and conflicts looked for; against the compile
// alone (goal: at most 1.2 times as long).
void Day_View(benchmark::State& state)
{
    TLarge_Folder& folder = Folder(int(state.range(0)));
    TPlace place;
    place.Latitude = 24.7136;
    place.Longitude = 46.6753;
    place.Utc_Offset = 3;
    const QDate saturday(2024, 3, 16);
    for (auto _ : state) {
        const TRemarks::TDay_View_Source source = folder.Store->Day_View_Source(3, Image_Day_Index(saturday));
        std::vector<TRing> rings = Decode_Day_Section(source.Image.Alarm_Array, source.Counts, source.Day_Index);
        Build_Day_View(rings, source.Labels, Prayer_Times_For(place, saturday));
        benchmark::DoNotOptimize(rings.data());
    }
    state.SetLabel("Compile_Image");
}

TSimulator_Thread& Clock()
{
    // No log: the run makes millions of exchanges, and a growing log would slow both sides.
    static TSimulator_Thread clock{[] {
        TSimulator_Options options;
        options.Keep_Log = false;
        return options;
    }()};
    return clock;
}

void Bare_Socket_Round_Trip(benchmark::State& state)
{
    const int socket = bare::Connect_Loopback(Clock().Port());
    if (socket < 0) {
        state.SkipWithError("no connection to the simulated clock");
        return;
    }
    const QByteArray frame = Inquiry_Frame(0);
    const qsizetype reply = Inquiry_Reply(0).size();
    for (auto _ : state) {
        if (!bare::Exchange(socket, frame, reply)) {
            state.SkipWithError("the simulated clock did not answer");
            break;
        }
    }
    ::close(socket);
    state.SetLabel("");
}

void Send_Receive(benchmark::State& state)
{
    TWiFi link(QStringLiteral("127.0.0.1"), Clock_Read_Timeout_Ms, Clock_Connect_Timeout_Ms, Clock().Port(), false,
               Shared_Loopback_Dialer());
    link.Connect();
    for (auto _ : state)
        benchmark::DoNotOptimize(link.Send_Receive(Inquiry_Frame(0), Inquiry_Reply(0), 3).Done);
    state.SetLabel("Bare_Socket_Round_Trip");
}

BENCHMARK(Bare_Select_Of_The_Alarms)->Arg(2000)->Arg(12288)->Unit(benchmark::kMicrosecond);
BENCHMARK(Compile_Image)->Arg(2000)->Arg(12288)->Unit(benchmark::kMicrosecond);
BENCHMARK(Day_View)->Arg(12288)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Socket_Round_Trip)->Unit(benchmark::kMicrosecond);
BENCHMARK(Send_Receive)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Built before any benchmark starts, so that no first repetition carries them.
    for (const int records : Record_Counts)
        Folder(records);
    Clock();
    const int status = Run_Benchmarks_With_Ratios(argc, argv);
    Folders.clear();
    return status;
}
