// Peak memory of the window program `jaras` on a rich data root, against a bare Qt Widgets
// program (bare_window: a maximised QMainWindow with a table view of the list's rows and
// columns), both as whole processes on the offscreen platform, both leaving after the same
// picture of themselves 1.5 s after showing (JARAS_SCREENSHOT for `jaras`).
//
// The data root: three data folders; the current one holds 24 alarm tables of 512 alarms on
// every weekday, mixed like a real school's, the active table's sounds in Songs/.
// Peak memory is the children's maximum resident set, from wait4; rounds run both programs
// in random order, the ratio is taken within each round.
//
// Argument: the number of rounds (default 5).

#include "child_run.h"
#include "school_alarms.h"

#include "support/scripted_prompts.h"

#include "core/program_values.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/grid_columns.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Tables = 24;
constexpr int Alarms_Per_Table = 512;

void Make_Rich_Data_Root(const QString& root)
{
    Data_Root_Path = root;
    for (const char* name : {"School", "Mosque", "Spare"})
        Create_Data_Folder(Data_Root_Path, QString::fromLatin1(name));
    TForm_DataModule data_module;
    Load_Settings(data_module, {QStringLiteral("School")});
    TScripted_Prompts prompts;
    TRemarks store(data_module, prompts);
    for (int table = 1; table <= Tables; ++table)
        store.AddNewConfiguration(QStringLiteral("Table %1").arg(table));
    // Table ids are consecutive in a new folder.
    const int first_table = data_module.Get_Query_Value(QStringLiteral("select min(id) from profiles")).toInt();
    for (int table = 0; table < Tables; ++table)
        Insert_School_Alarms(data_module, first_table + table, Alarms_Per_Table);
    const int active = store.Active_Profile_Id();
    const QString songs = Data_Root_Path + QStringLiteral("School/Songs/");
    const QString tone = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
    const QStringList ids = data_module
                                .Get_Query_Value(QStringLiteral("select group_concat(id) from tbl_time where profile_id = ?"),
                                                 {active})
                                .split(QLatin1Char(','));
    for (const QString& id : ids) {
        if (!QFile::copy(tone, songs + id + QStringLiteral(".mp3"))) {
            std::fprintf(stderr, "bench_window: cannot copy the sound fixture\n");
            std::exit(1);
        }
    }
    data_module.Close_Database();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("All_Data/"));
    QDir().mkpath(root);
    QDir().mkpath(dir.filePath(QStringLiteral("home")));
    Make_Rich_Data_Root(root);

    // Both children: the offscreen platform, a home of their own.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))).constData(), 1);
    setenv("JARAS_DATA_ROOT", QFile::encodeName(root).constData(), 1);
    const std::string picture = QFile::encodeName(dir.filePath(QStringLiteral("window.png"))).toStdString();
    setenv("JARAS_SCREENSHOT", picture.c_str(), 1);
    const std::vector<std::string> ours{JARAS_PATH};
    const std::vector<std::string> bare{BARE_WINDOW_PATH, std::to_string(Alarms_Per_Table),
                                        std::to_string(Grid_Columns().size()), picture};
    Run_Child(ours);
    Run_Child(bare);

    std::mt19937 random(12);
    std::vector<double> memory, cpu, our_mb, bare_mb;
    for (int round = 0; round < rounds; ++round) {
        TChild_Usage mine, base;
        const bool ours_first = random() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == ours_first)
                mine = Run_Child(ours);
            else
                base = Run_Child(bare);
        }
        memory.push_back(mine.Peak_Mb / base.Peak_Mb);
        cpu.push_back(mine.Cpu / base.Cpu);
        our_mb.push_back(mine.Peak_Mb);
        bare_mb.push_back(base.Peak_Mb);
    }
    const TSpread m = Spread(memory), c = Spread(cpu);
    std::printf("Ratios to the bare window (ours / bare, each within one round):\n");
    std::printf("  %-30s %6s  %-24s  %-24s  %s\n", "figure", "rounds", "peak RSS min / median / max",
                "CPU min / median / max", "peak RSS medians, ours : bare");
    std::printf("  %-30s %6d  %6.2f %6.2f %6.2f      %6.2f %6.2f %6.2f      %.1f MB : %.1f MB\n",
                "window, 24 x 512 alarms", rounds, m.Min, m.Median, m.Max, c.Min, c.Median, c.Max,
                Spread(our_mb).Median, Spread(bare_mb).Median);
    return 0;
}
