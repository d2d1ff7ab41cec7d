/*
 * Puts a place's settings into one readable line and checks whether its longitude and UTC offset
 * agree. Place_Text joins the pieces made by the helpers above it, and its offset part comes from
 * Utc_Offset_Hours_On. Throughout, a named time zone takes precedence over the stored offset and
 * daylight saving flag, which count only when the name is empty. The caller passes the date, since
 * a zone's offset can change within the year. The place itself is only read.
 */
#include "schedule/place.h"

#include "core/texts.h"
#include "schedule/prayer_times.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {
struct TMethod_Name
{
    const char16_t* Arabic;
    const char16_t* English;
};

// In the numbering places store (1 .. 11).
constexpr TMethod_Name Method_Names[] = {
    // Two methods of the same authority differ only in their angles, which their names say.
    {u"الهيئة المصرية العامة للمساحة (الفجر 20°، العشاء 18°)", u"Egyptian General Authority of Survey (Fajr 20°, Isha 18°)"},
    {u"جامعة العلوم الإسلامية بكراتشي (شافعي)", u"University of Islamic Sciences, Karachi (Shafi'i)"},
    {u"جامعة العلوم الإسلامية بكراتشي (حنفي)", u"University of Islamic Sciences, Karachi (Hanafi)"},
    {u"الجمعية الإسلامية لأمريكا الشمالية", u"Islamic Society of North America"},
    {u"رابطة العالم الإسلامي", u"Muslim World League (MWL)"},
    {u"أم القرى، السعودية", u"Umm Al-Qurra, Saudi Arabia"},
    {u"العشاء بعد المغرب بتسعين دقيقة", u"Fixed Ishaa Interval (always 90)"},
    {u"الهيئة المصرية العامة للمساحة (الفجر 19.5°، العشاء 17.5°)",
     u"Egyptian General Authority of Survey (Fajr 19.5°, Isha 17.5°)"},
    {u"أم القرى في رمضان، السعودية", u"Umm Al-Qurra Ramadan, Saudi Arabia"},
    {u"لجنة رؤية الهلال العالمية", u"Moonsighting Committee Worldwide"},
    {u"وزارة الأوقاف المغربية", u"Morocco Awqaf, Morocco"},
};
// Method_Name indexes the table by method number, so a method added to the range without a row
// stops the build. The order of the rows is not checked.
static_assert(std::size(Method_Names) == Last_Method - First_Method + 1);

QString Degrees(double value)
{
    return QString::number(value, 'f', 4);
}

// The sign is written apart from the magnitude so that zero and positive offsets carry one too:
// 5.5 gives "UTC+5.5", -3 gives "UTC-3", 0 gives "UTC+0".
QString Utc_Text(double offset)
{
    return QStringLiteral("UTC%1%2").arg(offset < 0 ? QLatin1String("-") : QLatin1String("+"),
                                         QString::number(std::abs(offset)));
}

QString Offset_Text(const TPlace& place, bool arabic, QDate date)
{
    if (place.Time_Zone.isEmpty())
        return Lang_Text(arabic, u"%1، التوقيت الصيفي %2", u"%1, daylight saving %2")
            .arg(Utc_Text(place.Utc_Offset),
                 place.Daylight_Saving ? Lang_Text(arabic, u"مفعّل", u"on") : Lang_Text(arabic, u"غير مفعّل", u"off"));
    // Empty for a zone name Qt does not know or an invalid date; the text then says "unknown"
    // beside the name.
    const std::optional<double> offset = Utc_Offset_Hours_On(place, date);
    return Lang_Text(arabic, u"المنطقة الزمنية %1 (%2 في %3)", u"time zone %1 (%2 on %3)")
        .arg(place.Time_Zone, offset ? Utc_Text(*offset) : Lang_Text(arabic, u"غير معروفة", u"unknown"),
             date.toString(QStringLiteral("yyyy-MM-dd")));
}

// Only the anchors moved, so that a place without adjustments reads as before.
QString Adjustments_Text(const TPlace& place, bool arabic)
{
    QStringList moved;
    // Zero minutes skips the anchor. Only the plus needs adding, as a negative number brings its
    // own minus: 3 reads "+3", -2 reads "-2".
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        if (const int minutes = place.Adjust_Minutes[anchor])
            moved << QStringLiteral("%1 %2%3").arg(Prayer_Name(anchor, arabic), minutes > 0 ? QStringLiteral("+") : QString())
                         .arg(minutes);
    if (moved.isEmpty())
        return {};
    // Starts with its own comma because Place_Text sets it directly after the Asr school; an empty
    // result leaves no stray separator.
    return Lang_Text(arabic, u"، تعديل الأوقات بالدقائق: %1", u", adjustments in minutes: %1")
        .arg(moved.join(Lang_Text(arabic, u"، ", u", ")));
}
}  // namespace

