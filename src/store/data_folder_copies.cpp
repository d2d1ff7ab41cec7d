// Whole-folder copies of data folders: the tree copy behind the desktop's copy, the
// export, and the operator's sentences for a copy that failed. A copy is built under a
// hidden work name and moved into place only when whole, so a full disk, a folder the
// program may not write in or a killed program never leaves half a data folder that
// looks like a whole one.

#include "store/data_folders.h"
#include "store/folder_work_copy.h"
#include "store/stored_files.h"

#include "core/desktop.h"
#include "core/progress_indicator.h"
#include "core/prompts.h"
#include "core/texts.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Hidden and System bring in dot files and links whose target is gone, which a plain listing
// passes over. NoDotAndDotDot keeps the folder itself and its parent out of the walk.
constexpr QDir::Filters Tree_Entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link, so a link whose target is gone counts as not there. The second test
    // finds it, since it still takes up the name.
    return info.exists() || info.isSymLink();
}

// Asked by both Move_Into and Copy_Folder_Tree, so a file in the way gets the same question in
// either.
QString Replace_File_Question(const QString& path)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" موجود مسبقاً.\rهل تريد استبداله؟"),
                     QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it?"))
        .arg(QDir::toNativeSeparators(path));
}

// The disk that holds `path` (or its nearest existing parent), as the operator knows it.
QString Disk_Of(const QString& path)
{
    QString existing = QFileInfo(path).absoluteFilePath();
    // Climbs until something exists: for /mnt/usb/a/b with just /mnt/usb there, it stops at
    // /mnt/usb. The root is its own parent, and the second test ends the loop there.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QStorageInfo disk(existing);
    return QDir::toNativeSeparators(disk.isValid() ? disk.rootPath() : existing);
}

// Why a step failed, in plain words of the current language.
QString Reason(const TCopy_Outcome& outcome)
{
    // Worked out ahead of the switch because several of the cases name the disk. It is the disk
    // written to, also when the step that failed was reading a file.
    const QString disk = Disk_Of(outcome.Target_Folder);
    switch (outcome.Error) {
    case ENOSPC:
    // A used-up quota is told as a full disk: for the operator the remedy is the same, to make
    // room.
    case EDQUOT:
        return Lang_Text(QStringLiteral(u"القرص \"%1\" ممتلئ"), QStringLiteral("the disk \"%1\" is full")).arg(disk);
    case EACCES:
    case EPERM:
        // The same error comes from a source that may not be read and from a target that may not
        // be written. In a Copy_File step Path is the source, so its readability tells the two
        // apart; in the other steps Path is on the writing side.
        if (outcome.Step == TCopy_Outcome::TStep::Copy_File && !QFileInfo(outcome.Path).isReadable())
            return Lang_Text(QStringLiteral(u"لا يُسمح للبرنامج بقراءته (لا توجد صلاحية)"),
                             QStringLiteral("the program may not read it (no permission)"));
        return Lang_Text(QStringLiteral(u"لا يُسمح للبرنامج بالكتابة هناك (لا توجد صلاحية)"),
                         QStringLiteral("the program may not write there (no permission)"));
    case EROFS:
        return Lang_Text(QStringLiteral(u"القرص \"%1\" للقراءة فقط"), QStringLiteral("the disk \"%1\" can only be read"))
            .arg(disk);
    case EFBIG:
        return Lang_Text(QStringLiteral(u"الملف أكبر مما يقبله القرص \"%1\""),
                         QStringLiteral("the file is larger than the disk \"%1\" takes"))
            .arg(disk);
    case ENOENT:
        return Lang_Text(QStringLiteral(u"لم يعد موجوداً"), QStringLiteral("it is no longer there"));
    // These four all mean that the name is taken, by a thing of the same or of the other kind.
    // Move_Into returns ENOTDIR and EISDIR itself to arrive at this sentence.
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case ENOTDIR:
        return Lang_Text(QStringLiteral(u"يوجد هناك مجلد أو ملف بهذا الاسم"),
                         QStringLiteral("a folder or file of that name is already there"));
    case EIO:
        return Lang_Text(QStringLiteral(u"تعذرت القراءة من القرص أو الكتابة عليه"),
                         QStringLiteral("the disk could not be read or written"));
    default:
        // strerror gives its text in the encoding of the system's locale, hence fromLocal8Bit. The
        // number is kept out of the sentence.
        return Lang_Text(QStringLiteral(u"خطأ من النظام: %1"), QStringLiteral("system error: %1"))
            .arg(QString::fromLocal8Bit(std::strerror(outcome.Error)));
    }
}

