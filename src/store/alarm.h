#pragma once
// One alarm as it travels between the editor, the command line and the store: every
// field of a tbl_time row, with the alarm type named and the encoded times explained.

#include <QString>
#include <QTime>

#include <array>
#include <cstddef>
#include <cstdint>

// Weekdays Saturday .. Friday.
using BooleanArray = std::array<bool, 7>;
// Control outputs 1 .. 8.
using OutputArray = std::array<bool, 8>;

// The stored values 0 .. 3 of alarm_type; the clock knows them by these numbers.
enum class TAlarm_Type : std::uint8_t {
    Sound = 0,
    Control = 1,
    Control_Then_Sound = 2,
    Sound_Then_Control = 3,
};

// A type read from the database; anything unknown behaves as the last type, as the list
// and the clock treat it.
TAlarm_Type Alarm_Type_From_Stored(int value);

// Prayer anchors of a relative time, held in its hour.
enum TPrayer_Anchor : int { Fajr = 0, Shuruq, Dhuhr, Asr, Maghrib, Isha };
constexpr int Prayer_Anchor_Count = 6;

// A start or a lesson end. A fixed time is a time of day. A relative time keeps the
// prayer anchor (0 .. 5) in its hour and the size of the offset in its minute, with the
// sign apart: Asr - 10 is 03:10:00, relative and negative.
struct TAlarm_Time
{
    QTime Time = QTime(0, 0);
    bool Relative = false;
    bool Negative = false;

    static TAlarm_Time Fixed(const QTime& time);
    // `offset` in minutes, -59 .. 59.
    static TAlarm_Time Prayer(int anchor, int offset);

    int Anchor() const { return Time.hour(); }
    int Signed_Offset() const { return Negative ? -Time.minute() : Time.minute(); }
    // One anchor step counts as 60 minutes, whatever the real prayer times are.
    int Prayer_Key() const { return Anchor() * 60 + Signed_Offset(); }
    bool operator==(const TAlarm_Time&) const = default;
};

struct TAlarm
{
    // Assigned by the database; 0 for an alarm not yet stored.
    int Id = 0;
    // The alarm table; an alarm never moves to another one.
    int Profile_Id = -1;
    TAlarm_Type Alarm_Type = TAlarm_Type::Sound;
    QString Task_Name;
    // The sound's display name.
    QString Description;
    // Full path of a newly chosen sound, copied in when the alarm is stored or its sound
    // replaced; empty otherwise.
    QString Sound_Path;
    // The stored sound's file name without folder, and its extension.
    QString File_Name;
    QString Extension;
    // Milliseconds.
    int File_Duration = 0;
    TAlarm_Time Start;
    TAlarm_Time Lesson_End;
    // The control output that types 2 and 3 switch: 1 or 2.
    int ControlPort_Number = 1;
    // Seconds, 0 .. 86399.
    int Control_Duration = 0;
    BooleanArray Days{};
    OutputArray Outputs{};
    bool Is_Alarm_Lesson = false;
    bool Has_Priority = false;
    bool Is_Display_Off = false;
};

// Types 2 and 3 switch a control port (ControlPort_Number); that port's output is
// switched, never played on.
bool Is_Control_Port_Type(TAlarm_Type type);
// Whether the alarm plays its sound on its own control port's output, which the clock
// never does: the editor locks that box off, and the store refuses such an alarm.
bool Plays_On_Control_Port(const TAlarm& alarm);
// Types 2 and 3 switch their control port and play the sound on the other output: the
// port's output goes off, and output 2 plays with port 1, output 1 with port 2. Other
// types keep their outputs.
void Apply_Control_Port_Rule(TAlarm& alarm);
// The index in Outputs of the output that a control port number switches (port 2 the
// second, any other the first).
std::size_t Control_Port_Output(int port_number);

// Whole seconds of a sound length in milliseconds, halves to even, as everywhere a
// length is shown or added in seconds.
int Sound_Seconds(int file_duration_ms);

// Second of the day at which an alarm of this type ends: the sound (and the delay after
// it for types 0 and 3) and the control duration, by type. May pass 86400.
int Alarm_End_Seconds(TAlarm_Type type, int start_seconds, int file_duration_ms, int control_seconds,
                      int sound_delay_seconds);
