#pragma once
// Every operator-facing text exists as an Arabic/English pair; the language flag
// picks one at the moment the text is shown.

#include "program_values.h"

#include <QString>

inline QString Lang_Text(const QString& arabic, const QString& english)
{
    return Is_Arabic ? arabic : english;
}

// Product name, used for window captions and the application title.
inline QString Application_Title()
{
    return Lang_Text(QStringLiteral(u"جرس — برمجة ساعة التنبيه"),
                     QStringLiteral(u"Jaras — Bell Clock Programmer"));
}
