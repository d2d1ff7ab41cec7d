#include "device/record_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A check against damage and hand edits, not against forgery.
QByteArray Body_Check(QByteArrayView body, int version)
{
    if (version == 1)
        return QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    uLong crc = crc32(0L, Z_NULL, 0);
    for (qsizetype done = 0; done < body.size();) {
        // zlib takes at most a uInt's worth of bytes a call.
        const auto part = uInt(std::min<qsizetype>(body.size() - done, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data() + done), part);
        done += part;
    }
    return QByteArray::number(qulonglong(crc), 16).rightJustified(8, '0');
}

// Writes all of `bytes` to `fd`; 0 or errno.
int Write_All(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += written;
    }
    return 0;
}

// Syncs the folder so that the rename itself survives a power cut.
void Sync_Folder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString Record_Work_Path(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".work");
}

TRecord_File_Read Read_Record_File(const QString& path, const QByteArray& kind, int version)
{
    TRecord_File_Read read;
    // Opened without waiting (a named pipe would hold the reader until a writer came) and
    // judged on what was opened, not on the name, which may change in between: only a
    // regular file of a sane size is a record. A pipe, a device (a link to /dev/zero
    // would be read for ever), a folder or a file too large reads as damaged, and so
    // counts as no record.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            read.State = TRecord_File_Read::Damaged;
        return read;
    }
    read.State = TRecord_File_Read::Damaged;
    struct stat opened = {};
    QByteArray all;
    bool whole = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= Record_File_Ceiling;
    if (whole) {
        // One byte more than the file held when looked at: a file that grew meanwhile
        // past the ceiling is still refused.
        all.resize(qsizetype(opened.st_size) + 1);
        qsizetype done = 0;
        while (done < all.size()) {
            const ssize_t got = ::read(fd, all.data() + done, size_t(all.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                whole = got == 0;
                break;
            }
            done += got;
            if (done == all.size() && done <= Record_File_Ceiling)
                all.resize(std::min<qsizetype>(done * 2, Record_File_Ceiling + 1));
        }
        all.resize(done);
        whole = whole && done <= Record_File_Ceiling;
    }
    ::close(fd);
    if (!whole)
        return read;
    const qsizetype end_of_header = all.indexOf('\n');
    if (end_of_header < 0)
        return read;
    const QList<QByteArray> header = all.left(end_of_header).split('\t');
    if (header.size() != 3 || header[0] != kind)
        return read;
    bool number = false;
    const int file_version = header[1].toInt(&number);
    if (!number || file_version < 1)
        return read;
    // A newer program's file is not ours to judge: its checksum may be made otherwise.
    if (file_version > version) {
        read.State = TRecord_File_Read::Newer;
        return read;
    }
    const QByteArrayView body = QByteArrayView(all).sliced(end_of_header + 1);
    if (Body_Check(body, file_version) != header[2])
        return read;
    read.State = TRecord_File_Read::Read;
    read.Version = file_version;
    // Dropping the header from the front moves no byte: the body is not copied.
    all.remove(0, end_of_header + 1);
    read.Body = std::move(all);
    return read;
}

int Write_Record_File(const QString& path, const QByteArray& kind, int version, const QByteArray& body)
{
    const QByteArray contents = kind + '\t' + QByteArray::number(version) + '\t' + Body_Check(body, version) + '\n' + body;
    if (contents.size() > Record_File_Ceiling)
        return EFBIG;
    const QByteArray target = QFile::encodeName(path);
    // Only a regular file is replaced: a pipe, device, link or folder under the record's
    // name is someone else's and is left as it is (the job is then not recorded).
    struct stat there = {};
    if (::lstat(target.constData(), &there) == 0 && !S_ISREG(there.st_mode))
        return Record_Not_A_File;
    const QString work = Record_Work_Path(path);
    const QByteArray work_name = QFile::encodeName(work);
    // A work file left by a killed run is removed first, and the new one made afresh
    // without following a link: never written through whatever stood under the work name.
    struct stat left = {};
    if (::lstat(work_name.constData(), &left) == 0 && !S_ISDIR(left.st_mode))
        ::unlink(work_name.constData());
    const int fd = ::open(work_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = Write_All(fd, contents);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(work_name.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(work_name.constData());
        return error;
    }
    Sync_Folder(QFileInfo(path).path());
    return 0;
}
