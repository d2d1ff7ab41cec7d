// The main window's daily actions on the largest folder the clock takes, against the
// same actions on tables of 10 alarms, in the real window on the offscreen platform.
//
// The large folder: 10 tables of 512 alarms and one of 341, every alarm on every weekday
// (5,461 a day, the most the clock's day section takes), mixed like a real school's:
// fixed and prayer-relative starts, all four alarm types, a few lessons, each alarm with
// its stored sound in Songs/. The small folder: two tables of 10 alarms of the same mix.
//
// Each action is timed from the operator's click (or key) to its result shown: the events
// it posts are processed and every visible window is repainted. Each round builds both
// windows one after the other, in random order; a window runs every action once to warm
// up and once timed, and ends as full as it began (an alarm is deleted before one is
// added, since the large folder has no room left on any weekday). The report gives each
// action's median wall and CPU time over the rounds for both folders, with the ratios
// taken within each round, and flags every action whose median wall time on the large
// folder is over the 100 ms an operator should wait. The machines are shared: the CPU
// time is the figure to compare between runs; "repaint alone" is the floor under all.
//
// Arguments: the number of rounds (default 5); `--only=large` or `--only=small` runs one
// folder alone (for a profiler), `--size=WxH` the window's size (default 1920x1040).

#include "school_alarms.h"
#include "window_fixture.h"

#include "core/program_values.h"
#include "store/place_value.h"
#include "ui/alarm_list_model.h"
#include "ui/form_day_view.h"
#include "ui/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

const QString Tone = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
constexpr double Wait_Limit_Ms = 100;

struct TFolder_Shape
{
    const char* Name;
    std::vector<int> Table_Sizes;
};

const TFolder_Shape Small_Folder{"10 alarms", {10, 10}};
const TFolder_Shape Large_Folder{"5,461 alarms", {512, 512, 512, 512, 512, 512, 512, 512, 512, 512, 341}};

// The actions in the order a pass runs them; the report keeps this order.
const char* const Action_Names[] = {
    "repaint alone",
    "switch table",         "language to English", "language to Arabic", "tick Lessons Only",
    "untick Lessons Only",  "untick every weekday", "tick Saturday",    "tick every weekday",
    "open editor on alarm", "delete alarm (Yes)",  "add alarm (OK)",     "edit alarm (OK)",
    "open day view",
};

void Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_window_actions: %s\n", why.c_str());
    std::exit(1);
}

// Every alarm's stored sound: hard links to the test tone where the file system allows.
void Store_Sounds(TWindow_Fixture& fixture)
{
    const QString songs = fixture.Root + QStringLiteral("Default/Songs/");
    const QByteArray tone = QFile::encodeName(Tone);
    const QStringList ids
        = fixture.Value(QStringLiteral("select group_concat(id) from tbl_time")).split(QLatin1Char(','));
    for (const QString& id : ids) {
        const QString stored = songs + id + QStringLiteral(".mp3");
        if (::link(tone.constData(), QFile::encodeName(stored).constData()) != 0 && !QFile::copy(Tone, stored))
            Fail("cannot store the sound of alarm " + id.toStdString());
    }
}

void Fill_Folder(TWindow_Fixture& fixture, const TFolder_Shape& shape)
{
    std::vector<int> tables;
    for (std::size_t k = 0; k < shape.Table_Sizes.size(); ++k) {
        tables.push_back(fixture.Add_Table(QStringLiteral("Table %1").arg(k + 1)));
        Insert_School_Alarms(fixture.Data_Module, tables.back(), shape.Table_Sizes[k]);
    }
    Store_Sounds(fixture);
    // A place, so that the day view reckons the prayer-relative starts.
    TPlace place;
    place.Latitude = 24.7136;
    place.Longitude = 46.6753;
    place.Utc_Offset = 3;
    if (fixture.Window->db->Set_Place(place).Tells())
        Fail("the place was not stored");
    fixture.Window->db->Save_Group_ID(tables.front());
    fixture.Refresh();
}

