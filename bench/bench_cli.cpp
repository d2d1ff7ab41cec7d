// `jaras-cli tables` on a data folder of 12,000 alarms (24 tables of 500), against
// `jaras-cli --help`: the command's own work beside the program's start (Qt and the sound
// libraries loaded), both as whole processes, as an operator's script runs them. The same
// on a copy of the folder without the index on tbl_time.profile_id (as another tool or
// an older installation made it), before and after a writing command added it; and a
// writing command (`alarm edit ID --name`), whose opening repairs the folder and looks
// at every stored file (the folder holds one per alarm).
//
// Google Benchmark times the calling process; a child's time is not in it. So this one
// measures by itself: rounds of both commands in random order, each run's wall time and
// its CPU time (user and system, from wait4), the ratio taken within each round.

#include "child_run.h"

#include "support/scripted_prompts.h"

#include "core/program_values.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>



int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    constexpr int Runs_Per_Round = 5;

    QTemporaryDir dir;
    Data_Root_Path = dir.path() + QStringLiteral("/");
    Create_Data_Folder(Data_Root_Path, QStringLiteral("Large"));
    {
        TForm_DataModule data_module;
        Load_Settings(data_module, {QStringLiteral("Large")});
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        for (int table = 1; table <= 24; ++table)
            store.AddNewConfiguration(QStringLiteral("Table %1").arg(table));
        data_module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 11999) "
            "insert into tbl_time (profile_id, run_time, alarm_type, controlport_number, control_duration, "
            "file_duration, extension, description, task_name, day1, day2, day3, day4, day5, day6, day7, output1, "
            "is_alarm_lesson, lesson_finish_time) "
            "select i / 500 + 1, printf('%02d:%02d:00', i % 500 / 60 + 6, i % 60), i % 4, 1, 5, 20500, 'mp3', "
            "'Bell ' || i, '', -1, -1, -1, -1, -1, -1, -1, -1, -(i % 10 = 0), '12:30:00' from n"));
        data_module.Close_Database();
    }
    const QString large = Data_Root_Path + QStringLiteral("Large");
    for (int id = 1; id <= 12000; ++id) {
        QFile sound(large + QStringLiteral("/Songs/%1.mp3").arg(id));
        if (!sound.open(QIODevice::WriteOnly) || sound.write(QByteArray(64, 'x')) != 64)
            return 1;
    }
    // The copy without the index, in a root of its own.
    QTemporaryDir unindexed_dir;
    const QString unindexed_root = unindexed_dir.path() + QStringLiteral("/");
    Create_Data_Folder(unindexed_root, QStringLiteral("Large"));
    const QString unindexed_database = unindexed_root + QStringLiteral("Large/data/Bell_Periods.mdb");
    if (!QFile::remove(unindexed_database) || !QFile::copy(large + QStringLiteral("/data/Bell_Periods.mdb"), unindexed_database))
        return 1;
    {
        TForm_DataModule data_module;
        data_module.Connect_Database_File(unindexed_database);
        data_module.Exec_Temp_Query(QStringLiteral("drop index tbl_time_profile"));
        data_module.Close_Database();
    }

    const std::string program = JARAS_CLI_PATH;
    const std::string root = QFile::encodeName(dir.path()).toStdString();
    const std::string bare_root = QFile::encodeName(unindexed_dir.path()).toStdString();
    const std::vector<std::string> help{program, "--help"};
    const std::vector<std::string> tables{program, "--root", root, "tables"};
    const std::vector<std::string> bare_tables{program, "--root", bare_root, "tables"};
    const std::vector<std::string> edit{program, "--root", root, "--yes", "alarm", "edit", "1", "--name", "bench"};
    const std::vector<std::string> bare_edit{program, "--root", bare_root, "--yes", "alarm", "edit", "1", "--name", "bench"};

    std::mt19937 random(12);
    std::printf("Ratios to their baselines (ours / baseline, each ratio within one round of %d runs each):\n",
                Runs_Per_Round);
    std::printf("  %-40s %-12s %6s  %-22s  %-22s  %s\n", "benchmark", "baseline", "rounds", "CPU min / median / max",
                "wall min / median / max", "medians, ours : baseline (CPU; wall)");
    const auto measure = [&](const char* name, const std::vector<std::string>& ours_command) {
        Run_Child(help);
        Run_Child(ours_command);
        std::vector<double> cpu, wall, our_cpu, our_wall, base_cpu, base_wall;
        for (int round = 0; round < rounds; ++round) {
            TChild_Usage ours, base;
            for (int run = 0; run < Runs_Per_Round; ++run) {
                const bool ours_first = random() % 2 == 0;
                for (int k = 0; k < 2; ++k) {
                    const bool is_ours = (k == 0) == ours_first;
                    const TChild_Usage times = Run_Child(is_ours ? ours_command : help);
                    TChild_Usage& sum = is_ours ? ours : base;
                    sum.Wall += times.Wall;
                    sum.Cpu += times.Cpu;
                }
            }
            cpu.push_back(ours.Cpu / base.Cpu);
            wall.push_back(ours.Wall / base.Wall);
            our_cpu.push_back(ours.Cpu / Runs_Per_Round);
            our_wall.push_back(ours.Wall / Runs_Per_Round);
            base_cpu.push_back(base.Cpu / Runs_Per_Round);
            base_wall.push_back(base.Wall / Runs_Per_Round);
        }
        const TSpread c = Spread(cpu), w = Spread(wall);
        std::printf("  %-40s %-12s %6d  %6.2f %6.2f %6.2f    %6.2f %6.2f %6.2f    %.1f ms : %.1f ms; %.1f ms : %.1f ms\n",
                    name, "cli --help", rounds, c.Min, c.Median, c.Max, w.Min, w.Median, w.Max,
                    Spread(our_cpu).Median * 1e3, Spread(base_cpu).Median * 1e3, Spread(our_wall).Median * 1e3,
                    Spread(base_wall).Median * 1e3);
        std::fflush(stdout);
    };
    // Measuring the copy's listing first: no writing command has opened it yet.
    measure("cli tables (12,000, no index)", bare_tables);
    Run_Child(bare_edit);
    measure("cli tables (12,000, index added)", bare_tables);
    measure("cli tables (12,000)", tables);
    measure("cli alarm edit --name (12,000 and files)", edit);
    return 0;
}
