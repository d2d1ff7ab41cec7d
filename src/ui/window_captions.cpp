/*
 * Gives shared captions in Arabic or English by the caller's flag; nothing is kept between calls,
 * so a language switch needs a new call.
 */
#include "ui/window_captions.h"

#include "core/texts.h"

QStringList Week_Day_Names(bool arabic)
{
    // Both lists keep one order, so index 2 is Monday in either.
    if (arabic)
        return {QStringLiteral(u"السبت"),    QStringLiteral(u"الأحد"),    QStringLiteral(u"الاثنين"),
                QStringLiteral(u"الثلاثاء"), QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس"),
                QStringLiteral(u"الجمعة")};
    return {QStringLiteral("Saturday"),  QStringLiteral("Sunday"), QStringLiteral("Monday"),
            QStringLiteral("Tuesday"),   QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
            QStringLiteral("Friday")};
}

QString Display_Off_Caption(bool arabic)
{
    return Lang_Text(arabic, u"إطفاء الشاشة", "Display Off");
}
