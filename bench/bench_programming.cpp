// A whole programming run of a 5,000-record image against the simulated clock on
// loopback, against bare socket round trips of the same frames in the same run: the
// program's own cost per frame (building frames, checking replies, reporting progress)
// must stay small beside the link's.

#include "ratio_report.h"

#include "support/simulator_thread.h"

#include "core/program_values.h"
#include "device/clock_job.h"
#include "device/wifi_link.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Records = 5000;
constexpr int Record_Bytes = 12;

TSimulator_Thread& Clock()
{
    static TSimulator_Thread clock{TSimulator_Options{}};
    return clock;
}

// The records spread over the seven weekdays; their bytes need no meaning for the link.
TClock_Job_Input Programming_Input()
{
    TClock_Job_Input input;
    input.Address = QStringLiteral("127.0.0.1");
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
std::vector<TExchange> Exchanges_Of(const TClock_Job_Input& input)
{
    std::vector<TExchange> exchanges;
    exchanges.push_back({Inquiry_Frame(0), Inquiry_Reply(0).size()});
    const TProgramming_Run& run = input.Programming;
    exchanges.push_back({Settings_Frame(0, run.Counts, run.Sound_Delay, int(run.Max_Table_Order)), Settings_Reply(0).size()});
    const int frames = Data_Frame_Count(int(run.Alarm_Array.size()));
    for (int k = 1; k <= frames; ++k)
        exchanges.push_back({Data_Frame(0, run.Alarm_Array, k), Data_Reply(0, k).size()});
    exchanges.push_back({Confirmation_Frame(0), Confirmation_Reply(0).size()});
    return exchanges;
}

// One connection per run, as the job makes, then every frame written and its reply's
// length read, with nothing checked.
void Bare_Socket_Round_Trips(benchmark::State& state)
{
    const std::vector<TExchange> exchanges = Exchanges_Of(Programming_Input());
    for (auto _ : state) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), Clock().Port());
        if (!socket.waitForConnected(Clock_Connect_Timeout_Ms)) {
            state.SkipWithError("no connection to the simulated clock");
            break;
        }
        for (const TExchange& exchange : exchanges) {
            socket.write(exchange.Frame);
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(Clock_Read_Timeout_Ms)) {
            }
            QByteArray reply;
            while (reply.size() < exchange.Reply_Length) {
                reply += socket.read(exchange.Reply_Length - reply.size());
                if (reply.size() < exchange.Reply_Length && !socket.waitForReadyRead(Clock_Read_Timeout_Ms))
                    break;
            }
            if (reply.size() != exchange.Reply_Length) {
                state.SkipWithError("the simulated clock did not answer");
                return;
            }
        }
        socket.abort();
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

BENCHMARK(Bare_Socket_Round_Trips)->Unit(benchmark::kMicrosecond);
BENCHMARK(Programming_Run)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
