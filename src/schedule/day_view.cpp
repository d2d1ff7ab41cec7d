#include "schedule/day_view.h"

#include "core/texts.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {
constexpr int Record_Size = 12;
constexpr int Relative_Hour = 24;
constexpr int Negative_Minute = 128;
constexpr int Not_A_Lesson = 255;
constexpr int Seconds_Per_Day = 86400;

// Hour and minute bytes as the compiler writes them: an hour of 24 + anchor for a
// relative time, 128 added to the minute for an offset before the anchor.
TRing_Time Read_Time(int hour, int minute)
{
    TRing_Time time;
    const bool negative = minute >= Negative_Minute;
    const int minutes = minute % Negative_Minute;
    if (hour >= Relative_Hour) {
        time.Relative = true;
        time.Anchor = hour - Relative_Hour;
        time.Offset_Minutes = negative ? -minutes : minutes;
    } else {
        time.Fixed_Seconds = hour * 3600 + minutes * 60;
        time.Seconds = time.Fixed_Seconds;
    }
    return time;
}

void Resolve(TRing_Time& time, const std::optional<TPrayer_Times>& prayers)
{
    if (!time.Relative || !prayers || time.Anchor < 0 || time.Anchor >= Prayer_Count)
        return;
    // Kept within the day: an offset that crosses midnight wraps as the clock's day does.
    const int seconds = prayers->Seconds[time.Anchor] + time.Offset_Minutes * 60;
    time.Seconds = ((seconds % Seconds_Per_Day) + Seconds_Per_Day) % Seconds_Per_Day;
}

// Where a ring stands in the day: resolved ones by clock time, unresolved relative ones
// after them by anchor and signed offset.
std::tuple<int, int, int, int> Order_Key(const TRing& ring)
{
    if (ring.Start.Seconds)
        return {ring.Table_Order, 0, *ring.Start.Seconds, 0};
    return {ring.Table_Order, 1, ring.Start.Anchor, ring.Start.Offset_Minutes};
}

// The span the ring keeps the clock busy: its duration, and for a control-then-sound
// alarm also the sound the clock plays after the control time (not in the record).
int Busy_End(const TRing& ring)
{
    return *ring.Start.Seconds + ring.Duration_Seconds + (ring.Alarm_Type == 2 ? ring.Sound_Seconds : 0);
}

// One channel per output and one for the clock's single player: two rings of one table
// clash when they hold a channel at once.
constexpr int Sound_Channel = 8;
constexpr int Channel_Count = 9;

bool Holds(const TRing& ring, int channel)
{
    return channel == Sound_Channel ? ring.Plays_Sound() : (ring.Outputs >> channel & 1) != 0;
}

// A ring of no length still rings: it occupies its start second.
int Span_End(const TRing& ring)
{
    return std::max(Busy_End(ring), *ring.Start.Seconds + 1);
}

// Rings sorted by table, resolved ones first in start order. A ring clashes on a channel
// when an earlier ring of its table on that channel ends after it starts (the latest
// end so far tells), or a later one starts before it ends (the nearest start tells):
// linear in the rings, however many of them overlap.
void Mark_Conflicts(std::vector<TRing>& rings)
{
    for (size_t table_first = 0; table_first < rings.size();) {
        size_t table_end = table_first;
        while (table_end < rings.size() && rings[table_end].Table_Order == rings[table_first].Table_Order)
            ++table_end;
        // Unresolved rings come last in their table and have no clock time to clash at.
        size_t last = table_first;
        while (last < table_end && rings[last].Start.Seconds)
            ++last;
        for (int channel = 0; channel < Channel_Count; ++channel) {
            int latest_end = std::numeric_limits<int>::min();
            for (size_t i = table_first; i < last; ++i) {
                if (!Holds(rings[i], channel))
                    continue;
                if (latest_end > *rings[i].Start.Seconds)
                    rings[i].Conflict = true;
                latest_end = std::max(latest_end, Span_End(rings[i]));
            }
            int nearest_start = std::numeric_limits<int>::max();
            for (size_t i = last; i-- > table_first;) {
                if (!Holds(rings[i], channel))
                    continue;
                if (nearest_start < Span_End(rings[i]))
                    rings[i].Conflict = true;
                nearest_start = std::min(nearest_start, *rings[i].Start.Seconds);
            }
        }
        table_first = table_end;
    }
}

}  // namespace

int Image_Day_Index(QDate date)
{
    // dayOfWeek: Monday 1 .. Sunday 7; the image starts on Saturday.
    return (date.dayOfWeek() + 1) % 7;
}

TRing Decode_Record(const std::uint8_t* record)
{
    TRing ring;
    ring.Start = Read_Time(record[0], record[1]);
    ring.File_Number = record[2] * 256 + record[3];
    ring.Duration_Seconds = record[4] * 3600 + record[5] * 60 + record[6];
    const int alarm_value = record[7];
    ring.Alarm_Type = alarm_value / 64;
    ring.Control_Port = ring.Alarm_Type >= 2 ? alarm_value % 64 : 0;
    ring.Outputs = std::uint8_t(~record[8]);
    ring.Table_Order = record[9];
    if (record[10] != Not_A_Lesson) {
        ring.Is_Lesson = true;
        ring.Has_Priority = (record[10] & 128) != 0;
        ring.Is_Display_Off = (record[10] & 64) != 0;
        ring.Lesson_End = Read_Time(record[10] & 63, record[11]);
    }
    return ring;
}

