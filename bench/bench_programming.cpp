// A whole programming run of a 5,000-record image against the simulated clock on
// loopback, against bare socket round trips of the same frames in the same run: the
// program's own cost per frame (building frames, checking replies, reporting progress)
// must stay small beside the link's.
//
// And the whole `jaras-cli program` (in-process) on a data folder of 1,000 alarms with
// their own sound files, each on five weekdays (5,000 records): the old prepared folder
// removed, every sound copied and made durable, the image compiled and sent. Its
// baseline: a plain copy of the same 1,000 files (copy_file_range, one syncfs) and the
// bare exchange of the same frames over a POSIX socket.

#include "bare_baselines.h"
#include "ratio_report.h"

#include "cli/cli_run_helper.h"
#include "support/fixtures.h"
#include "support/loopback_dialer.h"
#include "support/scripted_prompts.h"
#include "support/simulator_thread.h"
#include "support/store_fixture.h"

#include "core/program_values.h"
#include "device/clock_job.h"
#include "device/wifi_link.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Records = 5000;
constexpr int Record_Bytes = 12;

TSimulator_Thread& Clock()
{
    // No log: the run makes thousands of exchanges per repetition.
    static TSimulator_Thread clock{[] {
        TSimulator_Options options;
        options.Keep_Log = false;
        return options;
    }()};
    return clock;
}

// The records spread over the seven weekdays; their bytes need no meaning for the link.
TClock_Job_Input Programming_Input()
{
    TClock_Job_Input input;
    input.Address = QStringLiteral("127.0.0.1");
    input.Dialer = &Shared_Loopback_Dialer();
    input.Port = Clock().Port();
    input.Data_Folder_Name = QStringLiteral("Bench");
    TProgramming_Run& run = input.Programming;
    for (int i = 0; i < Records * Record_Bytes; ++i)
        run.Alarm_Array.append(char(i * 7 % 251));
    for (int day = 0; day < 7; ++day)
        run.Counts[day] = std::uint16_t(Records / 7 + (day < Records % 7 ? 1 : 0));
    run.Sound_Delay = 3;
    run.Max_Table_Order = 20;
    return input;
}

struct TExchange
{
    QByteArray Frame;
    qsizetype Reply_Length;
};

// The frames of the run in the order the job sends them, built beforehand.
std::vector<TExchange> Exchanges_Of(const TProgramming_Run& run)
{
    std::vector<TExchange> exchanges;
    exchanges.push_back({Inquiry_Frame(0), Inquiry_Reply(0).size()});
    exchanges.push_back({Settings_Frame(0, run.Counts, run.Sound_Delay, int(run.Max_Table_Order)), Settings_Reply(0).size()});
    const int frames = Data_Frame_Count(int(run.Alarm_Array.size()));
    for (int k = 1; k <= frames; ++k)
        exchanges.push_back({Data_Frame(0, run.Alarm_Array, k), Data_Reply(0, k).size()});
    exchanges.push_back({Confirmation_Frame(0), Confirmation_Reply(0).size()});
    return exchanges;
}

// One connection per run, as the job makes, then every frame written and its reply's
// length read, with nothing checked; false when the clock did not answer.
bool Bare_Exchanges(const std::vector<TExchange>& exchanges)
{
    const int socket = bare::Connect_Loopback(Clock().Port());
    if (socket < 0)
        return false;
    bool answered = true;
    for (const TExchange& exchange : exchanges) {
        if (!bare::Exchange(socket, exchange.Frame, exchange.Reply_Length)) {
            answered = false;
            break;
        }
    }
    ::close(socket);
    return answered;
}

void Bare_Socket_Round_Trips(benchmark::State& state)
{
    const std::vector<TExchange> exchanges = Exchanges_Of(Programming_Input().Programming);
    for (auto _ : state) {
        if (!Bare_Exchanges(exchanges)) {
            state.SkipWithError("the simulated clock did not answer");
            break;
        }
    }
    state.counters["frames"] = double(exchanges.size());
    state.SetLabel("");
}

void Programming_Run(benchmark::State& state)
{
    const TClock_Job_Input input = Programming_Input();
    int positions = 0;
    TClock_Job_Events events;
    events.Progress = [&positions](int) { ++positions; };
    for (auto _ : state) {
        const TClock_Job_Outcome outcome = TClock_Job(input, events).Execute();
        if (!outcome.Succeeded) {
            state.SkipWithError(outcome.Message.toStdString().c_str());
            break;
        }
    }
    state.counters["frames"] = double(input.Programming.Frame_Total());
    benchmark::DoNotOptimize(positions);
    state.SetLabel("Bare_Socket_Round_Trips");
}

