/*
 * Gives the rules by which an alarm's stored values are read and combined: type numbers, times
 * packed into a QTime, the outputs a control port claims, and the second the alarm ends. The
 * functions keep no state. Control_Port_Output is the one mapping behind both the check and the
 * correction of outputs, so the two agree on which box belongs to a port.
 */
#include "store/alarm.h"

#include "store/jet_functions.h"

TAlarm_Type Alarm_Type_From_Stored(int value)
{
    switch (value) {
    case 0:
        return TAlarm_Type::Sound;
    case 1:
        return TAlarm_Type::Control;
    case 2:
        return TAlarm_Type::Control_Then_Sound;
    default:
        return TAlarm_Type::Sound_Then_Control;
    }
}

TAlarm_Time TAlarm_Time::Fixed(const QTime& time)
{
    // Rebuilding the time from its parts drops the milliseconds, which would otherwise make
    // equal-looking times compare unequal.
    return {QTime(time.hour(), time.minute(), time.second()), false, false};
}

TAlarm_Time TAlarm_Time::Prayer(int anchor, int offset)
{
    // Offset 0 is never negative, so it has a single form; a size of 60 or more would make the
    // QTime invalid.
    return {QTime(anchor, offset < 0 ? -offset : offset, 0), true, offset < 0};
}

bool Is_Control_Port_Type(TAlarm_Type type)
{
    return type == TAlarm_Type::Control_Then_Sound || type == TAlarm_Type::Sound_Then_Control;
}

std::size_t Control_Port_Output(int port_number)
{
    return port_number == 2 ? 1 : 0;
}

bool Plays_On_Control_Port(const TAlarm& alarm)
{
    return Is_Control_Port_Type(alarm.Alarm_Type) && alarm.Outputs[Control_Port_Output(alarm.ControlPort_Number)];
}

void Apply_Control_Port_Rule(TAlarm& alarm)
{
    if (!Is_Control_Port_Type(alarm.Alarm_Type))
        return;
    alarm.Outputs[Control_Port_Output(alarm.ControlPort_Number)] = false;
    // Only the first two outputs are decided here; the other six stay as they were.
    alarm.Outputs[1] = alarm.ControlPort_Number == 1;
    alarm.Outputs[0] = !alarm.Outputs[1];
}

int Sound_Seconds(int file_duration_ms)
{
    // Dividing by 1000.0 keeps the fraction for the rounding: 2500 gives 2, 3500 gives 4.
    return int(Jet_Round(file_duration_ms / 1000.0));
}

int Alarm_End_Seconds(TAlarm_Type type, int start_seconds, int file_duration_ms, int control_seconds,
                      int sound_delay_seconds)
{
    const int sound = Sound_Seconds(file_duration_ms);
    switch (type) {
    case TAlarm_Type::Sound:
        return start_seconds + sound + sound_delay_seconds;
    case TAlarm_Type::Control:
        return start_seconds + control_seconds;
    case TAlarm_Type::Control_Then_Sound:
        return start_seconds + sound + control_seconds;
    case TAlarm_Type::Sound_Then_Control:
        break;
    }
    // Start 28800, sound 2500 ms, control 5 and delay 3 end at 28800 + 2 + 5 + 3 = 28810.
    return start_seconds + sound + control_seconds + sound_delay_seconds;
}
