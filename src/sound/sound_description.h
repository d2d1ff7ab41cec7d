#pragma once
// The display name proposed for a chosen sound file.

#include <QFileInfo>
#include <QString>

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
