// Adding an alarm and listing a table that holds 512 alarms on every weekday, against a
// bare parameterised INSERT and a bare select of the same table on the same database.

#include "ratio_report.h"

#include "support/scripted_prompts.h"

#include "core/program_values.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TBench_Store
{
    QTemporaryDir Dir;
    TScripted_Prompts Prompts;
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;
    int Table = 0;

    TBench_Store()
    {
        Data_Root_Path = Dir.path() + QStringLiteral("/");
        Create_Data_Folder(Data_Root_Path, QStringLiteral("Bench"));
        Load_Settings(Data_Module, {QStringLiteral("Bench")});
        Store = std::make_unique<TRemarks>(Data_Module, Prompts);
        Store->AddNewConfiguration(QStringLiteral("Full"));
        Table = Store->Find_Profile_Id(QStringLiteral("Full"));
        Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 511) "
            "insert into tbl_time (profile_id, run_time, alarm_type, file_duration, file_name, extension, description, "
            "day1, day2, day3, day4, day5, day6, day7, output1) "
            "select %1, printf('%02d:%02d:00', i / 60 % 24, i % 60), 0, 20000, 'bell.mp3', 'mp3', 'bell', "
            "-1, -1, -1, -1, -1, -1, -1, -1 from n").arg(Table));
        Store->Filter_Lessons(All_Days(), All_Outputs(), false, false, false, Table);
    }

    static BooleanArray All_Days()
    {
        BooleanArray days;
        days.fill(true);
        return days;
    }
    static std::array<bool, 8> All_Outputs()
    {
        std::array<bool, 8> outputs;
        outputs.fill(true);
        return outputs;
    }
    TAlarm New_Alarm() const
    {
        TAlarm alarm;
        alarm.Profile_Id = Table;
        alarm.Description = QStringLiteral("bell");
        alarm.File_Duration = 20000;
        alarm.Start = TAlarm_Time::Fixed(QTime(23, 30));
        alarm.Days = All_Days();
        alarm.Outputs = All_Outputs();
        return alarm;
    }
    void Remove_Added()
    {
        Data_Module.Exec_Temp_Query(QStringLiteral("delete from tbl_time where id > 512"));
    }
};

TBench_Store& Fixture()
{
    static TBench_Store store;
    return store;
}

void Bare_Insert(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    for (auto _ : state) {
        f.Data_Module.Exec_Temp_Query(
            QStringLiteral("insert into tbl_time (profile_id, run_time, file_duration, day1) values (?, ?, ?, ?)"),
            {f.Table, QStringLiteral("23:30:00"), 20000, -1});
        state.PauseTiming();
        f.Remove_Added();
        state.ResumeTiming();
    }
    state.SetLabel("");
}

void Add_Alarm(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    for (auto _ : state) {
        f.Store->Insert_Into_DB_Lessons(f.New_Alarm());
        state.PauseTiming();
        f.Remove_Added();
        state.ResumeTiming();
    }
    state.SetLabel("Bare_Insert");
}

void Bare_Select(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    for (auto _ : state)
        f.Data_Module.Open_Temp_Query(QStringLiteral("select * from tbl_time where profile_id = ?"), {f.Table});
    state.SetLabel("");
}

void List_Query(benchmark::State& state)
{
    TBench_Store& f = Fixture();
    for (auto _ : state)
        f.Store->Filter_Lessons(TBench_Store::All_Days(), TBench_Store::All_Outputs(), false, false, false, f.Table);
    state.SetLabel("Bare_Select");
}

BENCHMARK(Bare_Insert)->Unit(benchmark::kMicrosecond);
BENCHMARK(Add_Alarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Select)->Unit(benchmark::kMicrosecond);
BENCHMARK(List_Query)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