// Moves every entry of the finished copy `copy` into the existing folder `target`, asking
// before it replaces a file there; a No keeps that file. Renames only, so nothing can run
// short of space half-way through a file.
TCopy_Outcome Move_Into(const QString& copy, const QString& target, TPrompts& prompts)
{
    // Listed first: the entries leave the folder being listed.
    QStringList entries;
    // The walk gives a folder before what lies in it, and the loop below needs that order to make
    // a folder before files are moved there. Links to folders are listed but not entered.
    QDirIterator it(copy, Tree_Entries, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(copy).relativeFilePath(it.next());
    for (const QString& entry : entries) {
        const QString from = QDir(copy).filePath(entry);
        const QString to = QDir(target).filePath(entry);
        const QFileInfo info(from);
        const QFileInfo there(to);
        // Folders are made anew in the target and not renamed, because a rename could not merge
        // one with a folder already there. A link to a folder is moved like a file.
        if (info.isDir() && !info.isSymLink()) {
            if (there.isDir())
                continue;
            // Whatever holds the name at this point is no folder, so nothing can be put below it.
            // Nobody is asked about replacing it; the move stops with ENOTDIR.
            const int error = Exists(to) ? ENOTDIR : Make_Folder(to).Error;
            if (error != 0)
                return {TCopy_Outcome::TStep::Make_Folder, to, QFileInfo(to).path(), error};
            continue;
        }
        if (Exists(to)) {
            // A real folder in the place of a file is refused, since a Yes would otherwise cost
            // all that it holds. A link to a folder can be replaced after the question, as it is a
            // single entry.
            if (there.isDir() && !there.isSymLink())
                return {TCopy_Outcome::TStep::Rename, to, QFileInfo(to).path(), EISDIR};
            // After a No the new file stays behind in the work copy, and the move goes on with the
            // next entry.
            if (!prompts.Ask_Yes_No(Replace_File_Question(to)))
                continue;
        }
        if (const TFile_Outcome moved = Rename_Replacing(from, to); !moved.Ok())
            return {TCopy_Outcome::TStep::Rename, to, QFileInfo(to).path(), moved.Error};
    }
    return {};
}

}  // namespace