QString Method_Name(int method, bool arabic)
{
    if (method < First_Method || method > Last_Method)
        return {};
    const TMethod_Name& name = Method_Names[method - First_Method];
    return Lang_Text(arabic, QStringView(name.Arabic), QStringView(name.English));
}

QString High_Latitude_Name(THigh_Latitude_Rule rule, bool arabic)
{
    switch (rule) {
    case THigh_Latitude_Rule::One_Seventh:
        return Lang_Text(arabic, u"سُبع الليل", u"one seventh of the night");
    case THigh_Latitude_Rule::Middle_Of_Night:
        return Lang_Text(arabic, u"منتصف الليل", u"middle of the night");
    case THigh_Latitude_Rule::Angle_Based:
        // Leaves the switch for the last return, which also answers for a value outside the
        // enumerators.
        break;
    }
    return Lang_Text(arabic, u"نسبة الزاوية من الليل", u"the angle's share of the night");
}

QString Place_Text(const TPlace& place, bool arabic, QDate date)
{
    // All eight texts go into one arg call, which fills the markers in a single pass, so a "%"
    // inside an inserted text is not taken for a marker.
    return Lang_Text(arabic, u"خط العرض %1، خط الطول %2، %3، الطريقة %4 (%5)، العصر %6%7، خطوط العرض العالية: %8",
                     u"latitude %1, longitude %2, %3, method %4 (%5), Asr %6%7, high latitudes: %8")
        .arg(Degrees(place.Latitude), Degrees(place.Longitude), Offset_Text(place, arabic, date),
             QString::number(place.Method), Method_Name(place.Method, arabic),
             place.Asr_School == TAsr_School::Hanafi ? Lang_Text(arabic, u"حنفي", u"Hanafi")
                                                      : Lang_Text(arabic, u"شافعي", u"Shafi'i"),
             Adjustments_Text(place, arabic), High_Latitude_Name(place.High_Latitude, arabic));
}

std::optional<double> Utc_Offset_Hours_On(const TPlace& place, QDate date)
{
    if (place.Time_Zone.isEmpty())
        return place.Utc_Offset + (place.Daylight_Saving ? 1 : 0);
    const QTimeZone zone(place.Time_Zone.toUtf8());
    if (!zone.isValid() || !date.isValid())
        return std::nullopt;
    // Noon keeps clear of clock changes around midnight. The offset comes in seconds and includes
    // daylight saving; dividing by 3600.0 keeps part hours, so 19800 gives 5.5.
    return zone.offsetFromUtc(QDateTime(date, QTime(12, 0), zone)) / 3600.0;
}

TNotice Place_Doubt(const TPlace& place, bool arabic, QDate date)
{
    // Western China keeps Beijing's time some two hours off the sun, so a warning rather
    // than a refusal: the place is stored either way.
    constexpr double Most_Hours_Apart = 2;
    double offset = place.Utc_Offset;
    if (!place.Time_Zone.isEmpty()) {
        const QTimeZone zone(place.Time_Zone.toUtf8());
        if (!zone.isValid() || !date.isValid())
            return {};
        // Standard time only, as with the stored offset above: the daylight hour would otherwise
        // count as distance from the sun.
        offset = zone.standardTimeOffset(QDateTime(date, QTime(12, 0), zone)) / 3600.0;
    }
    // The sun moves 15 degrees an hour, east positive: longitude -31.25 gives about -2.08.
    const double sun = place.Longitude / 15;
    // The remainder folds the gap round the day. Offset 13 at longitude -172 differs by 24.47
    // hours, which is really 0.47.
    const double apart = std::abs(std::remainder(offset - sun, 24.0));
    // Exactly two hours passes, and so does a gap that is not a number, since the comparison is
    // negated.
    if (!(apart > Most_Hours_Apart))
        return {};
    const auto hours = [](double value) { return QString::number(std::round(value * 10) / 10); };
    const QString offset_text = place.Time_Zone.isEmpty()
        ? Lang_Text(arabic, u"فرق التوقيت %1", u"the UTC offset %1").arg(Utc_Text(offset))
        : Lang_Text(arabic, u"المنطقة الزمنية %1 (%2)", u"the time zone %1 (%2)").arg(place.Time_Zone, Utc_Text(offset));
    return {TMessage_Kind::Warning,
            Lang_Text(arabic,
                      u"حُفظ الموقع، لكن %1 وخط الطول %2 (توقيت الشمس فيه UTC%3) بينهما %4 ساعة: تحقّق من خط الطول "
                      u"ومن المنطقة الزمنية، فخطأ في أحدهما يُزيح أوقات الصلاة كلها",
                      u"The place was stored, but %1 and longitude %2 (the sun's time there, UTC%3) are %4 hours "
                      u"apart: check the longitude and the zone, a slip in either moves every prayer time")
                .arg(offset_text, Degrees(place.Longitude),
                     (sun < 0 ? QStringLiteral("-") : QStringLiteral("+")) + hours(std::abs(sun)), hours(apart))};
}
