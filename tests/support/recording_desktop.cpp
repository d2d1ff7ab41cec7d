#include "recording_desktop.h"

#include "core/progress_indicator.h"
#include "store/data_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool TRecording_Desktop::Open_Path(const QString& path)
{
    Opened << path;
    // No program for the file: the path was still asked to open.
    return !Fail_Open;
}

bool TRecording_Desktop::Start_Program(const QString& program, const QStringList& arguments)
{
    Started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    return true;
}

bool TRecording_Desktop::Move_To_Trash(const QString& path)
{
    if (Fail_Trash)
        return false;
    return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool TRecording_Desktop::Delete_Tree(const QString& path)
{
    if (Fail_Delete)
        return false;
    if (Keep_Deleted)
        return true;
    return QDir(path).removeRecursively();
}

bool TRecording_Desktop::Copy_Tree(const QString& source, const QString& destination_parent,
                                   TProgress_Indicator* progress)
{
    Copied << source;
    Copy_Progress << (progress != nullptr);
    if (Prompts)
        return Copy_Folder_Tree(source, destination_parent, *Prompts, progress);
    const QString target = destination_parent + QLatin1Char('/') + QFileInfo(source).fileName();
    if (!QDir().mkpath(target))
        return false;
    bool all_copied = true;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = target + QLatin1Char('/') + QDir(source).relativeFilePath(from);
        if (it.fileInfo().isDir()) {
            all_copied &= QDir().mkpath(to);
        } else {
            QFile::remove(to);
            all_copied &= QFile::copy(from, to);
        }
    }
    if (progress)
        progress->Set_Position(100);
    return all_copied;
}
