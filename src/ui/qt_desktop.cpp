#include "ui/qt_desktop.h"

#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_folders.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool TQt_Desktop::Open_Path(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TQt_Desktop::Start_Program(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool TQt_Desktop::Move_To_Trash(const QString& path)
{
    // Without the user's data folder, Qt writes the trash's files/ and info/ into the
    // working folder instead of failing; make sure the real trash can be found.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QFile::moveToTrash(path);
}

bool TQt_Desktop::Delete_Tree(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

TCopy_Outcome TQt_Desktop::Copy_Tree(const QString& source, const QString& destination_parent,
                                     TProgress_Indicator* progress)
{
    return Copy_Folder_Tree(source, destination_parent, Prompts, progress);
}
