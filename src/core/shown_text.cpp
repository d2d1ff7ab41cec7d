/*
 * Makes text fit for one printed line or for several, both through Escaped(), which looks for the
 * first character that may need changing and rebuilds the text only from there on.
 */
#include "core/shown_text.h"

namespace {

// The second range starts at DEL (0x7F) and runs on through the C1 controls.
bool Is_Control(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

QString Escaped(const QString& text, bool one_line)
{
    // Most texts hold no control at all: returned as they are, without a copy.
    qsizetype first = 0;
    const qsizetype size = text.size();
    while (first < size) {
        const char16_t unit = text.at(first).unicode();
        if (Is_Control(unit) || unit == 0x2028 || unit == 0x2029)
            break;
        ++first;
    }
    if (first == size)
        return text;
    QString shown = text.left(first);
    shown.reserve(size + 8);
    for (qsizetype i = first; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        const bool line_break = unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029;
        if (one_line && (unit == u'\t' || line_break)) {
            shown += QLatin1Char(' ');
        } else if (!one_line && (unit == u'\t' || unit == u'\n')) {
            shown += QChar(unit);
        } else if (Is_Control(unit)) {
            // Two hex digits, zero-padded: ESC gives \x1b, and a carriage return in a text of
            // several lines gives \x0d.
            shown += QStringLiteral("\\x%1").arg(uint(unit), 2, 16, QLatin1Char('0'));
        } else {
            shown += QChar(unit);
        }
    }
    return shown;
}

}  // namespace

QString Field_Text(const QString& value)
{
    return Escaped(value, true);
}

QString Shown_Text(const QString& text)
{
    return Escaped(text, false);
}
