#include "schedule/clock_changes.h"

#include "device/sound_stamps.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr int Record_Size = 12;
static_assert(Record_Size == 4 + 8, "a record is its start, its file number, then eight bytes more");

// The file number each programmed file number has now (by the alarm behind both), 0 for
// an alarm that has none now. Worked out once, not per day: the alarms are the same all week.
std::vector<int> Current_Numbers(const TProgrammed_Image& programmed, const TNumbered_Alarms& current)
{
    const TProgrammed_Alarms& alarms = programmed.Alarms;
    std::vector<int> numbers(size_t(alarms.Size()) + 1, 0);
    for (qsizetype i = 0; i < alarms.Size(); ++i) {
        const std::optional<qint64> id = alarms.Id_Number(i);
        numbers[size_t(i) + 1] = id ? current.Number_Of_Id(*id) : current.Number_Of_Text(alarms.Id(i));
    }
    return numbers;
}

bool Same_Time(const TRing_Time& a, const TRing_Time& b)
{
    return a.Relative == b.Relative
        && (a.Relative ? a.Anchor == b.Anchor && a.Offset_Minutes == b.Offset_Minutes : a.Fixed_Seconds == b.Fixed_Seconds);
}

QStringList Changed_Fields(const TRing& before, const TRing& after)
{
    QStringList fields;
    if (!Same_Time(before.Start, after.Start))
        fields << QStringLiteral("start");
    if (before.Duration_Seconds != after.Duration_Seconds)
        fields << QStringLiteral("end");
    if (before.Table_Order != after.Table_Order)
        fields << QStringLiteral("table");
    if (before.Description != after.Description)
        fields << QStringLiteral("description");
    if (before.Alarm_Type != after.Alarm_Type || before.Control_Port != after.Control_Port)
        fields << QStringLiteral("type");
    if (before.Outputs != after.Outputs)
        fields << QStringLiteral("outputs");
    if (before.Is_Lesson != after.Is_Lesson || before.Has_Priority != after.Has_Priority
        || before.Is_Display_Off != after.Is_Display_Off
        || (before.Is_Lesson && after.Is_Lesson && !Same_Time(before.Lesson_End, after.Lesson_End)))
        fields << QStringLiteral("lesson");
    return fields;
}

// Where a change stands in its day: as the day view orders the ring it shows.
std::tuple<int, int, int, int> Change_Order(const TRing_Change& change)
{
    const TRing& ring = change.Kind == TRing_Change::TKind::Removed ? change.Before : change.After;
    if (ring.Start.Seconds)
        return {ring.Table_Order, 0, *ring.Start.Seconds, 0};
    return {ring.Table_Order, 1, ring.Start.Anchor, ring.Start.Offset_Minutes};
}

struct TComparison
{
    const TProgrammed_Image& Programmed;
    const TNumbered_Image& Current;
    // By programmed file number: the alarm's file number now, and whether its description changed.
    std::vector<int> Now_Number;
    std::vector<char> Description_Changed;
    // Reused day after day by Compare_Day.
    std::vector<qsizetype> Before_By_Number;
    // The day view's labels of the programmed and the current image, made only for the
    // file numbers of rings that changed, as they come.
    TRing_Labels Before_Labels;
    TRing_Labels After_Labels;

    TComparison(const TProgrammed_Image& programmed, const TNumbered_Image& current)
        : Programmed(programmed), Current(current)
    {
        Before_Labels.Table_Names = programmed.Table_Names;
        After_Labels.Table_Names = current.Tables.Table_Names;
    }

    const TRing_Labels& Labels_Before(const TRing& ring)
    {
        const int number = ring.File_Number;
        if (!Before_Labels.By_File_Number.contains(number)) {
            const TProgrammed_Alarms& alarms = Programmed.Alarms;
            // The record keeps the description alone.
            Before_Labels.By_File_Number.insert(
                number, number >= 1 && number <= alarms.Size() ? TRing_Labels::TAlarm_Label{alarms.Description(number - 1), {}, 0}
                                                               : TRing_Labels::TAlarm_Label{});
        }
        return Before_Labels;
    }
    const TRing_Labels& Labels_After(const TRing& ring)
    {
        if (!After_Labels.By_File_Number.contains(ring.File_Number))
            After_Labels.By_File_Number.insert(ring.File_Number, Current.Alarms.Label(ring.File_Number));
        return After_Labels;
    }
    // A day's rings added or removed, labelled and ordered as the day view orders them.
    void Label_Before(std::vector<TRing>& rings)
    {
        for (const TRing& ring : rings)
            Labels_Before(ring);
        Build_Day_View(rings, Before_Labels, std::nullopt);
    }
    void Label_After(std::vector<TRing>& rings)
    {
        for (const TRing& ring : rings)
            Labels_After(ring);
        Build_Day_View(rings, After_Labels, std::nullopt);
    }
};

