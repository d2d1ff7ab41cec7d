#pragma once
// A real small disk for tests of full and read-only disks: a tmpfs of a given size
// mounted on a folder of the test's own, unmounted when this object goes. Mounting needs
// root in a system that lets it mount; where it cannot, Why_Not() says why and the test
// skips with it. Declare it after the QTemporaryDir that holds its folder, so that it is
// unmounted before that folder is removed.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TSmall_File_System
{
public:
    TSmall_File_System(const QString& path, qint64 bytes) : Path(path)
    {
        QDir().mkpath(path);
        if (::geteuid() != 0) {
            Reason = "a small disk is mounted only when the tests run as root";
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("tmpfs", Native().constData(), "tmpfs", 0, options.constData()) != 0) {
            Reason = QByteArray("a small disk cannot be mounted here: ") + std::strerror(errno);
            return;
        }
        Is_Mounted = true;
    }
    ~TSmall_File_System()
    {
        if (Is_Mounted)
            ::umount2(Native().constData(), MNT_DETACH);
    }
    TSmall_File_System(const TSmall_File_System&) = delete;
    TSmall_File_System& operator=(const TSmall_File_System&) = delete;

    bool Mounted() const { return Is_Mounted; }
    const char* Why_Not() const { return Reason.constData(); }

    // Takes every free block with one file, so that the next write of any size fails.
    bool Fill() const
    {
        const int out = ::open(QFile::encodeName(Path + QStringLiteral("/.filler")).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0)
            return false;
        const QByteArray block(64 * 1024, 'f');
        for (;;) {
            const ssize_t put = ::write(out, block.constData(), size_t(block.size()));
            if (put <= 0)
                break;
        }
        const bool full = errno == ENOSPC;
        // The last pieces of a page.
        while (::write(out, "f", 1) == 1) {
        }
        ::close(out);
        return full;
    }

    // Makes the disk read-only from now on, keeping what it holds.
    bool Make_Read_Only() const
    {
        return ::mount(nullptr, Native().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray Native() const { return QFile::encodeName(Path); }

    QString Path;
    bool Is_Mounted = false;
    QByteArray Reason;
};