// The operator's click on a box's mark.
void Click_Box(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

void Click_Row(TForm_Alarm& window, int row)
{
    QTableView* grid = List_Of(window).DBGrid1;
    const QRect cell = grid->visualRect(grid->model()->index(row, 6));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// What the operator waits for: the events the action posted (layouts, updates) are
// processed and every visible window is painted again.
void Show_Result()
{
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->repaint();
    }
    QApplication::processEvents();
}

// The machines are shared: the wall time says what the operator waits, the process's CPU
// time what the action costs when no other program competes for the cores.
struct TTime_Ms
{
    double Wall = 0;
    double Cpu = 0;
};

double Cpu_Ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

TTime_Ms Timed(const std::function<void()>& action)
{
    Show_Result();
    QElapsedTimer timer;
    const double cpu = Cpu_Ms();
    timer.start();
    action();
    Show_Result();
    return {double(timer.nsecsElapsed()) / 1e6, Cpu_Ms() - cpu};
}

int Listed_Rows(const TForm_Alarm& window)
{
    return List_Of(window).Grid_Model->rowCount();
}

// One pass of every action on the window; `pass` keeps each pass's new alarm at its own
// time, so that no overlap question is asked. Returns the milliseconds by action.
std::map<std::string, TTime_Ms> Run_Pass(TWindow_Fixture& fixture, int pass)
{
    TForm_Alarm& window = *fixture.Window;
    std::map<std::string, TTime_Ms> times;
    QComboBox* tables = Side_Of(window).ComboBox_Groups;
    const int table_rows = Listed_Rows(window);

    // The floor under every figure: the window painted again with nothing changed.
    times["repaint alone"] = Timed([] {});

    // Between the first two tables, both full in the large folder.
    const bool down = tables->currentIndex() == 0;
    times["switch table"] = Timed([&] { QTest::keyClick(tables, down ? Qt::Key_Down : Qt::Key_Up); });
    if (tables->currentIndex() != (down ? 1 : 0) || Listed_Rows(window) != table_rows)
        Fail("the table did not switch");

    times["language to English"] = Timed([&] { fixture.Click("ButtonGroup_Language_En"); });
    times["language to Arabic"] = Timed([&] { fixture.Click("ButtonGroup_Language_Ar"); });
    if (!Is_Arabic || Listed_Rows(window) != table_rows)
        Fail("the language did not switch back");

    const TAlarm_List_Filter_Controls filters = Filters_Of(window);
    times["tick Lessons Only"] = Timed([&] { Click_Box(filters.CheckBox_Is_AlarmLesson_Filter); });
    if (Listed_Rows(window) >= table_rows)
        Fail("Lessons Only left every alarm listed");
    times["untick Lessons Only"] = Timed([&] { Click_Box(filters.CheckBox_Is_AlarmLesson_Filter); });
    // Every weekday unticked lists nothing; Saturday alone lists every alarm again.
    times["untick every weekday"] = Timed([&] { Click_Box(filters.CheckBox_All); });
    if (Listed_Rows(window) != 0)
        Fail("no weekday ticked still listed alarms");
    times["tick Saturday"] = Timed([&] { Click_Box(filters.CheckBox1); });
    if (Listed_Rows(window) != table_rows)
        Fail("Saturday did not list the table");
    times["tick every weekday"] = Timed([&] { Click_Box(filters.CheckBox_All); });
    if (Listed_Rows(window) != table_rows || !filters.CheckBox1->isChecked() || filters.CheckBox1->isEnabled())
        Fail("the filters did not come back");

    const TAlarm_Editor_Controls editor = Editor_Of(window);
    Click_Row(window, 5);
    times["open editor on alarm"] = Timed([&] { fixture.Click("Button_Edit"); });
    if (!window.Alarm_Editor->isVisible())
        Fail("the editor did not open");
    QTest::mouseClick(editor.Button_Cancel, Qt::LeftButton);

    Click_Row(window, 5);
    fixture.Prompts.Answer_Ok_Cancel(true);
    times["delete alarm (Yes)"] = Timed([&] { fixture.Click("Button_Delete"); });
    if (Listed_Rows(window) != table_rows - 1)
        Fail("the alarm was not deleted");

    const QTime start = QTime(18, 0).addSecs(pass * 180);
    fixture.Click("Button_Add");
    editor.ComboBox_AlarmType->setCurrentIndex(0);
    editor.RadioGroup_Alarm_Start->Set_Item_Index(0);
    editor.DateTimePicker_RunTime->setTime(start);
    editor.CheckBox_Is_AlarmLesson->setChecked(false);
    editor.Edit_FileName->setText(Tone);
    editor.Edit_Description->setText(QStringLiteral("added bell"));
    window.Alarm_Editor->Set_Sound_Duration(1500);
    for (QCheckBox* day : {editor.CheckBox_V1, editor.CheckBox_V2, editor.CheckBox_V3, editor.CheckBox_V4,
                           editor.CheckBox_V5, editor.CheckBox_V6, editor.CheckBox_V7})
        day->setChecked(true);
    editor.CheckBox_O1->setChecked(true);
    times["add alarm (OK)"] = Timed([&] { QTest::mouseClick(editor.Button_Ok, Qt::LeftButton); });
    if (window.Alarm_Editor->isVisible() || Listed_Rows(window) != table_rows)
        Fail("the alarm was not added");

    // The new alarm is the current one: changed to a minute later, under another name.
    fixture.Click("Button_Edit");
    editor.DateTimePicker_RunTime->setTime(start.addSecs(60));
    editor.Edit_Description->setText(QStringLiteral("changed bell"));
    times["edit alarm (OK)"] = Timed([&] { QTest::mouseClick(editor.Button_Ok, Qt::LeftButton); });
    if (window.Alarm_Editor->isVisible()
        || fixture.Value(QStringLiteral("select count(*) from tbl_time where description = 'changed bell' "
                                        "and run_time = '%1'").arg(start.addSecs(60).toString(QStringLiteral("HH:mm:ss"))))
               != QStringLiteral("1"))
        Fail("the alarm was not changed");

    times["open day view"] = Timed([&] { fixture.Click("Button_DayView"); });
    auto* day_view = window.findChild<TForm_DayView*>();
    if (!day_view || !day_view->isVisible() || day_view->Grid_Day->rowCount() < table_rows)
        Fail("the day view did not open with the table's alarms");
    day_view->reject();

    if (!fixture.Prompts.Unexpected.isEmpty() || !fixture.Prompts.All_Answers_Used())
        Fail("unexpected questions: " + fixture.Prompts.Unexpected.join(QStringLiteral(" | ")).toStdString());
    return times;
}

std::map<std::string, TTime_Ms> Measure(const TFolder_Shape& shape, const QSize& size, int round)
{
    TWindow_Fixture fixture(true);
    fixture.Window->resize(size);
    Fill_Folder(fixture, shape);
    Show_Result();
    Run_Pass(fixture, 2 * round);
    return Run_Pass(fixture, 2 * round + 1);
}

struct TSpread_Ms
{
    double Min = 0, Median = 0, Max = 0;
};

TSpread_Ms Spread_Of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return {values.front(), n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::string only;
    QSize size(1920, 1040);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = argv[i] + 7;
        else if (int w = 0, h = 0; std::sscanf(argv[i], "--size=%dx%d", &w, &h) == 2)
            size = QSize(w, h);
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    if (!only.empty() && only != "large" && only != "small")
        Fail("--only takes large or small");
    // The window keeps its place and size per user: a home of its own keeps the operator's.
    QTemporaryDir home;
    if (!home.isValid())
        Fail("no temporary folder");
    QDir().mkpath(home.filePath(QStringLiteral(".local/share")));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // By action: the wall and CPU milliseconds of each round, and their ratios within it.
    std::map<std::string, std::vector<double>> small, large, ratio, small_cpu, large_cpu, cpu_ratio;
    std::mt19937 random(21);
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, TTime_Ms> small_times, large_times;
        const bool large_first = random() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool is_large = (k == 0) == large_first;
            if (!only.empty() && is_large != (only == "large"))
                continue;
            (is_large ? large_times : small_times) = Measure(is_large ? Large_Folder : Small_Folder, size, round);
        }
        for (const char* action : Action_Names) {
            const bool both = small_times.count(action) && large_times.count(action);
            if (small_times.count(action)) {
                small[action].push_back(small_times[action].Wall);
                small_cpu[action].push_back(small_times[action].Cpu);
            }
            if (large_times.count(action)) {
                large[action].push_back(large_times[action].Wall);
                large_cpu[action].push_back(large_times[action].Cpu);
            }
            if (both) {
                ratio[action].push_back(large_times[action].Wall / small_times[action].Wall);
                cpu_ratio[action].push_back(large_times[action].Cpu / std::max(small_times[action].Cpu, 0.01));
            }
        }
        std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }

    std::printf("Window actions, %dx%d, offscreen; medians of %d rounds, from the click to the result painted.\n"
                "Ratios: %s / %s, taken within each round (min / median / max).\n",
                size.width(), size.height(), rounds, Large_Folder.Name, Small_Folder.Name);
    std::printf("  %-22s %-21s %-21s %-20s %-20s\n", "", "wall ms", "CPU ms", "wall ratio", "CPU ratio");
    std::printf("  %-22s %9s %11s %9s %11s\n", "action", "10", "5,461", "10", "5,461");
    const auto median = [](const std::vector<double>& values) {
        char cell[32] = "-";
        if (!values.empty())
            std::snprintf(cell, sizeof cell, "%.1f", Spread_Of(values).Median);
        return std::string(cell);
    };
    const auto spread = [](const std::vector<double>& values) {
        char cell[48] = "-";
        if (!values.empty()) {
            const TSpread_Ms r = Spread_Of(values);
            std::snprintf(cell, sizeof cell, "%5.2f %5.2f %5.2f", r.Min, r.Median, r.Max);
        }
        return std::string(cell);
    };
    int over = 0;
    for (const char* action : Action_Names) {
        const bool slow = !large[action].empty() && Spread_Of(large[action]).Median > Wait_Limit_Ms;
        over += slow ? 1 : 0;
        std::printf("  %-22s %9s %11s %9s %11s  %-20s %-20s %s\n", action, median(small[action]).c_str(),
                    median(large[action]).c_str(), median(small_cpu[action]).c_str(),
                    median(large_cpu[action]).c_str(), spread(ratio[action]).c_str(),
                    spread(cpu_ratio[action]).c_str(), slow ? "OVER 100 ms" : "");
    }
    if (!large.empty())
        std::printf("%d of %zu actions over %.0f ms (wall, median) on the large folder.\n", over,
                    std::size(Action_Names), Wait_Limit_Ms);
    return 0;
}
