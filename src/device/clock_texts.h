#pragma once
// The clock's calendar modes and hour systems in words: one wording for every place that
// shows them (the date and time dialog, jaras-cli status, the outcome of setting the time).

#include "core/program_values.h"

#include <QString>

// The calendar list offers its items in this order: 0 both calendars, 1 Gregorian only,
// 2 Hijri only. On the wire the clock counts 1 Gregorian, 2 Hijri, 3 both.
int Calendar_Code_Of_Item(int item);
// The list's item for a mode the clock reported; a mode it does not know reads as both.
int Calendar_Item_Of_Code(int code);
// An item of the calendar list, as the dialog offers it.
QString Calendar_Item_Text(int item, bool arabic = Is_Arabic);
// A mode the clock reported.
QString Calendar_Mode_Text(int code, bool arabic = Is_Arabic);
// 12 for the 12-hour system; anything else is the 24-hour system, as the clock reads it.
QString Hour_System_Text(int hours, bool arabic = Is_Arabic);
