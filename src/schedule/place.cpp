#include "schedule/place.h"

#include "core/texts.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {
struct TMethod_Name
{
    const char16_t* Arabic;
    const char* English;
};

// In the numbering places store (1 .. 11).
constexpr TMethod_Name Method_Names[] = {
    {u"الهيئة المصرية العامة للمساحة", "Egyptian General Authority of Survey"},
    {u"جامعة العلوم الإسلامية بكراتشي (شافعي)", "University of Islamic Sciences, Karachi (Shafi'i)"},
    {u"جامعة العلوم الإسلامية بكراتشي (حنفي)", "University of Islamic Sciences, Karachi (Hanafi)"},
    {u"الجمعية الإسلامية لأمريكا الشمالية", "Islamic Society of North America"},
    {u"رابطة العالم الإسلامي", "Muslim World League (MWL)"},
    {u"أم القرى، السعودية", "Umm Al-Qurra, Saudi Arabia"},
    {u"العشاء بعد المغرب بتسعين دقيقة", "Fixed Ishaa Interval (always 90)"},
    {u"الهيئة المصرية العامة للمساحة (مصر)", "Egyptian General Authority of Survey (Egypt)"},
    {u"أم القرى في رمضان، السعودية", "Umm Al-Qurra Ramadan, Saudi Arabia"},
    {u"لجنة رؤية الهلال العالمية", "Moonsighting Committee Worldwide"},
    {u"وزارة الأوقاف المغربية", "Morocco Awqaf, Morocco"},
};
static_assert(std::size(Method_Names) == Last_Method - First_Method + 1);

QString Degrees(double value)
{
    return QString::number(value, 'f', 4);
}
}  // namespace

QString Method_Name(int method, bool arabic)
{
    if (method < First_Method || method > Last_Method)
        return {};
    const TMethod_Name& name = Method_Names[method - First_Method];
    return Lang_Text(arabic, QStringView(name.Arabic), QLatin1String(name.English));
}

QString Place_Text(const TPlace& place, bool arabic)
{
    const double offset = place.Utc_Offset;
    const QString utc = QStringLiteral("UTC%1%2").arg(offset < 0 ? QLatin1String("-") : QLatin1String("+"),
                                                      QString::number(std::abs(offset)));
    return Lang_Text(arabic, u"خط العرض %1، خط الطول %2، %3، التوقيت الصيفي %4، الطريقة %5 (%6)، العصر %7",
                     u"latitude %1, longitude %2, %3, daylight saving %4, method %5 (%6), Asr %7")
        .arg(Degrees(place.Latitude), Degrees(place.Longitude), utc,
             place.Daylight_Saving ? Lang_Text(arabic, u"مفعّل", u"on") : Lang_Text(arabic, u"غير مفعّل", u"off"),
             QString::number(place.Method), Method_Name(place.Method, arabic),
             place.Asr_School == TAsr_School::Hanafi ? Lang_Text(arabic, u"حنفي", u"Hanafi")
                                                      : Lang_Text(arabic, u"شافعي", u"Shafi'i"));
}

std::optional<double> Utc_Offset_Hours_On(const TPlace& place, QDate date)
{
    if (place.Time_Zone.isEmpty())
        return place.Utc_Offset + (place.Daylight_Saving ? 1 : 0);
    const QTimeZone zone(place.Time_Zone.toUtf8());
    if (!zone.isValid() || !date.isValid())
        return std::nullopt;
    return zone.offsetFromUtc(QDateTime(date, QTime(12, 0), zone)) / 3600.0;
}
