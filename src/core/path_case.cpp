#include "core/path_case.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry of `folder` whose name equals `name` without regard to case; `name` itself
// when the exact spelling exists or nothing matches.
QString Existing_Spelling(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

}  // namespace

QString Find_Path_Ignoring_Case(const QString& base, const QString& relative)
{
    QString path = base;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const QStringList parts = QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        path += QLatin1Char('/') + Existing_Spelling(path, part);
    return path;
}
