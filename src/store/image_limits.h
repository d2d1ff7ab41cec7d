#pragma once
// What the clock can be told: the settings frame carries each day section's byte length
// in 16 bits (so at most 5461 twelve-byte records a day), a record carries its alarm
// table's number in one byte and its sound file's number in two. A schedule past any of
// them would go out cut short and still be confirmed, so it is refused before the sound
// files are prepared or anything is sent. One rule for the window and the command line.

#include "core/program_values.h"

#include <QString>

#include <array>
#include <cstdint>

constexpr int Image_Record_Length = 12;
constexpr int Most_Alarms_Per_Day = 0xFFFF / Image_Record_Length;  // 5461
constexpr int Most_Table_Order = 0xFF;
constexpr int Most_File_Number = 0xFFFF;

// The first limit a schedule breaks, in this order.
enum class TImage_Limit : std::uint8_t { Fits, Day_Too_Full, Table_Order_Too_High, Too_Many_Files };

struct TImage_Limits
{
    TImage_Limit Broken = TImage_Limit::Fits;
    // Alarms (records) per weekday, Saturday first, counted in full.
    std::array<int, 7> Day_Counts{};
    // The highest alarm-table number a record carries.
    int Table_Order = 0;
    // Numbered sound files: the highest file number.
    int File_Count = 0;

    bool Fits() const { return Broken == TImage_Limit::Fits; }
};

TImage_Limits Check_Image_Limits(const std::array<int, 7>& day_counts, int table_order, int file_count);

// The refusal in plain words: every weekday over the limit with its count, or the table
// number, or the number of files, against the most the clock takes. Empty when it fits.
QString Image_Limits_Message(const TImage_Limits& limits, bool arabic = Is_Arabic);

// Saturday 0 .. Friday 6.
QString Weekday_Name(int day_index, bool arabic = Is_Arabic);
