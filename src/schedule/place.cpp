#include "place.h"

#include "core/texts.h"

#include <cmath>

namespace {
struct TMethod_Name
{
    const char16_t* Arabic;
    const char* English;
};

// In the library's numbering (1 .. 11).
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

std::optional<QString> Place_Refusal(const TPlace& place, bool arabic)
{
    // NaN fails every comparison, so each test is written as "inside the range".
    if (!(place.Latitude >= -90 && place.Latitude <= 90))
        return Lang_Text(arabic, u"خط العرض يجب أن يكون بين -90 و 90 درجة، لم يُحفظ شيء",
                         u"The latitude must lie between -90 and 90 degrees; nothing was stored");
    if (!(place.Longitude >= -180 && place.Longitude <= 180))
        return Lang_Text(arabic, u"خط الطول يجب أن يكون بين -180 و 180 درجة، لم يُحفظ شيء",
                         u"The longitude must lie between -180 and 180 degrees; nothing was stored");
    if (!(place.Utc_Offset >= -12 && place.Utc_Offset <= 14))
        return Lang_Text(arabic, u"فرق التوقيت عن UTC يجب أن يكون بين -12 و 14 ساعة، لم يُحفظ شيء",
                         u"The UTC offset must lie between -12 and 14 hours; nothing was stored");
    if (place.Method < First_Method || place.Method > Last_Method)
        return Lang_Text(arabic, u"طريقة الحساب %1 غير معروفة: الطرق المتاحة من 1 إلى 11، لم يُحفظ شيء",
                         u"Calculation method %1 is unknown: the methods are 1 to 11; nothing was stored")
            .arg(place.Method);
    if (place.Asr_School != TAsr_School::Shafii && place.Asr_School != TAsr_School::Hanafi)
        return Lang_Text(arabic, u"مذهب العصر شافعي أو حنفي، لم يُحفظ شيء",
                         u"The Asr school is Shafi'i or Hanafi; nothing was stored");
    return std::nullopt;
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