int Count_Tree_Files(const QString& folder)
{
    int count = 0;
    // Folders are not counted but are still entered. Hidden and System are set as in Tree_Entries,
    // so that the total agrees with the entries Copy_Folder_Tree counts as done. A folder that
    // does not exist gives 0.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Copies source as a folder of the same name below destination_parent, in one walk that makes
// folders as it meets them. The first failure ends the walk and leaves what was copied so far;
// clearing that away is up to the caller. Export_Data_Folder therefore has its copy made inside a
// work folder.
TCopy_Outcome Copy_Folder_Tree(const QString& source, const QString& destination_parent, TPrompts& prompts,
                               TProgress_Indicator* progress)
{
    using TStep = TCopy_Outcome::TStep;
    const QDir source_dir(source);
    // cleanPath drops a trailing slash. Without it, "/data/Main/" would have an empty file name,
    // and the files would land directly in destination_parent.
    const QString target = QDir(destination_parent).filePath(QFileInfo(QDir::cleanPath(source)).fileName());
    if (const TFile_Outcome made = Make_Folder(target); !made.Ok())
        return {TStep::Make_Folder, target, destination_parent, made.Error};

    // The count costs a second walk through the tree, so it is made just for a caller that shows
    // progress.
    const int total = progress ? Count_Tree_Files(source) : 0;
    int done = 0;
    QDirIterator it(source, Tree_Entries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The path below source is kept: for source /data/Main, the entry
        // /data/Main/Profiles/a.mp3 goes to Profiles/a.mp3 below target.
        const QString to = QDir(target).filePath(source_dir.relativeFilePath(from));
        if (it.fileInfo().isDir()) {
            // A link to a folder is not followed: it may lead back into the tree.
            if (it.fileInfo().isSymLink())
                continue;
            if (const TFile_Outcome made = Make_Folder(to); !made.Ok())
                return {TStep::Make_Folder, to, QFileInfo(to).path(), made.Error};
            continue;
        }
        if (progress) {
            progress->Set_Caption(QDir::toNativeSeparators(source_dir.relativeFilePath(from)));
            // Shows the files finished before this one: with 3 of 8 done, 300 / 8 gives 37. The
            // total is tested because files may turn up after a count of 0, and dividing by it
            // would crash.
            progress->Set_Position(total > 0 ? done * 100 / total : 0);
        }
        // Raised before the question below, so a file the operator keeps still moves the bar on.
        ++done;
        // The old file is removed first and not written over. A link whose target is gone is found
        // here as well.
        if (Exists(to)) {
            if (!prompts.Ask_Yes_No(Replace_File_Question(to)))
                continue;
            // Remove_File clears a read-only flag that a copied file may carry.
            if (const TFile_Outcome removed = Remove_File(to); !removed.Ok())
                return {TStep::Copy_File, from, QFileInfo(to).path(), removed.Error};
        }
        // Files are not flushed one by one, which would be slow for many small ones. A caller that
        // needs the copy on the disk flushes it afterwards, as Export_Data_Folder does with
        // Sync_File_System.
        if (const TFile_Outcome copied = Copy_Unsynced(from, to); !copied.Ok())
            return {TStep::Copy_File, from, QFileInfo(to).path(), copied.Error};
    }
    // The loop sets the position before a file is copied, so it ends short of full: at 87 for 8
    // files.
    if (progress)
        progress->Set_Position(100);
    // An outcome without a step or an error stands for success; callers test it as a condition.
    return {};
}

// Step picks the sentence and says what Path means: the source file for Copy_File, the place being
// written for the other steps. Reason supplies the clause after the colon.
QString Describe_Copy_Failure(const TCopy_Outcome& outcome)
{
    const QString path = QDir::toNativeSeparators(outcome.Path);
    const QString reason = Reason(outcome);
    switch (outcome.Step) {
    case TCopy_Outcome::TStep::Copy_File:
        return Lang_Text(QStringLiteral(u"تعذر نسخ الملف \"%1\" إلى \"%2\": %3."),
                         QStringLiteral("The file \"%1\" could not be copied to \"%2\": %3."))
            .arg(path, QDir::toNativeSeparators(outcome.Target_Folder), reason);
    case TCopy_Outcome::TStep::Make_Folder:
        return Lang_Text(QStringLiteral(u"تعذر إنشاء المجلد \"%1\": %2."),
                         QStringLiteral("The folder \"%1\" could not be created: %2."))
            .arg(path, reason);
    // For a copy that was complete but could not be flushed to the disk.
    case TCopy_Outcome::TStep::Write_Out:
        return Lang_Text(QStringLiteral(u"تعذرت كتابة النسخة \"%1\" على القرص: %2."),
                         QStringLiteral("The copy \"%1\" could not be written to the disk: %2."))
            .arg(path, reason);
    case TCopy_Outcome::TStep::Rename:
        return Lang_Text(QStringLiteral(u"تعذر وضع النسخة المكتملة في مكانها \"%1\": %2."),
                         QStringLiteral("The finished copy could not be put in its place \"%1\": %2."))
            .arg(path, reason);
    }
    return {};
}

QString Import_Failed_Message(const QString& name, const TCopy_Outcome& outcome)
{
    // The failure's description is joined on after the name was filled in, so a percent sign in
    // one of its paths cannot be taken for a place.
    return Lang_Text(QStringLiteral(u"تعذر استيراد مجلد البيانات \"%1\"، ولم يُضف شيء."),
                     QStringLiteral("The data folder \"%1\" could not be imported; nothing was added."))
               .arg(name)
        + QLatin1Char('\n') + Describe_Copy_Failure(outcome);
}

QString Export_Failed_Message(const QString& folder_path, const QString& destination, const TCopy_Outcome& outcome)
{
    // The folder appears by its last name and the destination by its full path, which together say
    // where the copy was to be.
    return Lang_Text(QStringLiteral(u"تعذر تصدير مجلد البيانات \"%1\" إلى \"%2\"، وحُذفت النسخة غير المكتملة."),
                     QStringLiteral("The data folder \"%1\" could not be exported to \"%2\"; the unfinished copy was "
                                    "removed."))
               .arg(QFileInfo(QDir::cleanPath(folder_path)).fileName(), QDir::toNativeSeparators(destination))
        + QLatin1Char('\n') + Describe_Copy_Failure(outcome);
}

namespace {

// A path made comparable: absolute, clean, links resolved as far as it exists (a folder
// not made yet is compared where its nearest existing parent really lies).
QString Comparable_Path(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // canonicalFilePath is empty for a path that does not exist, so the missing parts are taken
    // off the end and kept in rest. For /mnt/link/new/Main, where /mnt/link leads to /disk, rest
    // becomes "/new/Main" and the result is /disk/new/Main.
    while (QFileInfo(existing).canonicalFilePath().isEmpty() && QFileInfo(existing).path() != existing) {
        rest = QLatin1Char('/') + QFileInfo(existing).fileName() + rest;
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // If even the topmost part cannot be resolved, the path is used as it was written. cleanPath
    // also takes out the double slash that appears when the existing part is the root.
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

bool Is_Same_Or_Inside(const QString& path, const QString& folder)
{
    const QString inner = Comparable_Path(path);
    const QString outer = Comparable_Path(folder);
    // The slash keeps neighbours apart: /data/Main2 starts with /data/Main but does not lie in it.
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

}  // namespace

QString Export_Inside_Source_Message(const QString& folder_path)
{
    return Lang_Text(QStringLiteral(u"لا يمكن تصدير مجلد البيانات \"%1\" إلى داخله. اختر مجلداً آخر."),
                     QStringLiteral("The data folder \"%1\" cannot be exported into itself. Choose another folder."))
        .arg(QDir::toNativeSeparators(folder_path));
}

// Makes the same test as Export_Data_Folder without starting anything, so a caller can turn the
// destination down early. The two must stay alike.
bool Export_Goes_Inside_Source(const QString& folder_path, const QString& destination)
{
    const QString target = QDir(destination).filePath(QFileInfo(QDir::cleanPath(folder_path)).fileName());
    // Both paths are needed. Exporting /data/Main to /data passes the first test, since /data is
    // not inside the folder, but the target is then /data/Main itself.
    return Is_Same_Or_Inside(destination, folder_path) || Is_Same_Or_Inside(target, folder_path);
}

// Builds the copy in a hidden work folder within destination, flushes it to the disk and then
// moves it to its final name, in that order, so that name is not used for a half-written copy. The
// work folder lies in destination so that the last step can be a rename. failure may be null and
// is filled just when the result is Failed.
TFolder_Result Export_Data_Folder(const QString& folder_path, const QString& destination, TPrompts& prompts,
                                  TDesktop& desktop, TProgress_Indicator* progress, TCopy_Outcome* failure)
{
    using TStep = TCopy_Outcome::TStep;
    const QString name = QFileInfo(QDir::cleanPath(folder_path)).fileName();
    const QString target = QDir(destination).filePath(name);
    // A copy into itself would never end; one onto itself would replace each file by itself.
    if (Is_Same_Or_Inside(destination, folder_path) || Is_Same_Or_Inside(target, folder_path))
        return TFolder_Result::Inside_Source;
    // Decides between merging and a plain rename, and is not worked out again later: the
    // operator's consent below holds for a folder that was there at this moment.
    const bool into_existing = Exists(target);
    if (into_existing) {
        const QString question
            = Lang_Text(QStringLiteral(u"يوجد في \"%1\" مجلد باسم \"%2\".\rسيتم نسخ مجلد البيانات إليه واستبدال ما "
                                       u"يشترك فيه من ملفات بعد سؤالك عن كل ملف.\rهل تريد المتابعة؟"),
                        QStringLiteral("\"%1\" already holds a folder named \"%2\".\rThe data folder will be copied "
                                       "into it, asking before each file it replaces.\rDo you want to continue?"))
                  .arg(QDir::toNativeSeparators(destination), name);
        // The No button is the default, so a hasty key press does not start a merge.
        if (!prompts.Ask_Yes_No(question, TMessage_Kind::Warning, TDefault_Button::Negative))
            return TFolder_Result::Declined;
    }
    const auto fail = [&](const TCopy_Outcome& outcome) {
        if (failure)
            *failure = outcome;
        return TFolder_Result::Failed;
    };

    // What an export killed half-way left here an hour or more ago goes first.
    Remove_Abandoned_Work_Folders(destination, TWork_Purpose::Export, QDateTime::currentDateTimeUtc());
    int error = 0;
    const QString work = Make_Hidden_Work_Folder(destination, TWork_Purpose::Export, error);
    if (work.isEmpty())
        return fail({TStep::Make_Folder, target, destination, error});
    // Kept in a variable that lasts until the function returns, so it covers each way out below,
    // success included. As an unnamed temporary it would end on this very line.
    const TWork_Folder remove_work(work);
    // Copy_Tree gets the work folder as the parent, so the copy is expected under the source's own
    // name in it, as Copy_Folder_Tree places it.
    const QString copy = QDir(work).filePath(name);
    if (const TCopy_Outcome copied = desktop.Copy_Tree(folder_path, work, progress); !copied)
        return fail(Shown_At(copied, copy, target));
    // The operator may take the disk away once told it is done: the copy reaches it first.
    if (const TFile_Outcome synced = Sync_File_System(work); !synced.Ok())
        return fail({TStep::Write_Out, target, destination, synced.Error});
    // An existing folder is merged entry by entry and keeps files that the source does not have. A
    // new one appears in a single rename.
    if (into_existing) {
        if (const TCopy_Outcome moved = Move_Into(copy, target, prompts); !moved)
            return fail(moved);
    } else {
        // Looked at again because copying may take long and something may have taken the name
        // meanwhile. Nobody agreed to replace that, so the export fails with EEXIST.
        if (Exists(target))
            return fail({TStep::Rename, target, destination, EEXIST});
        if (const TFile_Outcome moved = Rename_Replacing(copy, target); !moved.Ok())
            return fail({TStep::Rename, target, destination, moved.Error});
    }
    // The contents were flushed before the move; this is for the folder entry that the rename
    // changed. Its result is not looked at, since the copy is already in place.
    Sync_Folder(destination);
    return TFolder_Result::Done;
}
