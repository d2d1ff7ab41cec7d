#include "schedule/hijri_preview.h"

#include "core/texts.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

// Days far outside the table are not handed to ICU at all: its arithmetic over millions
// of years is no answer anyone needs, and a wide margin keeps every table day in.
constexpr int First_Asked_Year = 1800;
constexpr int Last_Asked_Year = 2300;

// Days from 1 January 4713 BC (the Julian day count) to 1 January 1970.
constexpr qint64 Unix_Epoch_Julian_Day = 2440588;
constexpr double Milliseconds_Per_Day = 86400000.0;

}  // namespace

QString THijri_Date::Text() const
{
    return QStringLiteral("%1/%2/%3").arg(Year).arg(Month).arg(Day);
}

std::optional<THijri_Date> Hijri_Preview(QDate day, int shift)
{
    const QDate shifted = day.addDays(shift);
    if (!shifted.isValid() || shifted.year() < First_Asked_Year || shifted.year() > Last_Asked_Year)
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    // The calendar reckons in UTC and is asked at noon: a day's date then never slips to
    // the day before or after whatever the computer's own zone is.
    const std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(*icu::TimeZone::getGMT(), icu::Locale("@calendar=islamic-umalqura"), status));
    // Without its calendar data ICU hands back a Gregorian calendar with only a warning:
    // that is no Hijri date either.
    if (U_FAILURE(status) || !calendar || std::strcmp(calendar->getType(), "islamic-umalqura") != 0)
        return std::nullopt;
    const double noon = double(shifted.toJulianDay() - Unix_Epoch_Julian_Day) * Milliseconds_Per_Day
                      + Milliseconds_Per_Day / 2;
    calendar->setTime(noon, status);
    const int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    const int month = calendar->get(UCAL_MONTH, status) + 1;  // ICU counts months from 0
    const int day_of_month = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status) || year < First_Hijri_Year || year > Last_Hijri_Year)
        return std::nullopt;
    return THijri_Date{year, month, day_of_month};
}

QString Hijri_Long_Text(const THijri_Date& date, bool arabic)
{
    struct TMonth_Name
    {
        const char16_t* Arabic;
        const char* English;
    };
    static constexpr std::array<TMonth_Name, 12> Month_Names{{
        {u"محرم", "Muharram"},
        {u"صفر", "Safar"},
        {u"ربيع الأول", "Rabi' al-Awwal"},
        {u"ربيع الآخر", "Rabi' al-Thani"},
        {u"جمادى الأولى", "Jumada al-Ula"},
        {u"جمادى الآخرة", "Jumada al-Akhirah"},
        {u"رجب", "Rajab"},
        {u"شعبان", "Sha'ban"},
        {u"رمضان", "Ramadan"},
        {u"شوال", "Shawwal"},
        {u"ذو القعدة", "Dhu al-Qi'dah"},
        {u"ذو الحجة", "Dhu al-Hijjah"},
    }};
    // A month outside 1..12 is no date this file made; it keeps its number rather than
    // borrowing another month's name.
    const QString month = date.Month >= 1 && date.Month <= 12
                            ? Lang_Text(arabic, Month_Names[std::size_t(date.Month - 1)].Arabic,
                                        Month_Names[std::size_t(date.Month - 1)].English)
                            : QString::number(date.Month);
    return QStringLiteral("%1 %2 %3").arg(date.Day).arg(month).arg(date.Year);
}