int File_Number_Of(const std::uint8_t* record)
{
    return record[2] * 256 + record[3];
}

// Two records alike but for their file numbers (bytes 2 and 3), compared as whole words:
// this runs for every record of the week.
bool Same_But_File_Number(const std::uint8_t* a, const std::uint8_t* b)
{
    std::uint16_t a_start, b_start;
    std::uint64_t a_rest, b_rest;
    std::memcpy(&a_start, a, 2);
    std::memcpy(&b_start, b, 2);
    std::memcpy(&a_rest, a + 4, 8);
    std::memcpy(&b_rest, b + 4, 8);
    return a_start == b_start && a_rest == b_rest;
}

// The day's records compared byte for byte, less the file number (which moves when
// alarms come before it), matched by the alarm behind the file numbers; the day view's
// decoding and labels are made only for the records that differ, so a week that did not
// change costs one pass over the bytes.
void Compare_Day(int day, TComparison& comparison, TClock_Changes& changes)
{
    const TProgrammed_Image& programmed = comparison.Programmed;
    const TSchedule_Image& current = comparison.Current.Image;
    qsizetype before_first = 0, after_first = 0;
    for (int d = 0; d < day; ++d) {
        before_first += programmed.Counts[d];
        after_first += current.Section_Counts[d];
    }
    // The counts are checked against the image when the record is read and are the
    // compile's own for the current image.
    const qsizetype before_count = programmed.Counts[day];
    const qsizetype after_count = std::min<qsizetype>(current.Section_Counts[day], current.Alarm_Array.size() / Record_Size - after_first);
    const auto* before_bytes = reinterpret_cast<const std::uint8_t*>(programmed.Image.constData()) + before_first * Record_Size;
    const auto* after_bytes = reinterpret_cast<const std::uint8_t*>(current.Alarm_Array.constData()) + after_first * Record_Size;

    // The programmed record of each current file number on this day (-1: none), in a
    // table by number rather than a hash: every number is looked up once a day.
    std::vector<qsizetype>& before_by_number = comparison.Before_By_Number;
    before_by_number.assign(size_t(comparison.Current.Alarms.Count()) + 1, -1);
    for (qsizetype i = 0; i < before_count; ++i) {
        const int number = File_Number_Of(before_bytes + i * Record_Size);
        const int now = number >= 1 && size_t(number) < comparison.Now_Number.size() ? comparison.Now_Number[size_t(number)] : 0;
        if (now > 0 && size_t(now) < before_by_number.size() && before_by_number[size_t(now)] < 0)
            before_by_number[size_t(now)] = i;
    }
    std::vector<char> matched(size_t(before_count), false);
    std::vector<TRing> added, removed;
    std::vector<std::pair<TRing, TRing>> changed;
    for (qsizetype i = 0; i < after_count; ++i) {
        const std::uint8_t* new_record = after_bytes + i * Record_Size;
        const int number = File_Number_Of(new_record);
        const qsizetype found = number >= 1 && size_t(number) < before_by_number.size() ? before_by_number[size_t(number)] : -1;
        if (found < 0 || matched[size_t(found)]) {
            added.push_back(Decode_Record(new_record));
            continue;
        }
        matched[size_t(found)] = true;
        const std::uint8_t* old_record = before_bytes + found * Record_Size;
        if (Same_But_File_Number(old_record, new_record) && !comparison.Description_Changed[size_t(File_Number_Of(old_record))])
            continue;
        changed.emplace_back(Decode_Record(old_record), Decode_Record(new_record));
    }
    for (qsizetype i = 0; i < before_count; ++i) {
        if (!matched[size_t(i)])
            removed.push_back(Decode_Record(before_bytes + i * Record_Size));
    }
    if (added.empty() && removed.empty() && changed.empty())
        return;

    std::vector<TRing_Change> day_changes;
    comparison.Label_After(added);
    for (TRing& ring : added)
        day_changes.push_back({TRing_Change::TKind::Added, day, {}, std::move(ring), {}});
    comparison.Label_Before(removed);
    for (TRing& ring : removed)
        day_changes.push_back({TRing_Change::TKind::Removed, day, std::move(ring), {}, {}});
    // Labelled ring by ring: the day's order would part the pairs.
    for (auto& [before, after] : changed) {
        Label_Ring(before, comparison.Labels_Before(before), std::nullopt);
        Label_Ring(after, comparison.Labels_After(after), std::nullopt);
        QStringList fields = Changed_Fields(before, after);
        if (!fields.isEmpty())
            day_changes.push_back({TRing_Change::TKind::Changed, day, std::move(before), std::move(after), std::move(fields)});
    }
    std::stable_sort(day_changes.begin(), day_changes.end(),
                     [](const TRing_Change& a, const TRing_Change& b) { return Change_Order(a) < Change_Order(b); });
    for (TRing_Change& change : day_changes) {
        switch (change.Kind) {
        case TRing_Change::TKind::Added: ++changes.Added; break;
        case TRing_Change::TKind::Removed: ++changes.Removed; break;
        case TRing_Change::TKind::Changed: ++changes.Changed; break;
        }
        changes.Rings.push_back(std::move(change));
    }
}

