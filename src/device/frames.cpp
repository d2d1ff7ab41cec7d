/*
 * Builds the byte frames sent to the clock and the replies expected back, and takes its status
 * reply apart. Frames start from Header, gain their fields in wire order and end with Append_CRC,
 * which must come last because it covers only what the buffer already holds. Expected replies are
 * complete frames, fit for a byte-for-byte comparison; the status reply has varying content, so it
 * is checked field by field instead.
 */
#include "device/frames.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// CRC-16 with polynomial 0x1021, most significant bit first: the register after shifting
// each possible top byte through it, so that a frame takes one lookup per byte instead
// of eight shifts (a programming run checks every data frame and every reply).
constexpr std::array<std::uint16_t, 256> Crc_Table = [] {
    std::array<std::uint16_t, 256> table{};
    for (int top = 0; top < 256; ++top) {
        std::uint16_t crc = std::uint16_t(top << 8);
        // The cast drops the bit pushed past 16. For top = 1, seven shifts take 0x0100 to 0x8000,
        // and the eighth leaves 0x1021 as entry 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
        table[std::size_t(top)] = crc;
    }
    return table;
}();

TByte_Buffer Header(std::uint8_t address, std::uint8_t command)
{
    TByte_Buffer frame;
    Append_Byte(frame, Frame_Start);
    Append_Byte(frame, address);
    Append_Byte(frame, command);
    return frame;
}

// The 9-byte frame "41, P, command, 1, 255, 255, 1, CRC" used by the inquiry and
// confirmation frames and by several replies.
TByte_Buffer Short_Frame(std::uint8_t address, std::uint8_t command)
{
    TByte_Buffer frame = Header(address, command);
    for (int value : {1, 255, 255, 1})
        Append_Byte(frame, value);
    Append_CRC(frame);
    return frame;
}

}  // namespace

TCRC Compute_CRC(const TByte_Buffer& buffer)
{
    // The register's high byte XOR the next byte picks the table entry. Without the cast to
    // uint8_t, a byte of 0x80 or more could be negative as a char and index outside the table.
    std::uint16_t crc = 0;
    for (const char byte : buffer)
        crc = std::uint16_t((crc << 8) ^ Crc_Table[(crc >> 8) ^ std::uint8_t(byte)]);
    return {std::uint8_t(crc >> 8), std::uint8_t(crc & 0xFF)};
}

void Append_Byte(TByte_Buffer& buffer, int value)
{
    buffer.append(char(std::uint8_t(value & 0xFF)));
}

void Append_Bytes(TByte_Buffer& buffer, const TByte_Buffer& more)
{
    buffer.append(more);
}

void Append_CRC(TByte_Buffer& buffer)
{
    const TCRC crc = Compute_CRC(buffer);
    Append_Byte(buffer, crc.High);
    Append_Byte(buffer, crc.Low);
}

void Copy_With_CRC(TByte_Buffer& target, const TByte_Buffer& source)
{
    target = source;
    Append_CRC(target);
}

bool Same_Frame(const TByte_Buffer& expected, const TByte_Buffer& received)
{
    return expected == received;
}

bool Has_Valid_CRC(const TByte_Buffer& reply)
{
    // Two zero bytes alone pass, as the checksum of nothing is 0, so a caller that expects a
    // certain length checks that itself.
    if (reply.size() < 2)
        return false;
    const TCRC crc = Compute_CRC(reply.left(reply.size() - 2));
    return std::uint8_t(reply[reply.size() - 2]) == crc.High && std::uint8_t(reply[reply.size() - 1]) == crc.Low;
}

TByte_Buffer Inquiry_Frame(std::uint8_t address)
{
    return Short_Frame(address, Command_Inquiry);
}

TByte_Buffer Inquiry_Reply(std::uint8_t address)
{
    return Short_Frame(address, Command_Inquiry);
}

TByte_Buffer Settings_Frame(std::uint8_t address, const std::array<std::uint16_t, 7>& alarms_per_day, int sound_delay,
                            int max_table_order)
{
    TByte_Buffer frame = Header(address, Command_Settings);
    for (int value : {16, 255, 255})
        Append_Byte(frame, value);
    for (const std::uint16_t count : alarms_per_day) {
        // High byte first: 30 alarms make 360 bytes, sent as 1 and 104. Two bytes hold at most
        // 65535, which limits a day to 5461 alarms.
        const int length = 12 * count;
        Append_Byte(frame, length >> 8);
        Append_Byte(frame, length);
    }
    Append_Byte(frame, sound_delay);
    Append_Byte(frame, max_table_order);
    Append_CRC(frame);
    return frame;
}

TByte_Buffer Settings_Reply(std::uint8_t address)
{
    return Short_Frame(address, Command_Settings);
}

int Data_Frame_Count(int image_length)
{
    // Adding the payload less one before dividing rounds up: 128 bytes take one frame, 129 take
    // two.
    return image_length <= 0 ? 1 : (image_length + Data_Frame_Payload - 1) / Data_Frame_Payload;
}

