#include "store/place_value.h"

#include "core/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace {
TNotice Refused(const QString& text)
{
    return {TMessage_Kind::Warning, text};
}
}  // namespace

namespace {
// A name of the system's zone database that its listing leaves out: the older names it
// keeps for compatibility ("CET", which the city list gives Kosovo, "Asia/Calcutta").
// Known only as a plain file name under the database's folder that holds a compiled
// zone (it starts with "TZif"), so that no rule of the library's own and no path out of
// that folder ("../", an absolute path) passes as a zone.
bool Is_System_Zone_File(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    if (name.size() > 64 || !plain.match(name).hasMatch())
        return false;
    const QByteArray folder = qEnvironmentVariableIsEmpty("TZDIR") ? QByteArrayLiteral("/usr/share/zoneinfo")
                                                                   : qgetenv("TZDIR");
    QFile zone(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
    return QFileInfo(zone.fileName()).isFile() && zone.open(QIODevice::ReadOnly) && zone.read(4) == "TZif";
}
}  // namespace

bool Is_Known_Time_Zone(const QString& name)
{
    // Only the zones the Location dialog lists, or a zone file of the system's database:
    // the time-zone library also takes any word as a rule of its own ("Mars" or
    // "<+99>-99" read as UTC+0 or worse), which would move every prayer time without a
    // word. Read once: the list does not change while the program runs, and a year of
    // prayer times checks the place every day.
    static const QList<QByteArray> zones = [] {
        QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }();
    if (name.isEmpty())
        return false;
    return std::binary_search(zones.cbegin(), zones.cend(), name.toUtf8()) || Is_System_Zone_File(name);
}

TNotice Place_Refusal(const TPlace& place, bool arabic)
{
    // NaN fails every comparison, so each test is written as "inside the range".
    if (!(place.Latitude >= -90 && place.Latitude <= 90))
        return Refused(Lang_Text(arabic, u"خط العرض يجب أن يكون بين -90 و 90 درجة، لم يُحفظ شيء",
                                 u"The latitude must lie between -90 and 90 degrees; nothing was stored"));
    if (!(place.Longitude >= -180 && place.Longitude <= 180))
        return Refused(Lang_Text(arabic, u"خط الطول يجب أن يكون بين -180 و 180 درجة، لم يُحفظ شيء",
                                 u"The longitude must lie between -180 and 180 degrees; nothing was stored"));
    if (!(place.Utc_Offset >= -12 && place.Utc_Offset <= 14))
        return Refused(Lang_Text(arabic, u"فرق التوقيت عن UTC يجب أن يكون بين -12 و 14 ساعة، لم يُحفظ شيء",
                                 u"The UTC offset must lie between -12 and 14 hours; nothing was stored"));
    if (place.Method < First_Method || place.Method > Last_Method)
        return Refused(Lang_Text(arabic, u"طريقة الحساب %1 غير معروفة: الطرق المتاحة من 1 إلى 11، لم يُحفظ شيء",
                                 u"Calculation method %1 is unknown: the methods are 1 to 11; nothing was stored")
                           .arg(place.Method));
    if (place.Asr_School != TAsr_School::Shafii && place.Asr_School != TAsr_School::Hanafi)
        return Refused(Lang_Text(arabic, u"مذهب العصر شافعي أو حنفي، لم يُحفظ شيء",
                                 u"The Asr school is Shafi'i or Hanafi; nothing was stored"));
    // The zone's rules come from this computer's time-zone data: a name it does not
    // know would give no offset, or a made-up one. A very long name is cut in the text.
    if (!place.Time_Zone.isEmpty() && !Is_Known_Time_Zone(place.Time_Zone))
        return Refused(Lang_Text(arabic, u"المنطقة الزمنية \"%1\" غير معروفة في هذا الحاسوب، لم يُحفظ شيء",
                                 u"The time zone \"%1\" is not known to this computer; nothing was stored")
                           .arg(place.Time_Zone.size() > 64 ? place.Time_Zone.left(60) + QStringLiteral("…")
                                                            : place.Time_Zone));
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        if (place.Adjust_Minutes[anchor] < -Adjust_Limit || place.Adjust_Minutes[anchor] > Adjust_Limit)
            return Refused(Lang_Text(arabic, u"تعديل وقت الصلاة يجب أن يكون بين -59 و 59 دقيقة، وليس %1، لم يُحفظ شيء",
                                     u"A prayer time's adjustment must lie between -59 and 59 minutes, not %1; "
                                     u"nothing was stored")
                               .arg(place.Adjust_Minutes[anchor]));
    if (place.High_Latitude != THigh_Latitude_Rule::Angle_Based && place.High_Latitude != THigh_Latitude_Rule::One_Seventh
        && place.High_Latitude != THigh_Latitude_Rule::Middle_Of_Night)
        return Refused(Lang_Text(arabic, u"قاعدة خطوط العرض العالية غير معروفة، لم يُحفظ شيء",
                                 u"The high-latitude rule is unknown; nothing was stored"));
    return {};
}

