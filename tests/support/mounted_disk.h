#pragma once
// Real disk faults under a folder of a test: a small file system that fills up (a tmpfs
// of a given size, which can be filled to the last page or made read-only later) and a
// read-only one (the folder bound onto itself read-only), plus a folder that allows no
// changes at all (the immutable flag, which binds root as well). Mounting needs the right
// to (root in most test containers); where it is missing the returned error says why, and
// the test skips with it. Keep the disk after the QTemporaryDir that holds its folder, so
// that it is unmounted before that folder is removed.
//
// The first mount moves the calling thread into a mount namespace of its own, so that
// nothing mounted outlives the test process, even when it crashes. A mount namespace
// belongs to a thread, not to the process: the threads and programs that thread starts
// afterwards share it and see the same disks, but threads started before it (and any
// other thread) do not. Every disk is therefore mounted from that one thread, the one
// that runs the test functions and the code under test.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

class TMounted_Disk
{
public:
    ~TMounted_Disk() { ::umount2(Native.constData(), MNT_DETACH); }
    TMounted_Disk(const TMounted_Disk&) = delete;
    TMounted_Disk& operator=(const TMounted_Disk&) = delete;

    // An empty file system of `bytes` on `folder` (made when missing); null with `error` set.
    // Open to everybody without the sticky bit a tmpfs has by default, so that tests that
    // act as an ordinary account may rename and remove on it what root made.
    static std::unique_ptr<TMounted_Disk> Small(const QString& folder, qint64 bytes, QString& error)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        return Mount(folder, "tmpfs", "tmpfs", 0, options.constData(), error);
    }

    // `folder`, with what it holds, read-only from now on; null with `error` set.
    static std::unique_ptr<TMounted_Disk> Read_Only(const QString& folder, QString& error)
    {
        auto disk = Mount(folder, QFile::encodeName(folder).constData(), nullptr, MS_BIND, nullptr, error);
        if (disk && !disk->Make_Read_Only(error))
            disk.reset();
        return disk;
    }

    // This disk, with what it holds, read-only from now on; false with `error` set.
    bool Make_Read_Only(QString& error) const
    {
        if (::mount(nullptr, Native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
            return true;
        error = Why("read-only remount", errno);
        return false;
    }
    bool Make_Read_Only() const
    {
        QString unused;
        return Make_Read_Only(unused);
    }

    // Takes every free block of this disk with one hidden file at its top, then gives
    // `room` bytes (whole pages) back: with none, the next write of any size fails.
    // False where the disk did not fill up.
    bool Fill(qint64 room = 0) const
    {
        const int out = ::open((Native + "/.filler").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out < 0)
            return false;
        const QByteArray block(64 * 1024, 'f');
        ssize_t put = 0;
        while ((put = ::write(out, block.constData(), size_t(block.size()))) == block.size()) {
        }
        // The last pieces of a page.
        while (put >= 0 && (put = ::write(out, "f", 1)) == 1) {
        }
        bool full = put < 0 && errno == ENOSPC;
        const off_t size = ::lseek(out, 0, SEEK_END);
        if (full && room > 0)
            full = size >= room && ::ftruncate(out, size - room) == 0;
        return ::close(out) == 0 && full;
    }

    // Sets or clears the immutable flag of a file or folder: while set, nothing in a
    // folder can be made, renamed or removed. False with `error` set where the file
    // system has no such flag or the test may not set it.
    static bool Set_Immutable(const QString& path, bool immutable, QString& error)
    {
        const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = handle >= 0 && ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!done)
            error = Why("immutable flag", errno);
        if (handle >= 0)
            ::close(handle);
        return done;
    }

private:
    explicit TMounted_Disk(QByteArray native) : Native(std::move(native)) {}

    static QString Why(const char* what, int error)
    {
        return QStringLiteral("no %1 here: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
    }

    static std::unique_ptr<TMounted_Disk> Mount(const QString& folder, const char* source, const char* type,
                                                unsigned long flags, const char* options, QString& error)
    {
        static const pid_t namespace_thread = ::gettid();
        static const int namespace_error = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return errno;
            // Nothing mounted from here on reaches the namespace left behind.
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
        }();
        if (namespace_error != 0) {
            error = Why("mount namespace", namespace_error);
            return nullptr;
        }
        // Another thread would mount where the code under test never looks.
        if (::gettid() != namespace_thread) {
            error = QStringLiteral("a disk is mounted only from the thread that mounted the first one");
            return nullptr;
        }
        const QByteArray native = QFile::encodeName(folder);
        if (::mount(source, native.constData(), type, flags, options) != 0) {
            error = Why("mount", errno);
            return nullptr;
        }
        return std::unique_ptr<TMounted_Disk>(new TMounted_Disk(native));
    }

    QByteArray Native;
};
