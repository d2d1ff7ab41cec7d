#include "schedule/hijri_preview.h"

extern "C" {
#include <itl/hijri.h>
}

#include <cstdlib>

namespace {

// A converted date as the library fills it. The library allocates the date's list of
// events (the strings are its own) and leaves that list to the caller to free.
struct TLibrary_Date : sDate
{
    TLibrary_Date() : sDate{} {}
    ~TLibrary_Date() { std::free(event); }
    TLibrary_Date(const TLibrary_Date&) = delete;
    TLibrary_Date& operator=(const TLibrary_Date&) = delete;
};

}  // namespace

QString THijri_Date::Text() const
{
    return QStringLiteral("%1/%2/%3").arg(Year).arg(Month).arg(Day);
}

std::optional<THijri_Date> Hijri_Preview(QDate day, int shift)
{
    const QDate shifted = day.addDays(shift);
    // The library's Umm al-Qura table holds the years 1420 to 1450 (17 April 1999 to
    // 13 May 2029). Outside them it reads past the table, and for some dates never
    // returns, so those dates are not handed to it at all.
    if (!shifted.isValid() || shifted < QDate(1999, 4, 17) || shifted > QDate(2029, 5, 13))
        return std::nullopt;
    // Day, month, year, whatever the header's parameter names say (the year first reads
    // outside the library's table and crashes it).
    TLibrary_Date converted;
    G2H(&converted, shifted.day(), shifted.month(), shifted.year());
    if (converted.month < 1 || converted.month > 12 || converted.day < 1 || converted.day > 30)
        return std::nullopt;
    // The calendar is a table of some 140 years and the library answers any date with
    // some numbers: only a date that converts back to itself lies inside it.
    TLibrary_Date back;
    H2G(&back, converted.day, converted.month, converted.year);
    if (QDate(back.year, back.month, back.day) != shifted)
        return std::nullopt;
    return THijri_Date{converted.year, converted.month, converted.day};
}
