#include "store/stored_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

int Last_Error()
{
    return errno != 0 ? errno : EIO;
}

// Copies everything readable from `in` to `out` with read and write, one buffer at a
// time; 0 or the error number, with `in_source` set when reading failed.
int Copy_Bytes(int in, int out, bool* in_source = nullptr)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (in_source != nullptr)
                *in_source = true;
            return Last_Error();
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return Last_Error();
            }
            done += put;
        }
    }
    return 0;
}

// Copies everything readable from `in` to `out` and syncs `out`; 0 or the error number.
int Copy_Contents(int in, int out, bool& in_source)
{
    const int error = Copy_Bytes(in, out, &in_source);
    if (error != 0)
        return error;
    return ::fsync(out) == 0 ? 0 : Last_Error();
}

// Copies `in` to `out` inside the kernel where it can (copy_file_range), else by read
// and write, from the start of both; 0 or the error number.
int Copy_In_Kernel(int in, int out)
{
    for (bool first = true;; first = false) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // Not offered between these two files (another file system type, an old kernel):
        // the plain way, which nothing has been written by yet.
        if (first && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return Copy_Bytes(in, out);
        return Last_Error();
    }
}

// Opens `from` and copies it into the open `out`, which this closes.
TFile_Outcome Copy_Into(const QString& from, int out)
{
    TFile_Outcome outcome;
    const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        outcome = {Last_Error(), true};
    } else {
        outcome.Error = Copy_Contents(in, out, outcome.In_Source);
        ::close(in);
    }
    // A failed close can mean the data never reached the disk.
    if (::close(out) != 0 && outcome.Ok())
        outcome.Error = Last_Error();
    return outcome;
}

}  // namespace

TFile_Outcome Copy_Synced(const QString& from, const QString& to)
{
    errno = 0;
    const int out = ::open(Native(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0)
        return {Last_Error()};
    const TFile_Outcome outcome = Copy_Into(from, out);
    if (!outcome.Ok())
        ::unlink(Native(to).constData());
    return outcome;
}

TFile_Outcome Copy_Unsynced(const QString& from, const QString& to)
{
    errno = 0;
    const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {Last_Error()};
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : Last_Error();
        ::close(in);
        return {error};
    }
    const mode_t mode = status.st_mode & 07777;
    // Only ever a new file: a name that exists meanwhile may be a second name of `from`
    // itself (another program preparing the same sounds linked it there), and truncating
    // it would empty the stored sound.
    const int out = ::open(Native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = Last_Error();
        ::close(in);
        return {error};
    }
    // The source's permissions, as a copy keeps them.
    int error = Copy_In_Kernel(in, out);
    if (error == 0 && ::fchmod(out, mode) != 0)
        error = Last_Error();
    ::close(in);
    if (::close(out) != 0 && error == 0)
        error = Last_Error();
    if (error != 0)
        ::unlink(Native(to).constData());
    return {error};
}

TFile_Outcome Link_Or_Copy(const QString& from, const QString& to)
{
    errno = 0;
    // Following a link in Songs/, as a copy reads through it.
    if (::linkat(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), AT_SYMLINK_FOLLOW) == 0) {
        struct stat status {};
        if (::stat(Native(to).constData(), &status) == 0 && S_ISREG(status.st_mode))
            return {};
        // Not a plain file (a folder cannot be linked, but be sure): no prepared sound.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : Last_Error();
        ::unlink(Native(to).constData());
        return {error};
    }
    return Copy_Unsynced(from, to);
}

TFile_Outcome Sync_File_System(const QString& path)
{
    errno = 0;
    const int handle = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return {Last_Error()};
    const int error = ::syncfs(handle) == 0 ? 0 : Last_Error();
    ::close(handle);
    return {error};
}

TFile_Outcome Rename_Replacing(const QString& from, const QString& to)
{
    errno = 0;
    return {::rename(Native(from).constData(), Native(to).constData()) == 0 ? 0 : Last_Error()};
}

TFile_Outcome Remove_File(const QString& path)
{
    errno = 0;
    const QByteArray native = Native(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return {errno == ENOENT ? 0 : Last_Error()};
    if ((status.st_mode & S_IWUSR) == 0)
        ::chmod(native.constData(), status.st_mode | S_IWUSR);
    return {::unlink(native.constData()) == 0 ? 0 : Last_Error()};
}

TFile_Outcome Create_Empty_File(const QString& path)
{
    errno = 0;
    const int out = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0)
        return {Last_Error()};
    return {::close(out) == 0 ? 0 : Last_Error()};
}

TFile_Outcome Make_Folder(const QString& path)
{
    errno = 0;
    if (QFileInfo(path).isDir())
        return {};
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return {};
    return {Last_Error()};
}

void Sync_Folder(const QString& folder)
{
    const int handle = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

QString New_Work_Name(int id, const QString& extension)
{
    return QStringLiteral(".%1.%2.new").arg(id).arg(extension);
}

QString Deleted_Work_Name(const QString& stored_name)
{
    return QLatin1Char('.') + stored_name + QStringLiteral(".deleted");
}

QString Old_Work_Name(const QString& stored_name, const QString& new_extension, const QString& fingerprint, bool had_file)
{
    return QLatin1Char('.') + stored_name + QLatin1Char('.') + new_extension + QLatin1Char('.') + fingerprint
        + (had_file ? QStringLiteral(".old") : QStringLiteral(".none"));
}
