/*
 * Writes a file through a hidden work file in the target's folder and renames it over the target
 * only when all bytes are on disk, so a failed write leaves the earlier file alone.
 * Check_Output_File settles which path is written and refuses what is not a regular file.
 * TOutput_File opens the work file on construction, takes bytes in Write and finishes in Commit;
 * destroyed without a commit, it removes the work file. The first failure is kept in Result for
 * the caller, and Write and Commit return false from then on.
 */
#include "core/output_file.h"

#include "core/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The system calls take bytes in the file system's encoding. The result is a temporary, so its
// constData() is good only within the call it is passed to.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// What a file of this mode is, for the operator; empty for a regular file.
QString Kind_Of(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return Lang_Text(u"مجلد", u"a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Lang_Text(u"جهاز", u"a device");
    if (S_ISFIFO(mode))
        return Lang_Text(u"أنبوب مسمّى (FIFO)", u"a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return Lang_Text(u"مقبس (socket)", u"a socket");
    return Lang_Text(u"ملف خاص", u"a special file");
}

// `kind` is a phrase that fits after "is", such as "a folder".
QString Not_Regular(const QString& path, const QString& kind)
{
    return Lang_Text(u"\"%1\" %2 وليس ملفاً عادياً، فلم يُكتب فيه شيء. اختر اسم ملف آخر.",
                     u"\"%1\" is %2, not a regular file; nothing was written to it. Choose another file name.")
        .arg(Shown(path), kind);
}

// The disk that holds `path` (or its nearest existing parent), as the operator knows it:
// where it is mounted.
QString Disk_Of(const QString& path)
{
    QString existing = QFileInfo(path).absoluteFilePath();
    // Climbs to a parent that exists: for /mnt/usb/new/a.txt with only /mnt/usb present it stops
    // at /mnt/usb. The second test ends the climb at the root, which is its own parent.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QStorageInfo disk(existing);
    return Shown(disk.isValid() ? disk.rootPath() : existing);
}

QString System_Words(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A name nobody else uses beside `target`: hidden, and saying whose it is.
QString Work_Name_For(const QString& target)
{
    // The work file must share the target's folder, because rename cannot cross file systems.
    // /srv/a.txt gives /srv/.a.txt.jaras- followed by random base-36 digits.
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".jaras-")
         + QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
}

}  // namespace

TOutput_Target Check_Output_File(const QString& path)
{
    TOutput_Target target;
    target.Path = QFileInfo(path).absoluteFilePath();
    struct stat entry = {};
    // lstat looks at the entry itself. With stat, a link that leads nowhere would give ENOENT and
    // pass for a new file.
    if (::lstat(Native(target.Path).constData(), &entry) != 0) {
        // Nothing there yet: a new file. A missing folder is told when the file is made.
        if (errno != ENOENT)
            target.Refusal = Output_Failure_Text(target.Path, errno);
        return target;
    }
    if (S_ISREG(entry.st_mode))
        return target;
    if (!S_ISLNK(entry.st_mode)) {
        target.Refusal = Not_Regular(target.Path, Kind_Of(entry.st_mode));
        return target;
    }
    // A link: what it leads to decides.
    struct stat led_to = {};
    const QString end = QFileInfo(target.Path).canonicalFilePath();
    if (::stat(Native(target.Path).constData(), &led_to) != 0 || end.isEmpty()) {
        target.Refusal = Lang_Text(u"\"%1\" رابط لا يؤدي إلى ملف موجود، فلم يُكتب شيء. اختر اسم ملف آخر.",
                                   u"\"%1\" is a link that leads to no existing file; nothing was written. Choose "
                                   u"another file name.")
                             .arg(Shown(target.Path));
        return target;
    }
    if (!S_ISREG(led_to.st_mode)) {
        // The inner text becomes the kind, so the whole reads: "x" is a link to "/dev/null", which
        // is a device, not a regular file.
        target.Refusal
            = Not_Regular(target.Path, Lang_Text(u"رابط إلى \"%1\"، وهو %2", u"a link to \"%1\", which is %2")
                                           .arg(Shown(end), Kind_Of(led_to.st_mode)));
        return target;
    }
    // The link's end becomes the target, so the rename replaces the real file and the link stays.
    // Renaming onto the link's own name would replace the link.
    target.Path = end;
    return target;
}

// `error` is an errno value. Codes without a case here, such as EEXIST after the last attempt at a
// work name, are told in the system's own words.
QString Output_Failure_Text(const QString& path, int error)
{
    QString reason;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        reason = Lang_Text(u"القرص \"%1\" ممتلئ", u"the disk \"%1\" is full").arg(Disk_Of(path));
        break;
    case EROFS:
        reason = Lang_Text(u"القرص \"%1\" للقراءة فقط", u"the disk \"%1\" can only be read").arg(Disk_Of(path));
        break;
    case EACCES:
    case EPERM:
        reason = Lang_Text(u"لا يُسمح للبرنامج بالكتابة هناك (لا توجد صلاحية)",
                           u"the program may not write there (no permission)");
        break;
    case ENOTDIR:
        reason = Lang_Text(u"جزء من مساره ملف وليس مجلداً", u"a part of its path is a file, not a folder");
        break;
    case ENOENT:
        reason = Lang_Text(u"المجلد \"%1\" غير موجود", u"the folder \"%1\" does not exist")
                     .arg(Shown(QFileInfo(path).absolutePath()));
        break;
    case EFBIG:
        reason = Lang_Text(u"الملف أكبر مما يقبله القرص \"%1\"", u"the file is larger than the disk \"%1\" takes")
                     .arg(Disk_Of(path));
        break;
    case EIO:
        reason = Lang_Text(u"تعذرت القراءة من القرص أو الكتابة عليه", u"the disk could not be read or written");
        break;
    default:
        reason = Lang_Text(u"خطأ من النظام: %1", u"system error: %1").arg(System_Words(error));
    }
    return Lang_Text(u"تعذرت كتابة الملف \"%1\": %2.", u"The file \"%1\" could not be written: %2.").arg(Shown(path), reason);
}

