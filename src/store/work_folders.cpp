// Work folders and their markers. A marker is a small text file inside the work folder,
// written right after the folder is made:
//
//   jaras work folder
//   purpose: backup archive
//   folder: .jaras-backup-Ab12Cd
//   created: 2026-12-18T10:00:00Z
//   process: 4242
//
// The clean-up trusts a folder only when its marker is a regular file of ours that names
// the folder it lies in. A marker copied or left elsewhere (inside a data folder renamed
// into place, in an export of it) names another folder and so proves nothing.

#include "store/folder_work_copy.h"

#include "store/stored_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Marker_Title = "jaras work folder";
// A marker is a few lines; anything larger is not one of ours.
constexpr qint64 Marker_Limit = 4096;
// A build or a copy takes minutes; one untouched this long belongs to a run that was
// killed half-way.
constexpr qint64 Abandoned_After_Seconds = 60 * 60;

QByteArray Purpose_Text(TWork_Purpose purpose)
{
    switch (purpose) {
    case TWork_Purpose::New_Data_Folder:
        return "new data folder";
    case TWork_Purpose::Export:
        return "export";
    case TWork_Purpose::Backup_Archive:
        return "backup archive";
    case TWork_Purpose::Deleted_Data_Folder:
        return "data folder being deleted";
    }
    return {};
}

// Writes the marker of the new folder `folder`: 0 or the system's error number.
int Write_Marker(const QString& folder, TWork_Purpose purpose)
{
    const QByteArray text = Marker_Title + "\npurpose: " + Purpose_Text(purpose)
                          + "\nfolder: " + QFile::encodeName(QFileInfo(folder).fileName())
                          + "\ncreated: " + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()
                          + "\nprocess: " + QByteArray::number(qint64(::getpid())) + '\n';
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(Work_Marker_Name()));
    errno = 0;
    const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (out < 0)
        return errno != 0 ? errno : EIO;
    int error = 0;
    qint64 done = 0;
    while (done < text.size() && error == 0) {
        const ssize_t written = ::write(out, text.constData() + done, size_t(text.size() - done));
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0)
            done += written;
    }
    if (::close(out) != 0 && error == 0)
        error = errno;
    return error;
}

// The marker's bytes when it is a regular file of a marker's size, else nothing. Opened
// without following a link and without waiting on a pipe.
QByteArray Read_Marker(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(Work_Marker_Name()));
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (in < 0)
        return {};
    QByteArray bytes;
    struct stat status {};
    if (::fstat(in, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= Marker_Limit) {
        bytes.resize(Marker_Limit + 1);
        const ssize_t read = ::read(in, bytes.data(), size_t(bytes.size()));
        bytes.resize(read > 0 ? read : 0);
    }
    ::close(in);
    return bytes;
}

// The latest change of the folder or of anything directly in it.
QDateTime Last_Touched(const QString& folder)
{
    QDateTime latest = QFileInfo(folder).lastModified();
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QDateTime modified = entry.lastModified();
        if (modified.isValid() && modified > latest)
            latest = modified;
    }
    return latest;
}

}  // namespace

QString Work_Folder_Prefix(TWork_Purpose purpose)
{
    switch (purpose) {
    case TWork_Purpose::New_Data_Folder:
        return QStringLiteral(".jaras-new-");
    case TWork_Purpose::Export:
        return QStringLiteral(".jaras-export-");
    case TWork_Purpose::Backup_Archive:
        return QStringLiteral(".jaras-backup-");
    case TWork_Purpose::Deleted_Data_Folder:
        return QStringLiteral(".jaras-deleting-");
    }
    return {};
}

QString Work_Marker_Name()
{
    return QStringLiteral(".jaras-work");
}

QString Make_Hidden_Work_Folder(const QString& parent, TWork_Purpose purpose, int& error)
{
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(Work_Folder_Prefix(purpose) + QStringLiteral("XXXXXX")));
    errno = 0;
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = errno != 0 ? errno : EIO;
        return {};
    }
    const QString folder = QFile::decodeName(pattern);
    error = Write_Marker(folder, purpose);
    if (error != 0) {
        QDir(folder).removeRecursively();
        return {};
    }
    return folder;
}

int Mark_Work_Folder(const QString& folder, TWork_Purpose purpose)
{
    // A marker left in a data folder by a build killed after its rename into place names
    // that build's folder; only such a file of ours is replaced, anything else is kept.
    if (Read_Marker(folder).split('\n').value(0) == Marker_Title)
        Remove_File(QDir(folder).filePath(Work_Marker_Name()));
    return Write_Marker(folder, purpose);
}

void Remove_Work_Marker(const QString& final_path)
{
    Remove_File(QDir(final_path).filePath(Work_Marker_Name()));
}

bool Is_Own_Work_Folder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir())
        return false;
    const QList<QByteArray> lines = Read_Marker(path).split('\n');
    if (lines.value(0) != Marker_Title)
        return false;
    const QByteArray own_name = "folder: " + QFile::encodeName(folder.fileName());
    return lines.contains(own_name);
}

int Remove_Abandoned_Work_Folders(const QString& parent, TWork_Purpose purpose, const QDateTime& now)
{
    int removed = 0;
    const QFileInfoList entries = QDir(parent).entryInfoList({Work_Folder_Prefix(purpose) + QLatin1Char('*')},
                                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!Is_Own_Work_Folder(entry.filePath()) || Last_Touched(entry.filePath()).secsTo(now) < Abandoned_After_Seconds)
            continue;
        if (QDir(entry.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

TCopy_Outcome Shown_At(TCopy_Outcome outcome, const QString& work_path, const QString& final_path)
{
    const auto shown = [&](const QString& path) {
        if (path == work_path)
            return final_path;
        return path.startsWith(work_path + QLatin1Char('/')) ? final_path + path.mid(work_path.size()) : path;
    };
    outcome.Path = shown(outcome.Path);
    outcome.Target_Folder = shown(outcome.Target_Folder);
    return outcome;
}

TWork_Folder::~TWork_Folder()
{
    if (!Path.isEmpty())
        QDir(Path).removeRecursively();
}
