#pragma once
// Every operator-facing text exists as an Arabic/English pair, and this is the one place
// that picks between them. Code on the window thread picks by the language flag at the
// moment the text is shown; a clock job picks by the language taken when it started,
// since the operator may switch while it runs.

#include "core/program_values.h"

#include <QAnyStringView>
#include <QString>

inline QString Lang_Text(bool arabic, QAnyStringView arabic_text, QAnyStringView english_text)
{
    return (arabic ? arabic_text : english_text).toString();
}

inline QString Lang_Text(QAnyStringView arabic_text, QAnyStringView english_text)
{
    return Lang_Text(Is_Arabic, arabic_text, english_text);
}

// Product name, used for window captions and the application title.
inline QString Application_Title()
{
    return Lang_Text(u"جرس — برمجة ساعة التنبيه", u"Jaras — Bell Clock Programmer");
}
