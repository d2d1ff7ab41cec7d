#pragma once
// What changed since the clock was last programmed from this data folder: the image the
// tables give now (compiled read-only, as the day view compiles it) against the image of
// the last successful programming run, weekday by weekday, ring by ring. A ring is
// followed across the two by the alarm behind its file number, so an alarm added before
// others (which moves their file numbers) changes only its own rings.

#include "device/clock_record.h"
#include "schedule/day_view.h"
#include "store/remarks.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

struct TRing_Change
{
    enum class TKind { Added, Removed, Changed };
    TKind Kind = TKind::Changed;
    int Day_Index = 0;  // Saturday 0 .. Friday 6
    TRing Before;       // removed and changed rings: as programmed
    TRing After;        // added and changed rings: as the tables say now
    // Changed rings: which of "start", "end", "table", "description", "type", "outputs",
    // "lesson" differ.
    QStringList Fields;
};

struct TClock_Changes
{
    // What the record of the last programming run held.
    TRecord_State State = TRecord_State::None;
    QDateTime Programmed_When;
    QString Programmed_Address;
    QString Programmed_Folder;
    // By day, then in the day view's order.
    std::vector<TRing_Change> Rings;
    int Added = 0;
    int Removed = 0;
    int Changed = 0;
    // Descriptions of scheduled alarms whose stored sound is no longer the one prepared
    // for the programming run.
    QStringList Sounds_Changed;
    // The prepared sound folder was made again (or removed) since the programming run.
    bool Prepared_Again = false;

    bool Programmed() const { return State == TRecord_State::Read; }
    // The clock holds what the tables say: programmed from here, no ring and no sound changed.
    bool Up_To_Date() const { return Programmed() && Rings.empty() && Sounds_Changed.empty(); }
    // The prepared folder must be copied to the clock's flash memory again.
    bool Copy_Sounds_Again() const { return Prepared_Again || !Sounds_Changed.empty(); }
};

// Compares the programmed image of `record` with `current` (TRemarks::Numbered_Image);
// the sound files are looked at in `data_folder_path`.
TClock_Changes Compare_With_Programmed(const TProgrammed_Record& record, const TNumbered_Image& current,
                                       const QString& data_folder_path);

// Reads the record of `data_folder_path` and compiles the tables of `store` read-only.
TClock_Changes Clock_Changes_Now(TRemarks& store, int sound_delay, const QString& data_folder_path);