TOutput_File::TOutput_File(const QString& path)
{
    const TOutput_Target target = Check_Output_File(path);
    Target = target.Path;
    Result.Path = target.Path;
    if (!target.Ok()) {
        Result.Text = target.Refusal;
        return;
    }
    // O_EXCL and O_NOFOLLOW: the work name is ours alone, never something that stood there.
    for (int attempt = 0; attempt < 100 && Handle < 0; ++attempt) {
        const QString name = Work_Name_For(Target);
        // The umask narrows 0666 to the usual rights of a new file.
        Handle = ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Work is set only once the file is ours, so Remove_Work never unlinks a name that this
        // object did not create. Only EEXIST is worth another random name; other errors would meet
        // the next name too.
        if (Handle >= 0)
            Work = name;
        else if (errno != EEXIST)
            break;
    }
    if (Handle < 0)
        Fail_With("create", errno);
}

TOutput_File::~TOutput_File()
{
    if (!Committed)
        Remove_Work();
}

// May be called repeatedly; each call appends. Empty `bytes` succeed without a system call.
bool TOutput_File::Write(QByteArrayView bytes)
{
    if (Failed() || Handle < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next pass
        // offers the remaining 5904. After EINTR nothing was taken, so the same piece is offered
        // again.
        const ssize_t written = ::write(Handle, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail_With("write", errno);
            return false;
        }
        done += written;
    }
    return true;
}

// Works once: the handle is given up on the way, so a later Write or Commit returns false.
bool TOutput_File::Commit()
{
    if (Failed() || Handle < 0)
        return false;
    // The data reaches the disk before the name does: a power cut leaves the old file.
    if (::fsync(Handle) != 0) {
        Fail_With("fsync", errno);
        return false;
    }
    // Handle is cleared before close, since Remove_Work would otherwise close the same descriptor
    // again when close reports an error.
    const int handle = Handle;
    Handle = -1;
    if (::close(handle) != 0) {
        Fail_With("close", errno);
        return false;
    }
    // What stands at the name is looked at again: it may have changed while we wrote.
    const TOutput_Target again = Check_Output_File(Target);
    if (!again.Ok()) {
        Fail(again.Refusal);
        return false;
    }
    // Within one file system the rename is a single step: others see the whole old file or the
    // whole new one.
    if (::rename(Native(Work).constData(), Native(Target).constData()) != 0) {
        Fail_With("rename", errno);
        return false;
    }
    Committed = true;
    // Syncing the folder makes the new name itself last through a power cut. Its failure is not
    // reported, because the file already stands complete at its name.
    const int folder = ::open(Native(QFileInfo(Target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Result.Written = true;
    return true;
}

void TOutput_File::Fail(const QString& text, const QString& details)
{
    if (!Failed()) {
        Result.Text = text;
        Result.Details = details;
    }
    Remove_Work();
}

// Only the first failure is recorded, as later ones may merely follow from it. Text is for the
// operator; Details names the step, as in "write: No space left on device".
void TOutput_File::Fail_With(const char* step, int error)
{
    if (!Failed()) {
        Result.Error = error;
        Result.Text = Output_Failure_Text(Target, error);
        Result.Details = QStringLiteral("%1: %2").arg(QLatin1String(step), System_Words(error));
    }
    Remove_Work();
}

// Harmless to repeat, as happens when a failure is followed by the destructor: the handle is then
// -1 and Work is empty.
void TOutput_File::Remove_Work()
{
    if (Handle >= 0) {
        ::close(Handle);
        Handle = -1;
    }
    if (!Work.isEmpty() && !Committed) {
        ::unlink(Native(Work).constData());
        Work.clear();
    }
}

// A failed constructor needs no test here: Write then returns false, Commit is skipped and the
// outcome carries the reason.
TOutput_Outcome Write_Whole_File(const QString& path, QByteArrayView bytes)
{
    TOutput_File file(path);
    if (file.Write(bytes))
        file.Commit();
    return file.Outcome();
}
