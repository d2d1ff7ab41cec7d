#include "schedule/clock_changes.h"

#include "device/sound_stamps.h"

#include <QHash>

#include <cstring>

#include <algorithm>
#include <tuple>

namespace {

constexpr int Record_Size = 12;

// The file number each programmed file number has now (by the alarm behind both), 0 for
// an alarm that has none now. Worked out once, not per day: the alarms are the same all week.
std::vector<int> Current_Numbers(const TProgrammed_Image& programmed, const TFile_Numbers& current)
{
    std::vector<int> numbers(size_t(programmed.Alarm_Ids.size()) + 1, 0);
    for (qsizetype i = 0; i < programmed.Alarm_Ids.size(); ++i) {
        bool number = false;
        const qint64 id = programmed.Alarm_Ids[i].toLongLong(&number);
        numbers[size_t(i) + 1] = number ? current.Of_Id(id) : current.Of_Text(programmed.Alarm_Ids[i]);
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

// The day view's labels put on the rings that changed: the labels of the image they come from.
void Label(std::vector<TRing>& rings, const TRing_Labels& labels)
{
    Build_Day_View(rings, labels, std::nullopt);
}

TRing_Labels Labels_Of(const TProgrammed_Image& image)
{
    TRing_Labels labels;
    labels.Table_Names = image.Table_Names;
    for (qsizetype i = 0; i < image.Descriptions.size(); ++i)
        labels.By_File_Number.insert(int(i + 1), {image.Descriptions[i], QString(), 0});
    return labels;
}

struct TComparison
{
    const TProgrammed_Image& Programmed;
    const TRemarks::TDay_View_Source& Current;
    // By programmed file number: the alarm's file number now, and whether its description changed.
    std::vector<int> Now_Number;
    std::vector<bool> Description_Changed;
    // Alarms (current file numbers) that ring on some day now.
    std::vector<bool> Scheduled;
    // Reused day after day by Compare_Day.
    std::vector<qsizetype> Before_By_Number;
    // Made when a ring that changed needs them.
    std::optional<TRing_Labels> Programmed_Labels;

    const TRing_Labels& Old_Labels()
    {
        if (!Programmed_Labels)
            Programmed_Labels = Labels_Of(Programmed);
        return *Programmed_Labels;
    }
};

// One record as the day view decodes it.
TRing Decode_Record(const std::uint8_t* record)
{
    const AlarmsInDay one{1, 0, 0, 0, 0, 0, 0};
    return Decode_Day_Section(QByteArray(reinterpret_cast<const char*>(record), Record_Size), one, 0).front();
}

int File_Number_Of(const std::uint8_t* record)
{
    return record[2] * 256 + record[3];
}

// The day's records compared byte for byte, less the file number (which moves when
// alarms come before it), matched by the alarm behind the file numbers; the day view's
// decoding and labels are made only for the records that differ, so a week that did not
// change costs one pass over the bytes.
void Compare_Day(int day, TComparison& comparison, TClock_Changes& changes)
{
    const TProgrammed_Image& programmed = comparison.Programmed;
    const TRemarks::TDay_View_Source& current = comparison.Current;
    qsizetype before_first = 0, after_first = 0;
    for (int d = 0; d < day; ++d) {
        before_first += programmed.Counts[d];
        after_first += current.Counts[d];
    }
    // The counts are checked against the image when the record is read and are the
    // compile's own for the current image.
    const qsizetype before_count = programmed.Counts[day];
    const qsizetype after_count = std::min<qsizetype>(current.Counts[day], current.Image.Alarm_Array.size() / Record_Size - after_first);
    const auto* before_bytes = reinterpret_cast<const std::uint8_t*>(programmed.Image.constData()) + before_first * Record_Size;
    const auto* after_bytes = reinterpret_cast<const std::uint8_t*>(current.Image.Alarm_Array.constData()) + after_first * Record_Size;

    // The programmed record of each current file number on this day (-1: none), in a
    // table by number rather than a hash: every number is looked up once a day.
    std::vector<qsizetype>& before_by_number = comparison.Before_By_Number;
    before_by_number.assign(comparison.Scheduled.size(), -1);
    for (qsizetype i = 0; i < before_count; ++i) {
        const int number = File_Number_Of(before_bytes + i * Record_Size);
        const int now = number >= 1 && size_t(number) < comparison.Now_Number.size() ? comparison.Now_Number[size_t(number)] : 0;
        if (now > 0 && size_t(now) < before_by_number.size() && before_by_number[size_t(now)] < 0)
            before_by_number[size_t(now)] = i;
    }
    std::vector<bool> matched(size_t(before_count), false);
    std::vector<TRing> added, removed;
    std::vector<std::pair<TRing, TRing>> changed;
    for (qsizetype i = 0; i < after_count; ++i) {
        const std::uint8_t* new_record = after_bytes + i * Record_Size;
        const int number = File_Number_Of(new_record);
        if (number >= 1 && size_t(number) < comparison.Scheduled.size())
            comparison.Scheduled[size_t(number)] = true;
        const qsizetype found = number >= 1 && size_t(number) < before_by_number.size() ? before_by_number[size_t(number)] : -1;
        if (found < 0 || matched[size_t(found)]) {
            added.push_back(Decode_Record(new_record));
            continue;
        }
        matched[size_t(found)] = true;
        const std::uint8_t* old_record = before_bytes + found * Record_Size;
        const bool same_bytes = std::memcmp(old_record, new_record, 2) == 0
                             && std::memcmp(old_record + 4, new_record + 4, Record_Size - 4) == 0;
        if (same_bytes && !comparison.Description_Changed[size_t(File_Number_Of(old_record))])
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
    Label(added, current.Labels);
    for (TRing& ring : added)
        day_changes.push_back({TRing_Change::TKind::Added, day, {}, std::move(ring), {}});
    Label(removed, comparison.Old_Labels());
    for (TRing& ring : removed)
        day_changes.push_back({TRing_Change::TKind::Removed, day, std::move(ring), {}, {}});
    // Labelled one pair at a time: labelling sorts, and the pairs must stay pairs.
    for (auto& [old_ring, new_ring] : changed) {
        std::vector<TRing> before{std::move(old_ring)}, after{std::move(new_ring)};
        Label(before, comparison.Old_Labels());
        Label(after, current.Labels);
        QStringList fields = Changed_Fields(before[0], after[0]);
        if (!fields.isEmpty())
            day_changes.push_back({TRing_Change::TKind::Changed, day, std::move(before[0]), std::move(after[0]), std::move(fields)});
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

// The stored sounds of alarms still scheduled that are not the ones prepared for the run.
// Every stored sound is replaced under a new name and renamed in, which changes the Songs
// folder's own stamp: while that stamp holds, no file needs a look.
QStringList Changed_Sounds(const TComparison& comparison, const QString& data_folder_path)
{
    QStringList changed;
    const TProgrammed_Image& programmed = comparison.Programmed;
    const QString songs = Songs_Folder_Path(data_folder_path);
    if (File_Stamp(songs) == programmed.Songs_Stamp)
        return changed;
    for (qsizetype i = 0; i < programmed.Alarm_Ids.size(); ++i) {
        const int now = comparison.Now_Number[size_t(i) + 1];
        if (now <= 0 || size_t(now) >= comparison.Scheduled.size() || !comparison.Scheduled[size_t(now)]
            || programmed.Sound_Files[i].isEmpty())
            continue;
        if (File_Stamp(songs + QLatin1Char('/') + programmed.Sound_Files[i]) != programmed.Sound_Stamps[i])
            changed << programmed.Descriptions[i];
    }
    return changed;
}

}  // namespace

TClock_Changes Compare_With_Programmed(const TProgrammed_Record& record, const TRemarks::TDay_View_Source& current,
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
    TComparison comparison{programmed, current, Current_Numbers(programmed, current.File_Numbers), {}, {}, {}, {}};
    comparison.Description_Changed.assign(comparison.Now_Number.size(), false);
    for (size_t number = 1; number < comparison.Now_Number.size(); ++number) {
        const int now = comparison.Now_Number[number];
        if (now <= 0)
            continue;
        const auto label = current.Labels.By_File_Number.constFind(now);
        const QString& description = label == current.Labels.By_File_Number.cend() ? QString() : label->Description;
        comparison.Description_Changed[number] = programmed.Descriptions[qsizetype(number) - 1] != description;
    }
    comparison.Scheduled.assign(size_t(current.File_Numbers.By_Id.size() + current.File_Numbers.By_Name.size()) + 1, false);
    for (int day = 0; day < 7; ++day)
        Compare_Day(day, comparison, changes);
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
    return Compare_With_Programmed(record, store.Day_View_Source(sound_delay, -1), data_folder_path);
}
