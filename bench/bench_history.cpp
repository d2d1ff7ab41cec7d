// "diff" on the largest folder the clock takes (5,461 alarms on every weekday, over 24
// tables): the last programmed image read back from the record and compared ring by ring
// with the tables compiled read-only, against compiling the image alone in the same run
// (budget: at most 1.3 times as long) — with the tables as programmed, and after edits to
// about one alarm in fifty.

#include "ratio_report.h"

#include "support/fixtures.h"
#include "support/scripted_prompts.h"

#include "core/program_values.h"
#include "device/job_recording.h"
#include "schedule/clock_changes.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Alarms = 5461;
constexpr int Tables = 24;

struct TProgrammed_Folder
{
    QTemporaryDir Dir;
    TScripted_Prompts Prompts;
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;
    QStringList File_Names;

    TProgrammed_Folder()
    {
        const int per_table = (Alarms + Tables - 1) / Tables;
        Data_Root_Path = Dir.path() + QStringLiteral("/");
        Create_Data_Folder(Data_Root_Path, QStringLiteral("Large"));
        Load_Settings(Data_Module, {QStringLiteral("Large")});
        Store = std::make_unique<TRemarks>(Data_Module, Prompts);
        for (int table = 1; table <= Tables; ++table)
            Store->AddNewConfiguration(QStringLiteral("Table %1").arg(table));
        Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?1) "
            "insert into tbl_time (profile_id, run_time, alarm_type, controlport_number, control_duration, "
            "file_duration, extension, description, day1, day2, day3, day4, day5, day6, day7, output1, is_alarm_lesson, "
            "lesson_finish_time) "
            "select i / ?2 + 1, printf('%02d:%02d:00', i % ?2 / 60 + 6, i % 60), i % 4, 1, 5, 20500, 'mp3', "
            "'Alarm ' || i, -1, -1, -1, -1, -1, -1, -1, -1, -(i % 10 = 0), '12:30:00' from n"),
                                    {Alarms - 1, per_table});
        for (int id = 1; id <= Alarms; ++id)
            Write_File(Data_Folder_Path + QStringLiteral("/Songs/%1.mp3").arg(id), "tone");
        // Programmed as a run would be: prepared, compiled and recorded as received.
        TClock_Job_Input input;
        input.Address = QStringLiteral("127.0.0.1");
        input.Data_Folder_Name = Data_Folder_Name;
        input.Programming = Store->Compile_Programming_Run(3);
        if (!input.Programming.Ready_To_Send()) {
            std::fprintf(stderr, "the large folder could not be prepared\n");
            std::exit(1);
        }
        File_Names = input.Programming.File_Names;
        TClock_Job_Outcome done;
        done.Succeeded = true;
        if (!Record_Clock_Job(Data_Folder_Path, input, done, QStringLiteral("done"), QDateTime::currentDateTime()).Written) {
            std::fprintf(stderr, "the record could not be written\n");
            std::exit(1);
        }
        if (!Clock_Changes_Now(*Store, 3, Data_Folder_Path).Up_To_Date()) {
            std::fprintf(stderr, "the folder just programmed reads as changed\n");
            std::exit(1);
        }
    }
};

std::unique_ptr<TProgrammed_Folder> Folder;

void Compile_Image(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Folder->Store->Generate_Alarm_Data_Lessons(Folder->File_Names, 3));
    state.SetLabel("");
}

void Diff(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Clock_Changes_Now(*Folder->Store, 3, Data_Folder_Path).Up_To_Date());
    state.SetLabel("Compile_Image");
}

// Starts moved, descriptions renamed and alarms deleted all over the folder, inside a
// transaction rolled back afterwards: the other benchmarks run in between.
void Diff_After_Edits(benchmark::State& state)
{
    TForm_DataModule& data = Folder->Data_Module;
    data.Exec_Temp_Query(QStringLiteral("begin"));
    data.Exec_Temp_Query(QStringLiteral("update tbl_time set run_time = '05:00:00' where id % 100 = 7"));
    data.Exec_Temp_Query(QStringLiteral("update tbl_time set description = description || ' (new)' where id % 250 = 11"));
    data.Exec_Temp_Query(QStringLiteral("delete from tbl_time where id % 500 = 13"));
    int changes = 0;
    for (auto _ : state) {
        const TClock_Changes diff = Clock_Changes_Now(*Folder->Store, 3, Data_Folder_Path);
        changes = diff.Added + diff.Removed + diff.Changed;
        benchmark::DoNotOptimize(changes);
    }
    data.Exec_Temp_Query(QStringLiteral("rollback"));
    if (changes == 0)
        state.SkipWithError("the edits were not seen");
    state.counters["rings"] = changes;
    state.SetLabel("Compile_Image");
}

BENCHMARK(Compile_Image)->Unit(benchmark::kMillisecond);
BENCHMARK(Diff)->Unit(benchmark::kMillisecond);
BENCHMARK(Diff_After_Edits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Folder = std::make_unique<TProgrammed_Folder>();
    const int status = Run_Benchmarks_With_Ratios(argc, argv);
    Folder.reset();
    return status;
}
