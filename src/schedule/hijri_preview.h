#pragma once
// The Hijri date that a chosen shift gives for a day, by the Umm al-Qura calendar of the
// prayer-time library: what the clock will show once the shift is sent, so the operator
// need not choose the shift blind.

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

// The Hijri date of `day` moved by `shift` days; nothing outside the calendar's range.
std::optional<THijri_Date> Hijri_Preview(QDate day, int shift);
