// Compiling the schedule image of a large data folder, against a bare select of the same
// rows; and one frame exchange with the simulated clock, against a bare socket round trip.

#include "ratio_report.h"

#include "support/scripted_prompts.h"
#include "support/simulator_thread.h"

#include "core/program_values.h"
#include "device/wifi_link.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/remarks.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 20 tables of 100 alarms each, every alarm on every weekday.
struct TLarge_Folder
{
    QTemporaryDir Dir;
    TScripted_Prompts Prompts;
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;
    QStringList File_Names;

    TLarge_Folder()
    {
        Data_Root_Path = Dir.path() + QStringLiteral("/");
        Create_Data_Folder(Data_Root_Path, QStringLiteral("Large"));
        Load_Settings(Data_Module, {QStringLiteral("Large")});
        Store = std::make_unique<TRemarks>(Data_Module, Prompts);
        for (int table = 1; table <= 20; ++table)
            Store->AddNewConfiguration(QStringLiteral("Table %1").arg(table));
        Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 1999) "
            "insert into tbl_time (profile_id, run_time, alarm_type, controlport_number, control_duration, "
            "file_duration, extension, day1, day2, day3, day4, day5, day6, day7, output1, is_alarm_lesson, "
            "lesson_finish_time) "
            "select i / 100 + 1, printf('%02d:%02d:00', i % 100 / 60 + 6, i % 60), i % 4, 1, 5, 20500, 'mp3', "
            "-1, -1, -1, -1, -1, -1, -1, -1, -(i % 10 = 0), '12:30:00' from n"));
        for (int id = 1; id <= 2000; ++id)
            File_Names << QString::number(id);
    }
};

void Bare_Select_Of_The_Alarms(benchmark::State& state)
{
    static TLarge_Folder folder;
    for (auto _ : state)
        folder.Data_Module.Open_Temp_Query(QStringLiteral(
            "select t.*, p.sort_id as s_id from tbl_time t, profiles p where p.id = t.profile_id"));
    state.SetLabel("");
}

void Compile_Image(benchmark::State& state)
{
    static TLarge_Folder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(folder.Store->Generate_Alarm_Data_Lessons(folder.File_Names, 3));
    state.SetLabel("Bare_Select_Of_The_Alarms");
}

TSimulator_Thread& Clock()
{
    static TSimulator_Thread clock{TSimulator_Options{}};
    return clock;
}

void Bare_Socket_Round_Trip(benchmark::State& state)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), Clock().Port());
    socket.waitForConnected(3000);
    const QByteArray frame = Inquiry_Frame(0);
    for (auto _ : state) {
        socket.write(frame);
        socket.waitForBytesWritten(2000);
        QByteArray reply;
        while (reply.size() < frame.size() && socket.waitForReadyRead(2000))
            reply += socket.readAll();
    }
    state.SetLabel("");
}

void Send_Receive(benchmark::State& state)
{
    TWiFi link(QStringLiteral("127.0.0.1"), Clock_Read_Timeout_Ms, Clock_Connect_Timeout_Ms, Clock().Port());
    for (auto _ : state)
        benchmark::DoNotOptimize(link.Send_Receive(Inquiry_Frame(0), Inquiry_Reply(0), 3));
    state.SetLabel("Bare_Socket_Round_Trip");
}

BENCHMARK(Bare_Select_Of_The_Alarms)->Unit(benchmark::kMicrosecond);
BENCHMARK(Compile_Image)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Socket_Round_Trip)->Unit(benchmark::kMicrosecond);
BENCHMARK(Send_Receive)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return Run_Benchmarks_With_Ratios(argc, argv);
}