std::vector<TRing> Decode_Day_Section(const TByte_Buffer& image, const AlarmsInDay& counts, int day_index)
{
    std::vector<TRing> rings;
    if (day_index < 0 || day_index >= int(counts.size()))
        return rings;
    qsizetype first = 0;
    for (int day = 0; day < day_index; ++day)
        first += qsizetype(counts[day]);
    const qsizetype available = image.size() / Record_Size - first;
    const qsizetype count = std::min<qsizetype>(counts[day_index], std::max<qsizetype>(available, 0));
    rings.reserve(size_t(count));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.constData());
    for (qsizetype r = 0; r < count; ++r)
        rings.push_back(Decode_Record(bytes + (first + r) * Record_Size));
    return rings;
}

namespace {

void Label_With(TRing& ring, const TRing_Labels& labels, const std::optional<TPrayer_Times>& usable)
{
    const auto label = labels.By_File_Number.constFind(ring.File_Number);
    if (label != labels.By_File_Number.cend()) {
        ring.Description = label->Description;
        ring.Task_Name = label->Task_Name;
        ring.Sound_Seconds = label->Sound_Seconds;
    }
    ring.Table_Name = labels.Table_Names.value(ring.Table_Order);
    Resolve(ring.Start, usable);
    Resolve(ring.Lesson_End, usable);
    if (ring.Start.Seconds)
        ring.End_Seconds = Busy_End(ring) % Seconds_Per_Day;
    ring.Conflict = false;
}

std::optional<TPrayer_Times> Usable(const std::optional<TPrayer_Times>& prayers)
{
    return prayers && prayers->Valid ? prayers : std::nullopt;
}

}  // namespace

void Label_Ring(TRing& ring, const TRing_Labels& labels, const std::optional<TPrayer_Times>& prayers)
{
    Label_With(ring, labels, Usable(prayers));
}

void Build_Day_View(std::vector<TRing>& rings, const TRing_Labels& labels, const std::optional<TPrayer_Times>& prayers)
{
    const std::optional<TPrayer_Times> usable = Usable(prayers);
    for (TRing& ring : rings)
        Label_With(ring, labels, usable);
    // Sorted by key and index, then moved once into place: a ring is large, and a whole
    // week's table can hold thousands of them.
    std::vector<std::pair<std::tuple<int, int, int, int>, size_t>> order;
    order.reserve(rings.size());
    for (size_t i = 0; i < rings.size(); ++i)
        order.emplace_back(Order_Key(rings[i]), i);
    std::sort(order.begin(), order.end());
    std::vector<TRing> sorted;
    sorted.reserve(rings.size());
    for (const auto& [key, index] : order)
        sorted.push_back(std::move(rings[index]));
    rings = std::move(sorted);
    Mark_Conflicts(rings);
}

QString Seconds_Text(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

bool Is_Approximate(const TRing& ring)
{
    return ring.Start.Relative && ring.Start.Seconds;
}

QString Ring_Start_Text(const TRing& ring, bool arabic)
{
    return (Is_Approximate(ring) ? QStringLiteral("~") : QString()) + Ring_Time_Text(ring.Start, arabic);
}

QString Ring_End_Text(const TRing& ring)
{
    return ring.End_Seconds ? Seconds_Text(*ring.End_Seconds) : QString();
}

QString Ring_Time_Text(const TRing_Time& time, bool arabic)
{
    if (time.Seconds)
        return Seconds_Text(*time.Seconds);
    return QStringLiteral("%1 %2%3")
        .arg(Prayer_Name(time.Anchor, arabic), time.Offset_Minutes < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(time.Offset_Minutes), 2, 10, QLatin1Char('0'));
}

QString Outputs_Text(std::uint8_t outputs)
{
    QStringList used;
    for (int k = 0; k < 8; ++k) {
        if (outputs & (1 << k))
            used << QString::number(k + 1);
    }
    return used.join(QLatin1Char(','));
}

QString Alarm_Type_Text(int type, bool arabic)
{
    static const char16_t* const Arabic[4] = {u"صوت", u"تحكم", u"تحكم ثم صوت", u"صوت ثم تحكم"};
    static const char* const English[4] = {"Sound", "Control", "Control => Sound", "Sound => Control"};
    if (type < 0 || type > 3)
        return QString::number(type);
    return Lang_Text(arabic, QStringView(Arabic[type]), QLatin1String(English[type]));
}

QString Lesson_Text(const TRing& ring, bool arabic)
{
    if (!ring.Is_Lesson)
        return {};
    return Ring_Time_Text(ring.Lesson_End, arabic)
        + (ring.Has_Priority ? Lang_Text(arabic, u"، أولوية", u", priority") : QString())
        + (ring.Is_Display_Off ? Lang_Text(arabic, u"، إطفاء الشاشة", u", display off") : QString());
}
