/*
 * Takes the zone letter t out of the system's long time format and shows times with the rest.
 */
#include "core/time_text.h"

#include <QLocale>

QString Long_Time_Format()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // Quoted letters are literal: 'at' HH:mm t becomes 'at' HH:mm.
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
    return result.trimmed();
}

QString Long_Time_Text(const QTime& time)
{
    return QLocale::system().toString(time, Long_Time_Format());
}
