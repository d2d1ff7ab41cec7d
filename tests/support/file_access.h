#pragma once
// Read-only files and folders as an operator's account meets them. Root writes through
// any permission bits, and tests run as root on some machines: while a
// TOrdinary_User_Access lives, the calling thread's file accesses are checked as those
// of the user "nobody" (Linux keeps a file-system user id per thread for this). The
// files a test makes read-only must therefore be open to "others" in every other way.

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif

class TOrdinary_User_Access
{
public:
    TOrdinary_User_Access()
    {
#ifdef __linux__
        if (geteuid() == 0) {
            setfsgid(Nobody);
            setfsuid(Nobody);
            Switched = true;
        }
#endif
    }
    ~TOrdinary_User_Access()
    {
#ifdef __linux__
        if (Switched) {
            setfsuid(0);
            setfsgid(0);
        }
#endif
    }
    TOrdinary_User_Access(const TOrdinary_User_Access&) = delete;
    TOrdinary_User_Access& operator=(const TOrdinary_User_Access&) = delete;

    // False where permission bits cannot be made to bind (root without a file-system
    // user id); tests of read-only files skip there.
    static bool Possible()
    {
#ifdef __linux__
        return true;
#else
        return geteuid() != 0;
#endif
    }

private:
    static constexpr unsigned Nobody = 65534;
    bool Switched = false;
};

inline bool Set_Mode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Everything under `root`, and `root` itself, readable and writable by everybody.
inline void Open_To_Everybody(const QString& root)
{
    Set_Mode(root, 0777);
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        Set_Mode(path, entries.fileInfo().isDir() ? 0777 : 0666);
    }
}

// Makes everything under `root` writable again on the way out, whatever the test made
// read-only and however it ended, so that its temporary folder can be removed.
class TWritable_Again
{
public:
    explicit TWritable_Again(QString root) : Root(std::move(root)) {}
    ~TWritable_Again() { Open_To_Everybody(Root); }
    TWritable_Again(const TWritable_Again&) = delete;
    TWritable_Again& operator=(const TWritable_Again&) = delete;

private:
    QString Root;
};
