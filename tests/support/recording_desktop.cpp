/*
 * Stands in for the desktop during tests: requests to open, start and copy are logged in public
 * lists, while removal and copying change the real disk. The Fail_ flags and Keep_Deleted decide
 * the result before the disk is touched. Copy_Tree hands over to Copy_Folder_Tree when Prompts is
 * set, and otherwise walks the source itself and stops at the first step that fails.
 */
#include "recording_desktop.h"

#include "core/progress_indicator.h"
#include "store/data_folders.h"
#include "store/stored_files.h"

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
    // The item is removed for good, so a test cannot look for it in a trash folder afterwards.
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

TCopy_Outcome TRecording_Desktop::Copy_Tree(const QString& source, const QString& destination_parent,
                                            TProgress_Indicator* progress)
{
    // Both lists grow together before any work, so their entries pair up by index and a failed
    // copy is recorded too.
    Copied << source;
    Copy_Progress << (progress != nullptr);
    if (Prompts)
        return Copy_Folder_Tree(source, destination_parent, *Prompts, progress);
    // Without prompts every file is replaced; each step is checked as the real copy checks it.
    const QString target = destination_parent + QLatin1Char('/') + QFileInfo(source).fileName();
    if (const TFile_Outcome made = Make_Folder(target); !made.Ok())
        return {TCopy_Outcome::TStep::Make_Folder, target, destination_parent, made.Error};
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // With source "/a/src" and parent "/b", the file "/a/src/x/f" goes to "/b/src/x/f".
        const QString to = target + QLatin1Char('/') + QDir(source).relativeFilePath(from);
        TFile_Outcome done;
        if (it.fileInfo().isDir()) {
            if ((done = Make_Folder(to)).Ok())
                continue;
            return {TCopy_Outcome::TStep::Make_Folder, to, QFileInfo(to).path(), done.Error};
        }
        if (progress)
            progress->Set_Caption(QDir(source).relativeFilePath(from));
        // The old file goes first, and the short circuit leaves in done the error of whichever
        // step failed.
        if (!(done = Remove_File(to)).Ok() || !(done = Copy_Unsynced(from, to)).Ok())
            return {TCopy_Outcome::TStep::Copy_File, from, QFileInfo(to).path(), done.Error};
    }
    if (progress)
        progress->Set_Position(100);
    return {};
}
