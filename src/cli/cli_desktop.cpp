#include "cli/cli_desktop.h"

#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

bool TCli_Desktop::Open_Path(const QString& path)
{
    // Where the window would show a folder (one the operator must clean by hand, say),
    // the operator still has to find it.
    Prompts.Show_Message(TMessage_Kind::Information,
                         Lang_Text(QStringLiteral(u"افتح: %1"), QStringLiteral("Open: %1")).arg(QDir::toNativeSeparators(path)));
    return true;
}

bool TCli_Desktop::Start_Program(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool TCli_Desktop::Move_To_Trash(const QString&)
{
    // Scripts and machines without a desktop have no trash that anyone empties, and what
    // the commands remove (the prepared sound folder) is rebuilt from the data folder.
    return false;
}

bool TCli_Desktop::Delete_Tree(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link is removed itself; following it would empty the folder it points to.
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

TCopy_Outcome TCli_Desktop::Copy_Tree(const QString& source, const QString& destination_parent,
                                      TProgress_Indicator* progress)
{
    return Copy_Folder_Tree(source, destination_parent, Prompts, progress);
}
