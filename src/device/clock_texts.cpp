/*
 * Translates between the calendar list's item numbers, the clock's mode codes and the words for
 * each, all from one table: a row's position is the item and its Code the value the clock uses.
 * Whatever the table does not cover falls back to row 0, both calendars.
 */
#include "device/clock_texts.h"

#include "core/texts.h"

namespace {

struct TCalendar_Mode
{
    int Code;
    const char16_t* Item_Arabic;
    const char* Item_English;
    const char16_t* Shown_Arabic;
    const char* Shown_English;
};

// In the order of the calendar list.
const TCalendar_Mode Calendar_Modes[] = {
    {3, u"ميلادي <> هجري", "Gregorian <> Hijri", u"ميلادي - هجري", "Gregorian - Hijri"},
    {1, u"ميلادي", "Gregorian", u"ميلادي", "Gregorian"},
    {2, u"هجري", "Hijri", u"هجري", "Hijri"},
};

const TCalendar_Mode& Mode_Of_Item(int item)
{
    return item >= 1 && item <= 2 ? Calendar_Modes[item] : Calendar_Modes[0];
}

}  // namespace

int Calendar_Code_Of_Item(int item)
{
    return Mode_Of_Item(item).Code;
}

int Calendar_Item_Of_Code(int code)
{
    for (int item = 1; item <= 2; ++item) {
        if (Calendar_Modes[item].Code == code)
            return item;
    }
    // Code 3 ends here along with every unknown code; the search skips row 0 because it is the
    // fallback.
    return 0;
}

QString Calendar_Item_Text(int item, bool arabic)
{
    const TCalendar_Mode& mode = Mode_Of_Item(item);
    return Lang_Text(arabic, mode.Item_Arabic, mode.Item_English);
}

QString Calendar_Mode_Text(int code, bool arabic)
{
    const TCalendar_Mode& mode = Mode_Of_Item(Calendar_Item_Of_Code(code));
    return Lang_Text(arabic, mode.Shown_Arabic, mode.Shown_English);
}

QString Hour_System_Text(int hours, bool arabic)
{
    return hours == 12 ? Lang_Text(arabic, u"12 ساعة", "12 Hours") : Lang_Text(arabic, u"24 ساعة", "24 Hours");
}
