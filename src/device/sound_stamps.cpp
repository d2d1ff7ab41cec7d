/*
 * Stamps files by size and modification time and sums up the prepared sound folder.
 * Look_At_Prepared_Files takes the folder's own stamp, then goes through its files once, feeding
 * each into a single hash and noting the suffix of each numbered one.
 */
#include "device/sound_stamps.h"

#include "core/path_case.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

QString File_Stamp(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    // 1234 bytes modified at 5 s and 7 ns give "1234:5000000007".
    const qint64 nanoseconds = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return QStringLiteral("%1:%2").arg(qint64(status.st_size)).arg(nanoseconds);
}

QString Prepared_Folder_Path(const QString& data_folder_path)
{
    return Find_Path_Ignoring_Case(data_folder_path, QStringLiteral("Profiles/Sounds/010"));
}

QString Songs_Folder_Path(const QString& data_folder_path)
{
    return Find_Path_Ignoring_Case(data_folder_path, QStringLiteral("Songs"));
}

TPrepared_Files Look_At_Prepared_Files(const QString& data_folder_path, qsizetype numbers)
{
    TPrepared_Files files;
    const QString folder = Prepared_Folder_Path(data_folder_path);
    files.Folder_Stamp = File_Stamp(folder);
    files.Suffixes = QStringList(numbers, QString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        // Every file counts here, numbered or not, so a stray or hidden file changes the hash too.
        // The fixed name order keeps the hash the same for an unchanged folder.
        hash.addData(QString(name + QLatin1Char('\t') + File_Stamp(folder + QLatin1Char('/') + name) + QLatin1Char('\n')).toUtf8());
        const qsizetype point = name.indexOf(QLatin1Char('.'));
        bool number = false;
        const qsizetype file_number = name.left(point).toLongLong(&number);
        // "3.mp3" puts "mp3" at index 2. A name without a point, or a number outside 1 to numbers,
        // is left out.
        if (number && point > 0 && file_number >= 1 && file_number <= numbers)
            files.Suffixes[file_number - 1] = name.mid(point + 1);
    }
    files.Hash = QString::fromLatin1(hash.result().toHex());
    return files;
}
