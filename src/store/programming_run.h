#pragma once
// What one programming run sends to the clock, compiled on the window thread from the
// stored schedule (TRemarks::Compile_Programming_Run) and handed to the job as one value,
// so that nothing of it waits in the store or in program-wide values for the job to find.

#include "store/image_limits.h"
#include "store/ring_labels.h"
#include "store/store_result.h"
#include "core/clock_bytes.h"

#include <QStringList>

#include <array>
#include <cstdint>

// Alarms per weekday, Saturday .. Friday.
using AlarmsInDay = std::array<std::uint16_t, 7>;

// The numbered sound files of one preparation.
struct TPrepared_Sounds
{
    // Alarm ids, as decimal text, in the order of their files: an alarm's file number is
    // its position plus one. Kept as built also after a failed or partial preparation.
    QStringList File_Names;
    // Every scheduled alarm's file was copied, and there was at least one.
    bool Ready = false;
    // What the face tells: an old folder that would not go, missing files, a failed sync.
    TNotices Notices;
};

// The image and the figure that the settings frame carries beside it.
struct TSchedule_Image
{
    TByte_Buffer Alarm_Array;
    // The highest alarm-table number written into a record; 0 for an empty image.
    unsigned Max_Table_Order = 0;
    // Records in each day section, as compiled: where each section starts for a reader
    // of the image.
    AlarmsInDay Section_Counts{};
};

// Data frames of an image plus the inquiry, settings and confirmation frames: the
// divisor of the progress positions.
inline int Frame_Total_For(qsizetype image_length)
{
    return int((image_length + Data_Frame_Payload - 1) / Data_Frame_Payload) + 3;
}

struct TProgramming_Run
{
    QStringList File_Names;
    bool Sounds_Ready = false;
    // Compiled only when the sounds were ready, unless the caller asked for it regardless.
    bool Compiled = false;
    TByte_Buffer Alarm_Array;
    AlarmsInDay Counts{};
    int Sound_Delay = 0;
    unsigned Max_Table_Order = 0;
    // What the store knows of the numbered alarms and of the tables at the compile: the
    // record of the run keeps it, to show later what the clock holds by name.
    TRing_Labels Labels;
    // What the clock can take, checked on the tables before the preparation and again on
    // the compiled image. A schedule past a limit is neither prepared nor sent nor dumped;
    // Notices say which limit.
    TImage_Limits Limits;
    // What the face tells before it goes on: the preparation's notices, a broken limit.
    TNotices Notices;

    bool Ready_To_Send() const { return Sounds_Ready && Compiled && Limits.Fits(); }
    int Frame_Total() const { return Frame_Total_For(Alarm_Array.size()); }
};
