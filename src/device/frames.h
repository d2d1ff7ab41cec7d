#pragma once
// Frames exchanged with the clock: a start byte, the clock's address, a command, the
// fields, and a CRC-16 (polynomial 0x1021, initial 0, high byte first).

#include "core/clock_bytes.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

constexpr std::uint8_t Frame_Start = 41;
constexpr std::uint8_t Command_Inquiry = 170;
constexpr std::uint8_t Command_Settings = 187;
constexpr std::uint8_t Command_Data = 204;
constexpr std::uint8_t Command_Confirmation = 221;
constexpr std::uint8_t Command_Clock = 153;
constexpr int Status_Reply_Length = 21;

struct TCRC
{
    std::uint8_t High = 0;
    std::uint8_t Low = 0;
};

TCRC Compute_CRC(const TByte_Buffer& buffer);
// Appends the low eight bits of `value`.
void Append_Byte(TByte_Buffer& buffer, int value);
void Append_Bytes(TByte_Buffer& buffer, const TByte_Buffer& more);
// Appends the checksum of the buffer's present content, high byte first.
void Append_CRC(TByte_Buffer& buffer);
void Copy_With_CRC(TByte_Buffer& target, const TByte_Buffer& source);
bool Same_Frame(const TByte_Buffer& expected, const TByte_Buffer& received);
// Whether the last two bytes are the checksum of the others (replies on the USB link).
bool Has_Valid_CRC(const TByte_Buffer& reply);

// Frames sent to the clock and the replies expected back; `address` is the clock's
// address byte (always 0 on the wireless link).
TByte_Buffer Inquiry_Frame(std::uint8_t address);
TByte_Buffer Inquiry_Reply(std::uint8_t address);
// Section byte lengths are 12 x the alarms of each weekday, Saturday first.
TByte_Buffer Settings_Frame(std::uint8_t address, const std::array<std::uint16_t, 7>& alarms_per_day, int sound_delay,
                            int max_table_order);
TByte_Buffer Settings_Reply(std::uint8_t address);
// Number of data frames for an image: its length / 128 rounded up, at least 1.
int Data_Frame_Count(int image_length);
// Data frame k (from 1): image bytes 128(k-1) .. 128k-1, filled up with 255.
TByte_Buffer Data_Frame(std::uint8_t address, const TByte_Buffer& image, int k);
TByte_Buffer Data_Reply(std::uint8_t address, int k);
TByte_Buffer Confirmation_Frame(std::uint8_t address);
TByte_Buffer Confirmation_Reply(std::uint8_t address);
TByte_Buffer Status_Request_Frame(std::uint8_t address);

// The clock's status reply, read by position.
struct TClock_Status
{
    int Year = 0;  // full Gregorian year
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Hijri_Year = 0;  // full Hijri year
    int Hijri_Month = 0;
    int Hijri_Day = 0;
    // 1 Gregorian only, 2 Hijri only, 3 both (any other value reads as both).
    int Calendar_Mode = 3;
    // 12 or 24 (any value other than 12 reads as 24).
    int Hour_System = 24;
};
TClock_Status Read_Status_Reply(const TByte_Buffer& reply);
// The status reply checked as every other reply is, and its fields as the dialog shows
// them: 21 bytes that begin with the start byte, the address asked and the clock
// command and end with their checksum; a Gregorian date that is on the calendar (not
// 2025/2/31), a time of day, a Hijri date of months 1-12 and days 1-30, a calendar mode
// of 1, 2 or 3 and an hour system of 12 or 24 (0 for either reads as the clock's own
// default, both calendars and 24 hours). Nothing when any of it is not so: the wireless
// link has no checksum of its own, so a damaged reply, or one from something that is not
// the clock, would otherwise be shown as the clock's settings.
std::optional<TClock_Status> Checked_Status_Reply(const TByte_Buffer& reply, std::uint8_t address);

struct TDate_Time_Fields
{
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Calendar_Mode = 3;  // 3 both, 1 Gregorian only, 2 Hijri only
    int Hour_System = 24;   // 12 or 24
    int Hijri_Shift = 0;    // -127 .. 127 days
};
TByte_Buffer Date_Time_Frame(std::uint8_t address, const TDate_Time_Fields& fields);
TByte_Buffer Date_Time_Reply(std::uint8_t address);
