#pragma once
// Devices of a test's own: the same character devices as /dev/full (1:7: every write fails
// with "no space left") and /dev/zero (1:5: endless zero bytes), made in the test's folder.
// Code under test that wrongly replaced or wrote into one harms only this node, never the
// system's own devices (a rename over /dev/full as root would take it away for every
// program). Making a node needs the right to (root); false where it is missing.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

inline bool Make_Device_Node(const QString& path, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// A device as /dev/full is.
inline bool Make_Full_Device(const QString& path)
{
    return Make_Device_Node(path, 7);
}

// A device as /dev/zero is.
inline bool Make_Zero_Device(const QString& path)
{
    return Make_Device_Node(path, 5);
}

// What stands at `path`, as far as a test can tell two things apart: its kind and
// permissions, its size and where it links to; "nothing" when nothing does.
inline QString What_Stands(const QString& path)
{
    struct stat entry = {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("mode %1 size %2 link %3")
        .arg(entry.st_mode, 0, 8)
        .arg(qlonglong(entry.st_size))
        .arg(QFileInfo(path).symLinkTarget());
}
