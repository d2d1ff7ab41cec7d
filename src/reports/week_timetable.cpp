#include "reports/week_timetable.h"

#include "core/texts.h"
#include "schedule/prayer_times.h"
#include "store/image_limits.h"

#include <QTime>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

constexpr int Days_In_Week = 7;
constexpr int Seconds_Per_Day = 86400;

// Without a place a prayer-relative ring still needs a place among the fixed ones of its
// day: these usual times put "Dhuhr −10" before the afternoon lessons rather than after
// the last ring. They only order; no time is printed from them.
constexpr std::array<int, Prayer_Anchor_Count> Usual_Prayer_Seconds{
    5 * 3600, 6 * 3600 + 15 * 60, 12 * 3600, 15 * 3600 + 30 * 60, 18 * 3600, 19 * 3600 + 30 * 60};

int Within_Day(int seconds)
{
    return ((seconds % Seconds_Per_Day) + Seconds_Per_Day) % Seconds_Per_Day;
}

// In an Arabic line a number that follows Arabic letters is an Arabic number, and the
// dashes of a date or the sign of an offset then read from the right ("16-03-2024",
// "10−"): such a run is isolated as left to right.
QString Left_To_Right(const QString& text, bool arabic)
{
    return arabic ? QChar(0x2066) + text + QChar(0x2069) : text;
}

