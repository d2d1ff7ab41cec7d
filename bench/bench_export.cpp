// Exporting 5,000 listed alarms to each format, against the same output made bare in the
// same run:
//
// - the Word page: ours builds the page from the export query's result and writes it
//   (Export_To_Html); the bare side writes the very same bytes, already made, with one
//   POSIX write. The figure is what turning the rows into the page costs on top of the I/O.
// - the workbook: ours walks the result, keeps each value's type, sizes the columns and
//   writes with libxlsxwriter (Export_To_Workbook); the bare side hands libxlsxwriter the
//   same cells, already converted to UTF-8 text, with no formats or widths.
//
// The "with query" figures add Prepare_Print_Lessons, the export query itself, as the
// buttons run it, to our side only: the whole wait of the operator against the bare write.
// The list is filtered once, as in the window; its refresh is not part of an export.

#include "ratio_report.h"

#include "support/store_fixture.h"

#include "core/program_values.h"
#include "core/texts.h"
#include "reports/html_export.h"
#include "reports/workbook_export.h"
#include "store/query.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Alarm_Count = 5000;
constexpr int Page_Columns = 22;
constexpr int Workbook_Columns = 17;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_export: %s\n", what.c_str());
    std::exit(1);
}

struct TBench_Export
{
    TStore_Fixture Store;
    int Table = Store.Add_Table(QStringLiteral("Five thousand"));
    QTemporaryDir Out;
    std::string Page_Path = QFile::encodeName(Out.filePath(QStringLiteral("bare.doc"))).toStdString();
    std::string Workbook_Path = QFile::encodeName(Out.filePath(QStringLiteral("bare.xlsx"))).toStdString();
    QString Our_Page = Out.filePath(QStringLiteral("ours.doc"));
    QString Our_Workbook = Out.filePath(QStringLiteral("ours.xlsx"));
    QByteArray Page;
    // The workbook's cells as the bare side gets them: row-major, empty for no cell.
    std::vector<std::string> Cells;
    int Rows = 0;

    TBench_Export()
    {
        Is_Arabic = false;
        Sound_Delay = 3;
        // Mixed like a real table: every 16th alarm relative to a prayer (every 32nd before
        // it), all four types, every 8th a lesson, names and files of their own.
        Store.Data_Module.Exec_Temp_Query(
            QStringLiteral(
                "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?2) "
                "insert into tbl_time (profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
                "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, "
                "extension, description, task_name, day1, day2, day3, day4, day5, day6, day7, output1, output2, "
                "is_alarm_lesson) "
                "select ?1, case when i % 16 = 0 then printf('%02d:%02d:00', i / 16 % 6, i % 60) "
                "else printf('%02d:%02d:%02d', i / 240 % 24, i / 4 % 60, i % 4 * 15) end, "
                "-(i % 16 = 0), -(i % 32 = 0), '12:30:00', i % 4, 1, 5, 20500, printf('bell %d.mp3', i), 'mp3', "
                "printf('bell %d', i), printf('Lesson %d & <break>', i % 7), -1, -(i % 2 = 0), -1, -1, -1, -1, "
                "-(i % 3 = 0), -1, -(i % 2 = 0), -(i % 8 = 1) from n"),
            {Table, Alarm_Count - 1});
        Store.List_All(Table);
        Store.Store->Prepare_Print_Lessons();
        const TQuery& result = Store.Data_Module.Query_Temp;
        Rows = result.Record_Count();
        if (Rows != Alarm_Count || result.Field_Count() != 25)
            Fail("the export query does not hold the 5,000 alarms in 25 columns");
        Page = Html_Page(Application_Title(), QString(), result, Page_Columns);
        for (int column = 0; column < Workbook_Columns; ++column)
            Cells.push_back(result.Field_Name(column).toStdString());
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Workbook_Columns; ++column) {
                const QVariant value = result.Value(row, column);
                Cells.push_back(value.isNull() ? std::string() : value.toString().toStdString());
            }
        }
    }
};

TBench_Export& Fixture()
{
    static TBench_Export fixture;
    return fixture;
}

void Bare_Page_Write(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    for (auto _ : state) {
        const int fd = ::open(f.Page_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, f.Page.constData(), std::size_t(f.Page.size())) != f.Page.size() || ::close(fd) != 0)
            Fail("the bare page write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.Page.size());
}

void Page_Export(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    const TQuery& result = f.Store.Data_Module.Query_Temp;
    for (auto _ : state) {
        if (!Export_To_Html(f.Our_Page, Application_Title(), QString(), result, Page_Columns).Written)
            Fail("the page was not written");
    }
    state.SetLabel("Bare_Page_Write");
}

void Page_Export_With_Query(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    for (auto _ : state) {
        f.Store.Store->Prepare_Print_Lessons();
        const TQuery& result = f.Store.Data_Module.Query_Temp;
        if (!Export_To_Html(f.Our_Page, Application_Title(), QString(), result, result.Field_Count() - 3).Written)
            Fail("the page was not written");
    }
    state.SetLabel("Bare_Page_Write");
}

void Bare_Workbook_Write(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(f.Workbook_Path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        std::size_t index = 0;
        for (int row = 0; row <= f.Rows; ++row) {
            for (int column = 0; column < Workbook_Columns; ++column, ++index) {
                const std::string& text = f.Cells[index];
                if (!text.empty())
                    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.c_str(), nullptr);
            }
        }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            Fail("the bare workbook was not written");
    }
}

void Workbook_Export(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    const TQuery& result = f.Store.Data_Module.Query_Temp;
    for (auto _ : state) {
        if (!Export_To_Workbook(f.Our_Workbook, result, Workbook_Columns, false).Written)
            Fail("the workbook was not written");
    }
    state.SetLabel("Bare_Workbook_Write");
}

void Workbook_Export_With_Query(benchmark::State& state)
{
    TBench_Export& f = Fixture();
    for (auto _ : state) {
        f.Store.Store->Prepare_Print_Lessons();
        const TQuery& result = f.Store.Data_Module.Query_Temp;
        if (!Export_To_Workbook(f.Our_Workbook, result, result.Field_Count() - 8, false).Written)
            Fail("the workbook was not written");
    }
    state.SetLabel("Bare_Workbook_Write");
}

BENCHMARK(Bare_Page_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Page_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(Page_Export_With_Query)->Unit(benchmark::kMillisecond);
BENCHMARK(Bare_Workbook_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Workbook_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(Workbook_Export_With_Query)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Built before any benchmark starts, so that no first repetition carries it.
    Fixture();
    return Run_Benchmarks_With_Ratios(argc, argv);
}
