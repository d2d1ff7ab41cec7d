#pragma once
// The Hijri date that a chosen shift gives for a day, by the Umm al-Qura calendar: what
// the clock will show once the shift is sent, so the operator need not choose the shift
// blind.

#include <QDate>
#include <QString>

#include <optional>

struct THijri_Date
{
    int Year = 0;
    int Month = 0;
    int Day = 0;

    bool operator==(const THijri_Date&) const = default;
    // "1446/9/1", as the clock's status shows a Hijri date.
    QString Text() const;
};

// The Hijri years of ICU's Umm al-Qura table (12 November 1882 to 25 November 2174).
// Before and after them ICU quietly falls back to the arithmetic calendar, whose months
// differ, so a date it gives there is not the one asked for.
constexpr int First_Hijri_Year = 1300;
constexpr int Last_Hijri_Year = 1600;

// The Hijri date of `day` moved by `shift` days; nothing outside those years.
std::optional<THijri_Date> Hijri_Preview(QDate day, int shift);

// The date with its month's name, day first: "1 Ramadan 1446", "1 رمضان 1446".
QString Hijri_Long_Text(const THijri_Date& date, bool arabic);