QString Clock_Text(int seconds)
{
    const QTime time = QTime(0, 0).addSecs(Within_Day(seconds));
    return time.toString(time.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

int Fixed_Seconds(const TAlarm_Time& time)
{
    return time.Time.msecsSinceStartOfDay() / 1000;
}

// The clock time of a start or lesson end on a day whose prayer times are `prayers`;
// nothing for a relative one without usable times.
std::optional<int> Resolve(const TAlarm_Time& time, const std::optional<TPrayer_Times>& prayers)
{
    if (!time.Relative)
        return Fixed_Seconds(time);
    if (!prayers || !prayers->Valid || time.Anchor() < 0 || time.Anchor() >= Prayer_Count)
        return std::nullopt;
    return Within_Day(prayers->Seconds[time.Anchor()] + time.Signed_Offset() * 60);
}

int Ring_End(const TAlarm& alarm, int start_seconds, int sound_delay)
{
    return Alarm_End_Seconds(alarm.Alarm_Type, start_seconds, alarm.File_Duration, alarm.Control_Duration, sound_delay);
}

QString Range_Text(const std::vector<int>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low == *high ? Clock_Text(*low) : Clock_Text(*low) + QStringLiteral("–") + Clock_Text(*high);
}

class TBuilder
{
public:
    explicit TBuilder(const TTimetable_Source& source) : Source(source)
    {
        const QDate saturday = Week_Saturday(source.Week.value_or(source.Printed.date()));
        for (int day = 0; day < Days_In_Week; ++day) {
            if (source.Place)
                Prayers[day] = Prayer_Times_For(*source.Place, saturday.addDays(day));
        }
        // Times are printed only for a week asked for; otherwise they only order.
        Shows_Times = source.Place && source.Week;
    }

    // Where the ring stands in the day: its clock time, or for a relative one without a
    // place the usual time of its prayer. A relative ring stands where it falls on the
    // week's Saturday on every day: its time moves a minute or so across the week, and
    // the same ring on several days then stays on one row.
    int Order_Seconds(const TAlarm& alarm, int day) const
    {
        if (const std::optional<int> seconds = Resolve(alarm.Start, Prayers[alarm.Start.Relative ? 0 : day]))
            return *seconds;
        const int anchor = std::clamp(alarm.Start.Anchor(), 0, Prayer_Anchor_Count - 1);
        return Within_Day(Usual_Prayer_Seconds[anchor] + alarm.Start.Signed_Offset() * 60);
    }

    TTimetable_Cell Cell(const TAlarm& alarm, const std::vector<int>& days) const
    {
        const bool arabic = Source.Arabic;
        TTimetable_Cell cell;
        cell.Alarm_Id = alarm.Id;
        cell.Name = alarm.Task_Name.trimmed().isEmpty() ? alarm.Description : alarm.Task_Name;
        QString end;
        if (alarm.Is_Alarm_Lesson)
            end = Timetable_Time_Text(alarm.Lesson_End, arabic);
        else if (!alarm.Start.Relative)
            end = Clock_Text(Ring_End(alarm, Fixed_Seconds(alarm.Start), Source.Sound_Delay));
        cell.Time = Timetable_Time_Text(alarm.Start, arabic) + (end.isEmpty() ? QString() : QStringLiteral(" – ") + end);
        cell.Resolved = Resolved_Text(alarm, days);
        QStringList marks;
        if (alarm.Is_Alarm_Lesson) {
            marks << Lang_Text(arabic, u"ح", u"L");
            if (alarm.Has_Priority)
                marks << Lang_Text(arabic, u"أ", u"P");
            if (alarm.Is_Display_Off)
                marks << Lang_Text(arabic, u"ش", u"D");
        }
        cell.Marks = marks.join(QLatin1Char(' '));
        return cell;
    }

    // Whether any cell shows a resolved time, so the legend explains the "~".
    mutable bool Any_Resolved = false;

private:
    // "~11:50 – 12:35": the relative parts resolved for each of `days`, as ranges where
    // they differ.
    QString Resolved_Text(const TAlarm& alarm, const std::vector<int>& days) const
    {
        const bool end_relative = alarm.Is_Alarm_Lesson ? alarm.Lesson_End.Relative : alarm.Start.Relative;
        if (!Shows_Times || !(alarm.Start.Relative || end_relative))
            return {};
        std::vector<int> starts;
        std::vector<int> ends;
        for (const int day : days) {
            const std::optional<int> start = Resolve(alarm.Start, Prayers[day]);
            const std::optional<int> end = alarm.Is_Alarm_Lesson
                                               ? Resolve(alarm.Lesson_End, Prayers[day])
                                               : (start ? std::optional<int>(Ring_End(alarm, *start, Source.Sound_Delay))
                                                        : std::nullopt);
            if (!start || !end)
                continue;
            starts.push_back(*start);
            ends.push_back(*end);
        }
        if (starts.empty())
            return {};
        Any_Resolved = true;
        return QStringLiteral("~") + Range_Text(starts) + QStringLiteral(" – ") + Range_Text(ends);
    }

    const TTimetable_Source& Source;
    std::array<std::optional<TPrayer_Times>, Days_In_Week> Prayers;
    bool Shows_Times = false;
};

struct TPlaced
{
    int Seconds = 0;
    int Alarm_Id = 0;
    int Index = 0;  // in Source.Alarms
    bool operator<(const TPlaced& other) const
    {
        return std::tie(Seconds, Alarm_Id) < std::tie(other.Seconds, other.Alarm_Id);
    }
};

bool Runs_Every_Day(const TAlarm& alarm)
{
    return std::all_of(alarm.Days.begin(), alarm.Days.end(), [](bool runs) { return runs; });
}

}  // namespace

QDate Week_Saturday(QDate day)
{
    // dayOfWeek: Monday 1 .. Sunday 7; Saturday is 6.
    return day.addDays(-((day.dayOfWeek() + 1) % 7));
}

QString Timetable_Prayer_Name(int anchor, bool arabic)
{
    static const char16_t* const Arabic[Prayer_Anchor_Count] = {u"الفجر", u"الشروق", u"الظهر",
                                                                u"العصر", u"المغرب", u"العشاء"};
    if (anchor < 0 || anchor >= Prayer_Anchor_Count)
        return QString::number(anchor);
    return arabic ? QString::fromUtf16(Arabic[anchor]) : Prayer_Name(anchor, false);
}

QString Timetable_Time_Text(const TAlarm_Time& time, bool arabic)
{
    if (!time.Relative)
        return Clock_Text(Fixed_Seconds(time));
    const int offset = time.Signed_Offset();
    if (offset == 0)
        return Timetable_Prayer_Name(time.Anchor(), arabic);
    // A real minus sign: a hyphen reads as a dash between two times.
    const QString signed_offset
        = (offset < 0 ? QStringLiteral("−") : QStringLiteral("+")) + QString::number(std::abs(offset));
    return Timetable_Prayer_Name(time.Anchor(), arabic) + QLatin1Char(' ') + Left_To_Right(signed_offset, arabic);
}

QString Timetable_Page_Text(int page, int pages, bool arabic)
{
    return Lang_Text(arabic, u"صفحة %1 من %2", u"Page %1 of %2").arg(page).arg(pages);
}

TWeek_Timetable Build_Week_Timetable(const TTimetable_Source& source)
{
    const bool arabic = source.Arabic;
    TWeek_Timetable timetable;
    timetable.Arabic = arabic;
    timetable.Title = Lang_Text(arabic, u"جدول التنبيهات: %1", u"Alarm table: %1").arg(source.Table_Name);
    timetable.Folder_Line = Lang_Text(arabic, u"مجلد البيانات: %1", u"Data folder: %1").arg(source.Folder_Name);
    const QString date_format = QStringLiteral("yyyy-MM-dd");
    if (source.Week) {
        const QDate saturday = Week_Saturday(*source.Week);
        timetable.Week_Line = Lang_Text(arabic, u"الأسبوع: %1 – %2", u"Week: %1 – %2")
                                  .arg(Left_To_Right(saturday.toString(date_format), arabic),
                                       Left_To_Right(saturday.addDays(6).toString(date_format), arabic));
        for (int day = 0; day < Days_In_Week; ++day)
            timetable.Day_Dates[day] = saturday.addDays(day).toString(date_format);
    } else {
        timetable.Week_Line = Lang_Text(arabic, u"كل أسبوع", u"Every week");
    }
    timetable.Printed_Line = Lang_Text(arabic, u"تاريخ الطباعة: %1", u"Printed: %1")
                                 .arg(Left_To_Right(source.Printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")), arabic));
    for (int day = 0; day < Days_In_Week; ++day)
        timetable.Day_Names[day] = Weekday_Name(day, arabic);

    TBuilder builder(source);
    std::vector<TPlaced> bands;
    std::array<std::vector<TPlaced>, Days_In_Week> days;
    for (int i = 0; i < source.Alarms.size(); ++i) {
        const TAlarm& alarm = source.Alarms[i];
        if (Runs_Every_Day(alarm)) {
            bands.push_back({builder.Order_Seconds(alarm, 0), alarm.Id, i});
            continue;
        }
        for (int day = 0; day < Days_In_Week; ++day) {
            if (alarm.Days[day])
                days[day].push_back({builder.Order_Seconds(alarm, day), alarm.Id, i});
        }
    }
    std::sort(bands.begin(), bands.end());
    for (auto& day : days)
        std::sort(day.begin(), day.end());

    // Rows of day cells before each band (and after the last): each row takes the
    // earliest time still waiting on any day, and every day's ring at that time.
    std::array<size_t, Days_In_Week> next{};
    const auto day_rows_before = [&](int limit) {
        for (;;) {
            int earliest = limit;
            for (int day = 0; day < Days_In_Week; ++day) {
                if (next[day] < days[day].size())
                    earliest = std::min(earliest, days[day][next[day]].Seconds);
            }
            if (earliest >= limit)
                return;
            TTimetable_Row row;
            for (int day = 0; day < Days_In_Week; ++day) {
                if (next[day] < days[day].size() && days[day][next[day]].Seconds == earliest)
                    row.Days[day] = builder.Cell(source.Alarms[days[day][next[day]++].Index], {day});
            }
            timetable.Rows.push_back(std::move(row));
        }
    };
    for (const TPlaced& band : bands) {
        // A band comes after the day rings that start at its time: it closes the period.
        day_rows_before(band.Seconds + 1);
        TTimetable_Row row;
        row.Band = true;
        row.Band_Cell = builder.Cell(source.Alarms[band.Index], {0, 1, 2, 3, 4, 5, 6});
        timetable.Rows.push_back(std::move(row));
    }
    day_rows_before(std::numeric_limits<int>::max());

    timetable.Legend = Lang_Text(arabic, u"ح حصة   أ أولوية   ش إطفاء الشاشة", u"L lesson   P priority   D display off");
    if (builder.Any_Resolved)
        timetable.Legend += Lang_Text(arabic, u"   ~ وقت تقريبي: الساعة تحسب أوقات الصلاة بنفسها",
                                      u"   ~ approximate: the clock reckons its own prayer times");
    if (timetable.Rows.isEmpty())
        timetable.Empty_Text = Lang_Text(arabic, u"لا توجد تنبيهات في هذا الجدول", u"This table has no alarms");
    return timetable;
}
