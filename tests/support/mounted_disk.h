#pragma once
// Real disk faults under a folder of a test: a small file system that fills up (a tmpfs
// of a given size) and a read-only one (the folder bound onto itself read-only), plus a
// folder that allows no changes at all (the immutable flag, which binds root as well).
// Mounting needs the right to (root in most test containers); where it is missing the
// returned error says why, and the test skips with it.
//
// The first mount moves the calling thread into a mount namespace of its own, so that
// nothing mounted outlives the test process, even when it crashes; the programs it
// starts share that namespace and see the same disks.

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
    static std::unique_ptr<TMounted_Disk> Small(const QString& folder, qint64 bytes, QString& error)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        return Mount(folder, "tmpfs", "tmpfs", 0, options.constData(), error);
    }

    // `folder`, with what it holds, read-only from now on; null with `error` set.
    static std::unique_ptr<TMounted_Disk> Read_Only(const QString& folder, QString& error)
    {
        const QByteArray native = QFile::encodeName(folder);
        auto disk = Mount(folder, native.constData(), nullptr, MS_BIND, nullptr, error);
        if (disk && ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            error = Why("read-only remount", errno);
            disk.reset();
        }
        return disk;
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
        const QByteArray native = QFile::encodeName(folder);
        if (::mount(source, native.constData(), type, flags, options) != 0) {
            error = Why("mount", errno);
            return nullptr;
        }
        return std::unique_ptr<TMounted_Disk>(new TMounted_Disk(native));
    }

    QByteArray Native;
};