// ---- the whole command line ----

constexpr int Sound_Alarms = 1000;

// A data root with one data folder of two tables of 500 alarms, each alarm with its own
// stored sound (a copy of the 1.5 s tone) and on five weekdays.
struct TProgram_Folder
{
    QTemporaryDir Dir;
    QString Root;
    QString Folder;
    std::vector<std::string> Sources;
    std::string Prepared_Copy;
    std::vector<TExchange> Exchanges;

    TProgram_Folder()
    {
        Root = Make_Data_Root(Dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
        Folder = Root + QStringLiteral("School");
        Data_Root_Path = Root;
        TForm_DataModule data_module;
        Load_Settings(data_module, {QStringLiteral("School")});
        {
            TScripted_Prompts prompts;
            TRemarks store(data_module, prompts);
            store.AddNewConfiguration(QStringLiteral("Morning"));
            store.AddNewConfiguration(QStringLiteral("Afternoon"));
            data_module.Exec_Temp_Query(QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                "insert into tbl_time (id, profile_id, run_time, lesson_finish_time, alarm_type, controlport_number, "
                "control_duration, file_duration, file_name, extension, description, task_name, "
                "day1, day2, day3, day4, day5, output1, is_alarm_lesson) "
                "select i, (i - 1) / 500 + 1, printf('%02d:%02d:00', 6 + (i - 1) % 500 / 60, (i - 1) % 60), '12:30:00', "
                "i % 4, 1, 5, 1500, 'tone.mp3', 'mp3', 'Bell ' || i, '', -1, -1, -1, -1, -1, -1, -(i % 10 = 0) from n")
                                            .arg(Sound_Alarms));
            QFile sound(TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")));
            if (!sound.open(QIODevice::ReadOnly))
                bare::Fail("no sound fixture");
            const QByteArray bytes = sound.readAll();
            for (int id = 1; id <= Sound_Alarms; ++id) {
                const QString path = Folder + QStringLiteral("/Songs/%1.mp3").arg(id);
                Write_File(path, bytes);
                Sources.push_back(QFile::encodeName(path).toStdString());
            }
            // The frames the command sends, compiled the same way.
            Sound_Delay = store.Get_Sound_Delay();
            const TProgramming_Run run = store.Compile_Programming_Run(Sound_Delay);
            if (!run.Sounds_Ready || run.Alarm_Array.size() != 5 * Sound_Alarms * Record_Bytes)
                bare::Fail("the benchmark's folder does not compile to 5,000 records");
            Exchanges = Exchanges_Of(run);
        }
        data_module.Close_Database();
        Prepared_Copy = QFile::encodeName(Dir.path() + QStringLiteral("/bare_copy")).toStdString();
    }
};

TProgram_Folder& Program_Folder()
{
    static TProgram_Folder folder;
    return folder;
}

void Bare_Copy_And_Exchanges(benchmark::State& state)
{
    TProgram_Folder& folder = Program_Folder();
    for (auto _ : state) {
        bare::Copy_Files_Synced_Once(folder.Sources, folder.Prepared_Copy, "mp3");
        if (!Bare_Exchanges(folder.Exchanges)) {
            state.SkipWithError("the simulated clock did not answer");
            break;
        }
        state.PauseTiming();
        QDir(QString::fromStdString(folder.Prepared_Copy)).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(folder.Exchanges.size());
    state.SetLabel("");
}

void Cli_Program(benchmark::State& state)
{
    TProgram_Folder& folder = Program_Folder();
    const QStringList args{QStringLiteral("--root"), folder.Root, QStringLiteral("program"), QStringLiteral("--ip"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(Clock().Port())};
    for (auto _ : state) {
        const TCli_Result result = Run_Command_Line(args);
        if (result.Status != 0) {
            state.SkipWithError(("jaras-cli program failed: " + result.Err).toStdString().c_str());
            break;
        }
    }
    state.counters["frames"] = double(folder.Exchanges.size());
    state.SetLabel("Bare_Copy_And_Exchanges");
}

BENCHMARK(Bare_Socket_Round_Trips)->Unit(benchmark::kMicrosecond);
BENCHMARK(Programming_Run)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Copy_And_Exchanges)->Unit(benchmark::kMillisecond);
BENCHMARK(Cli_Program)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Clock();
    Program_Folder();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