TByte_Buffer Data_Frame(std::uint8_t address, const TByte_Buffer& image, int k)
{
    TByte_Buffer frame = Header(address, Command_Data);
    Append_Byte(frame, 0);
    Append_Byte(frame, k >> 8);
    Append_Byte(frame, k);
    // With 300 image bytes, frame 3 starts at 256, takes the last 44 and is padded with 84. A
    // start past the end gives a negative difference, which max turns into 0, so that frame is all
    // padding.
    const int start = Data_Frame_Payload * (k - 1);
    const int count = std::max(0, std::min<int>(Data_Frame_Payload, int(image.size()) - start));
    if (count > 0)
        frame.append(image.constData() + start, count);
    frame.append(QByteArray(Data_Frame_Payload - count, char(0xFF)));
    Append_CRC(frame);
    return frame;
}

TByte_Buffer Data_Reply(std::uint8_t address, int k)
{
    TByte_Buffer frame = Header(address, Command_Data);
    Append_Byte(frame, 1);
    // The reply repeats the frame number, so an answer to a neighbouring frame does not compare as
    // equal.
    Append_Byte(frame, k >> 8);
    Append_Byte(frame, k);
    Append_Byte(frame, 1);
    Append_CRC(frame);
    return frame;
}

TByte_Buffer Confirmation_Frame(std::uint8_t address)
{
    return Short_Frame(address, Command_Confirmation);
}

TByte_Buffer Confirmation_Reply(std::uint8_t address)
{
    return Short_Frame(address, Command_Confirmation);
}

TByte_Buffer Status_Request_Frame(std::uint8_t address)
{
    TByte_Buffer frame = Header(address, Command_Clock);
    for (int value : {1, 1, 255, 255, 255})
        Append_Byte(frame, value);
    Append_CRC(frame);
    return frame;
}

TClock_Status Read_Status_Reply(const TByte_Buffer& reply)
{
    // Bytes past the end read as 0, so a short reply gives month 0 instead of a read outside the
    // buffer; Checked_Status_Reply is what rejects it.
    const auto byte = [&](int index) { return index < reply.size() ? int(std::uint8_t(reply[index])) : 0; };
    TClock_Status status;
    status.Year = 2000 + byte(7);
    status.Month = byte(8);
    status.Day = byte(9);
    status.Hour = byte(10);
    status.Minute = byte(11);
    status.Second = byte(12);
    status.Hijri_Year = 1400 + byte(13);
    status.Hijri_Month = byte(14);
    status.Hijri_Day = byte(15);
    status.Calendar_Mode = (byte(16) == 1 || byte(16) == 2) ? byte(16) : 3;
    status.Hour_System = byte(17) == 12 ? 12 : 24;
    return status;
}

std::optional<TClock_Status> Checked_Status_Reply(const TByte_Buffer& reply, std::uint8_t address)
{
    // The length is tested first because the fixed indexes after it rely on it.
    if (reply.size() != Status_Reply_Length || !Has_Valid_CRC(reply) || std::uint8_t(reply[0]) != Frame_Start
        || std::uint8_t(reply[1]) != address || std::uint8_t(reply[2]) != Command_Clock)
        return std::nullopt;
    const auto within = [](int value, int lowest, int highest) { return value >= lowest && value <= highest; };
    // Mode and hours are taken raw: Read_Status_Reply turns unknown values into 3 and 24, so a
    // check of its result would pass whatever came.
    const int mode = std::uint8_t(reply[16]);
    const int hours = std::uint8_t(reply[17]);
    const TClock_Status status = Read_Status_Reply(reply);
    if (!QDate::isValid(status.Year, status.Month, status.Day) || !within(status.Hour, 0, 23)
        || !within(status.Minute, 0, 59) || !within(status.Second, 0, 59) || !within(status.Hijri_Month, 1, 12)
        || !within(status.Hijri_Day, 1, 30) || !within(mode, 0, 3) || (hours != 0 && hours != 12 && hours != 24))
        return std::nullopt;
    return status;
}

TByte_Buffer Date_Time_Frame(std::uint8_t address, const TDate_Time_Fields& fields)
{
    TByte_Buffer frame = Header(address, Command_Clock);
    for (int value : {3, 9, 255, 255})
        Append_Byte(frame, value);
    Append_Byte(frame, fields.Year % 100);
    Append_Byte(frame, fields.Month);
    Append_Byte(frame, fields.Day);
    Append_Byte(frame, fields.Hour);
    Append_Byte(frame, fields.Minute);
    Append_Byte(frame, fields.Second);
    Append_Byte(frame, fields.Calendar_Mode);
    Append_Byte(frame, fields.Hour_System);
    // The low seven bits hold the number of days and the top bit the sign: 2 goes as 0x02, -2 as
    // 0x82. A size above 127 would lose its upper bits.
    Append_Byte(frame, (std::abs(fields.Hijri_Shift) & 0x7F) | (fields.Hijri_Shift < 0 ? 0x80 : 0));
    Append_CRC(frame);
    return frame;
}

TByte_Buffer Date_Time_Reply(std::uint8_t address)
{
    TByte_Buffer frame = Header(address, Command_Clock);
    for (int value : {4, 1, 255, 255, 255})
        Append_Byte(frame, value);
    Append_CRC(frame);
    return frame;
}
