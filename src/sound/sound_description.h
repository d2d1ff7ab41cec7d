#pragma once
// What makes a file a sound the clock can take, and the display name proposed for it.

#include "core/texts.h"

#include <QFileInfo>
#include <QString>

// The clock plays MP3 and WMA files, named so on its flash memory: a sound is chosen by
// its extension, in any letter case, as the editor's file dialog offers them.
inline bool Is_Sound_File_Name(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    return extension.compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String("wma"), Qt::CaseInsensitive) == 0;
}

// The refusal of a file that is not named as an MP3 or WMA sound.
inline QString Not_A_Sound_File_Text(const QString& path)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" ليس ملفاً صوتياً من نوع MP3 أو WMA."),
                     QStringLiteral("The file \"%1\" is not an MP3 or WMA sound file."))
        .arg(QFileInfo(path).fileName());
}

// The file's name without folder, with every occurrence of its extension (the text from
// the last point on) removed, letters compared without regard to case: Bell.MP3 gives
// Bell, a.mp3.b.mp3 gives a.b. A name without a point is given whole.
inline QString Sound_Description(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return name;
    const QString extension = name.mid(point);
    return name.remove(extension, Qt::CaseInsensitive);
}
