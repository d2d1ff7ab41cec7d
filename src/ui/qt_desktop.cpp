#include "qt_desktop.h"

#include "core/prompts.h"
#include "core/texts.h"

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

bool TQt_Desktop::Copy_Tree(const QString& source, const QString& destination_parent)
{
    const QDir source_dir(source);
    const QString target = QDir(destination_parent).filePath(QFileInfo(source).fileName());
    if (!QDir().mkpath(target))
        return false;

    bool all_copied = true;
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(target).filePath(source_dir.relativeFilePath(from));
        if (it.fileInfo().isDir()) {
            all_copied &= QDir().mkpath(to);
            continue;
        }
        if (QFileInfo::exists(to)) {
            const QString question
                = Lang_Text(QStringLiteral(u"الملف \"%1\" موجود مسبقاً.\rهل تريد استبداله؟"),
                            QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it?"))
                      .arg(QDir::toNativeSeparators(to));
            if (!Prompts.Ask_Yes_No(question))
                continue;
            // A copied read-only file would otherwise refuse to be replaced.
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
            if (!QFile::remove(to)) {
                all_copied = false;
                continue;
            }
        }
        all_copied &= QFile::copy(from, to);
    }
    return all_copied;
}