// The current file numbers that ring on some day: the numbers the current image holds.
std::vector<char> Scheduled_Numbers(const TNumbered_Image& current)
{
    std::vector<char> scheduled(size_t(current.Alarms.Count()) + 1, false);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(current.Image.Alarm_Array.constData());
    for (qsizetype at = 0; at + Record_Size <= current.Image.Alarm_Array.size(); at += Record_Size) {
        const int number = File_Number_Of(bytes + at);
        if (number >= 1 && size_t(number) < scheduled.size())
            scheduled[size_t(number)] = true;
    }
    return scheduled;
}

// The stored sounds of alarms still scheduled that are not the ones prepared for the run.
// Every stored sound is replaced under a new name and renamed in, which changes the Songs
// folder's own stamp: while that stamp holds, no file needs a look.
QStringList Changed_Sounds(const TComparison& comparison, const QString& data_folder_path)
{
    QStringList changed;
    const TProgrammed_Alarms& alarms = comparison.Programmed.Alarms;
    const QString songs = Songs_Folder_Path(data_folder_path);
    if (File_Stamp(songs) == comparison.Programmed.Songs_Stamp)
        return changed;
    const std::vector<char> scheduled = Scheduled_Numbers(comparison.Current);
    for (qsizetype i = 0; i < alarms.Size(); ++i) {
        const int now = comparison.Now_Number[size_t(i) + 1];
        if (now <= 0 || size_t(now) >= scheduled.size() || !scheduled[size_t(now)])
            continue;
        const QString file = alarms.Sound_File(i);
        if (!file.isEmpty() && File_Stamp(songs + QLatin1Char('/') + file) != alarms.Sound_Stamp(i))
            changed << alarms.Description(i);
    }
    return changed;
}

}  // namespace

TClock_Changes Compare_With_Programmed(const TProgrammed_Record& record, const TNumbered_Image& current,
                                       const QString& data_folder_path)
{
    TClock_Changes changes;
    changes.State = record.State;
    if (record.State != TRecord_State::Read || !record.Image)
        return changes;
    const TProgrammed_Image& programmed = *record.Image;
    changes.Programmed_When = programmed.When;
    changes.Programmed_Address = programmed.Address;
    changes.Programmed_Folder = programmed.Folder;
    TComparison comparison(programmed, current);
    comparison.Now_Number = Current_Numbers(programmed, current.Alarms);
    comparison.Description_Changed.assign(comparison.Now_Number.size(), false);
    bool same_alarms = current.Alarms.Count() == programmed.Alarms.Size();
    for (size_t number = 1; number < comparison.Now_Number.size(); ++number) {
        const int now = comparison.Now_Number[number];
        same_alarms = same_alarms && now == int(number);
        if (now > 0)
            comparison.Description_Changed[number] =
                !programmed.Alarms.Description_Is(qsizetype(number) - 1, current.Alarms.Description(now));
        same_alarms = same_alarms && !comparison.Description_Changed[number];
    }
    // The usual answer at once: every alarm under its old number and description, and
    // the image the same bytes in the same sections, are the same rings.
    const bool same_image = same_alarms && programmed.Counts == current.Image.Section_Counts
                         && programmed.Image == current.Image.Alarm_Array;
    if (!same_image) {
        for (int day = 0; day < 7; ++day)
            Compare_Day(day, comparison, changes);
    }
    changes.Sounds_Changed = Changed_Sounds(comparison, data_folder_path);
    changes.Prepared_Again = File_Stamp(Prepared_Folder_Path(data_folder_path)) != programmed.Prepared_Stamp;
    return changes;
}

TClock_Changes Clock_Changes_Now(TRemarks& store, int sound_delay, const QString& data_folder_path)
{
    const TProgrammed_Record record = TClock_Record(data_folder_path).Read_Programmed();
    if (record.State != TRecord_State::Read) {
        TClock_Changes changes;
        changes.State = record.State;
        return changes;
    }
    return Compare_With_Programmed(record, store.Numbered_Image(sound_delay), data_folder_path);
}
