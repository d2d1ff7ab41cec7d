// `jaras-cli folder backup` and `folder restore` of a data folder with 1,000 sounds,
// against `zip -r` and `unzip` of the same folder, all as whole processes in the same
// run. The sounds are 128 KiB of random bytes each: like MP3 and WMA files, nothing in
// them compresses. Ours stores the sounds as they are and deflates the database; zip
// (level 6) tries to deflate every file; "zip -0" stores everything, the same work as
// ours without the database snapshot, the hashes and the checks. Ours syncs what it
// wrote before it reports it done; zip and unzip do not, so that cost is in our figure.
//
// Google Benchmark times the calling process only; this one times its children itself,
// in rounds of both commands in random order, the ratio taken within each round.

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

namespace {

constexpr int Sound_Count = 1000;
constexpr int Sound_Bytes = 128 * 1024;

std::string Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A command line for /bin/sh, so that each run starts from no archive or no folder.
std::vector<std::string> Shell(const std::string& script)
{
    return {"/bin/sh", "-c", script};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/root/");
    const QString restore_root = dir.path() + QStringLiteral("/restored/");
    Data_Root_Path = root;
    Create_Data_Folder(root, QStringLiteral("Large"));
    Create_Data_Folder(restore_root, QStringLiteral("Other"));
    {
        TForm_DataModule data_module;
        Load_Settings(data_module, {QStringLiteral("Large")});
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        store.AddNewConfiguration(QStringLiteral("Day"));
        data_module.Exec_Temp_Query(
            QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ")
            + QString::number(Sound_Count - 1)
            + QStringLiteral(") insert into tbl_time (profile_id, run_time, alarm_type, controlport_number, "
                             "control_duration, file_duration, extension, description, task_name, day1, day2, day3, "
                             "day4, day5, output1) select 1, printf('%02d:%02d:00', i / 60 % 24, i % 60), 0, 1, 0, "
                             "8000, 'mp3', 'Bell ' || i, '', -1, -1, -1, -1, -1, -1 from n"));
        data_module.Close_Database();
    }
    std::mt19937 bytes(7);
    QByteArray sound(Sound_Bytes, Qt::Uninitialized);
    for (int id = 1; id <= Sound_Count; ++id) {
        for (char& byte : sound)
            byte = char(bytes() & 0xFF);
        QFile file(root + QStringLiteral("Large/Songs/%1.mp3").arg(id));
        if (!file.open(QIODevice::WriteOnly) || file.write(sound) != sound.size())
            return 1;
    }

    const std::string cli = JARAS_CLI_PATH;
    const std::string work = Native(dir.path());
    const std::string ours_zip = work + "/ours.zip";
    const std::string zip_zip = work + "/zip.zip";
    const std::string stored_zip = work + "/stored.zip";
    const auto ours_backup = Shell("rm -f '" + ours_zip + "' && exec '" + cli + "' --root '" + Native(root)
                                   + "' folder backup Large --out '" + ours_zip + "'");
    const auto zip_backup = Shell("rm -f '" + zip_zip + "' && cd '" + Native(root) + "' && exec zip -qr '" + zip_zip
                                  + "' Large");
    const auto stored_backup = Shell("rm -f '" + stored_zip + "' && cd '" + Native(root) + "' && exec zip -0qr '"
                                     + stored_zip + "' Large");
    const auto ours_restore = Shell("rm -rf '" + Native(restore_root) + "Large' && exec '" + cli + "' --root '"
                                    + Native(restore_root) + "' folder restore '" + ours_zip + "'");
    const auto unzip_restore = Shell("rm -rf '" + work + "/unzipped' && mkdir '" + work + "/unzipped' && cd '" + work
                                     + "/unzipped' && exec unzip -q '" + zip_zip + "'");
    const auto stored_restore = Shell("rm -rf '" + work + "/unstored' && mkdir '" + work + "/unstored' && cd '" + work
                                      + "/unstored' && exec unzip -q '" + stored_zip + "'");

    std::mt19937 random(12);
    std::printf("Folder of %d sounds of %d KiB. Ratios ours / baseline, each within one round:\n", Sound_Count,
                Sound_Bytes / 1024);
    std::printf("  %-16s %-10s %6s  %-22s  %-22s  %s\n", "ours", "baseline", "rounds", "CPU min / median / max",
                "wall min / median / max", "medians, ours : baseline (CPU; wall)");
    const auto measure = [&](const char* name, const char* baseline_name, const std::vector<std::string>& ours,
                             const std::vector<std::string>& baseline) {
        Run_Child(ours);
        Run_Child(baseline);
        std::vector<double> cpu, wall, our_cpu, our_wall, base_cpu, base_wall;
        for (int round = 0; round < rounds; ++round) {
            const bool ours_first = random() % 2 == 0;
            TChild_Usage ours_usage, base_usage;
            for (int k = 0; k < 2; ++k) {
                const bool is_ours = (k == 0) == ours_first;
                (is_ours ? ours_usage : base_usage) = Run_Child(is_ours ? ours : baseline);
            }
            cpu.push_back(ours_usage.Cpu / base_usage.Cpu);
            wall.push_back(ours_usage.Wall / base_usage.Wall);
            our_cpu.push_back(ours_usage.Cpu);
            our_wall.push_back(ours_usage.Wall);
            base_cpu.push_back(base_usage.Cpu);
            base_wall.push_back(base_usage.Wall);
        }
        const TSpread c = Spread(cpu), w = Spread(wall);
        std::printf("  %-16s %-10s %6d  %6.2f %6.2f %6.2f    %6.2f %6.2f %6.2f    %.0f ms : %.0f ms; %.0f ms : %.0f ms\n",
                    name, baseline_name, rounds, c.Min, c.Median, c.Max, w.Min, w.Median, w.Max,
                    Spread(our_cpu).Median * 1e3, Spread(base_cpu).Median * 1e3, Spread(our_wall).Median * 1e3,
                    Spread(base_wall).Median * 1e3);
        std::fflush(stdout);
    };
    measure("folder backup", "zip -r", ours_backup, zip_backup);
    measure("folder backup", "zip -0 -r", ours_backup, stored_backup);
    measure("folder restore", "unzip", ours_restore, unzip_restore);
    measure("folder restore", "unzip (-0)", ours_restore, stored_restore);
    return 0;
}
