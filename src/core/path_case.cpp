#include "core/path_case.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace {

// The entry of `folder` whose name equals `name` without regard to case; `name` itself
// when the exact spelling exists or nothing matches.
QString Existing_Spelling(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    // A Songs folder holds thousands of files and a new alarm's file is not there yet:
    // the folder is read once as it lies, unsorted and without a look at each file. Of
    // several spellings the one first in name order is taken, as a sorted listing gives it.
    QString found;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr)
        return name;
    while (const dirent* entry = ::readdir(directory)) {
        const QString entry_name = QFile::decodeName(entry->d_name);
        if (entry_name == QLatin1String(".") || entry_name == QLatin1String(".."))
            continue;
        if (entry_name.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry_name < found))
            found = entry_name;
    }
    ::closedir(directory);
    return found.isEmpty() ? name : found;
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
