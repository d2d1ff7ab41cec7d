// Writing a data folder's backup archive. The database is copied first, in one moment,
// then the files; the manifest, written last, lists what was written with its SHA-256.

#include "store/folder_backup.h"

#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/database_snapshot.h"
#include "store/schema.h"
#include "store/stored_files.h"
#include "store/zip_archive.h"
#include "core/desktop.h"
#include "core/path_case.h"
#include "core/progress_indicator.h"
#include "core/texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Chunk_Bytes = 256 * 1024;

// Sounds are compressed already: deflating them costs time and saves nothing.
bool Is_Sound(const QString& path)
{
    static const QSet<QString> sound_extensions{QStringLiteral("mp3"), QStringLiteral("wma"), QStringLiteral("wav"),
                                                QStringLiteral("ogg"), QStringLiteral("m4a"), QStringLiteral("aac"),
                                                QStringLiteral("flac"), QStringLiteral("opus")};
    return sound_extensions.contains(QFileInfo(path).suffix().toLower());
}

struct TFolder_Contents
{
    QStringList Folders;
    // Relative paths of the files, in a fixed order.
    QStringList Files;
};

// Every regular file and folder under `folder`, relative to `base`, except hidden entries
// (work files of changes in progress), links, the prepared sound folder and the database
// with its journals, which the snapshot stands for.
void Collect(const QString& base, const QString& folder, const QString& database, TFolder_Contents& contents)
{
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString relative = QDir(base).relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            if (relative.compare(QStringLiteral("Profiles/Sounds"), Qt::CaseInsensitive) == 0)
                continue;
            contents.Folders << relative;
            Collect(base, entry.filePath(), database, contents);
        } else if (entry.isFile()) {
            // A file of the manifest's name at the top would be taken for the manifest.
            if (relative == Backup_Manifest_Name())
                continue;
            const bool database_file = relative.compare(database, Qt::CaseInsensitive) == 0
                                    || (relative.startsWith(database + QLatin1Char('-'), Qt::CaseInsensitive));
            if (!database_file)
                contents.Files << relative;
        }
    }
}

// An archive file under a hidden work name beside its final place, removed unless renamed.
class TWork_Archive
{
public:
    explicit TWork_Archive(const QString& final_path)
    {
        const QFileInfo final_file(final_path);
        QByteArray pattern = QFile::encodeName(
            final_file.dir().filePath(QLatin1Char('.') + final_file.fileName() + QStringLiteral(".XXXXXX")));
        errno = 0;
        Handle = ::mkostemp(pattern.data(), O_CLOEXEC);
        Error = Handle < 0 ? (errno != 0 ? errno : EIO) : 0;
        if (Handle >= 0) {
            Path = QFile::decodeName(pattern);
            // mkostemp makes it private; an archive is an ordinary file.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(Handle, 0666 & ~mask);
        }
    }
    ~TWork_Archive()
    {
        if (Handle >= 0)
            ::close(Handle);
        if (!Path.isEmpty())
            ::unlink(QFile::encodeName(Path).constData());
    }
    TWork_Archive(const TWork_Archive&) = delete;
    TWork_Archive& operator=(const TWork_Archive&) = delete;

    // Syncs and closes the archive: 0 or the error number.
    int Finish()
    {
        int error = ::fsync(Handle) == 0 ? 0 : errno;
        if (::close(Handle) != 0 && error == 0)
            error = errno;
        Handle = -1;
        return error;
    }
    void Release() { Path.clear(); }

    int Handle = -1;
    int Error = 0;
    QString Path;
};

class TBackup_Writer
{
public:
    TBackup_Writer(TZip_Writer& zip, TBackup_Manifest& manifest) : Zip(zip), Manifest(manifest) {}

    bool Add_Bytes(const QString& path, const QByteArray& bytes, qint64 modified_secs)
    {
        if (!Zip.Begin_File(path, bytes.size(), modified_secs, true) || !Zip.Write(bytes.constData(), bytes.size()))
            return false;
        Manifest.Members.append({path, bytes.size(), QString::fromLatin1(
                                                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())});
        return true;
    }

    // Streams a file into the archive. `read_error` is set when the fault is the file's.
    bool Add_File(const QString& folder_path, const QString& path, int& read_error)
    {
        QFile file(QDir(folder_path).filePath(path));
        read_error = 0;
        errno = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            read_error = errno != 0 ? errno : EACCES;
            return false;
        }
        const qint64 size = file.size();
        const qint64 modified = QFileInfo(file).lastModified().toSecsSinceEpoch();
        if (!Zip.Begin_File(path, size, modified, !Is_Sound(path)))
            return false;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 total = 0;
        for (;;) {
            errno = 0;
            const qint64 read = file.read(Buffer.data(), Chunk_Bytes);
            if (read < 0) {
                read_error = errno != 0 ? errno : EIO;
                return false;
            }
            if (read == 0)
                break;
            total += read;
            // A file that grew while it was read would not match its header.
            if (total > size) {
                read_error = EAGAIN;
                return false;
            }
            hash.addData(QByteArrayView(Buffer.constData(), read));
            if (!Zip.Write(Buffer.constData(), read))
                return false;
        }
        if (total != size) {
            read_error = EAGAIN;
            return false;
        }
        Manifest.Members.append({path, size, QString::fromLatin1(hash.result().toHex())});
        return true;
    }

private:
    TZip_Writer& Zip;
    TBackup_Manifest& Manifest;
    QByteArray Buffer = QByteArray(Chunk_Bytes, Qt::Uninitialized);
};

QString Folder_Name_Of(const QString& folder_path)
{
    return QFileInfo(QDir::cleanPath(folder_path)).fileName();
}

QString Backup_Failed_Lead(const QString& folder_path, const QString& archive_path)
{
    return Lang_Text(QStringLiteral(u"تعذر النسخ الاحتياطي لمجلد البيانات \"%1\" إلى \"%2\"، ولم يُكتب أي ملف."),
                     QStringLiteral("The data folder \"%1\" could not be backed up to \"%2\"; no archive was written."))
        .arg(Folder_Name_Of(folder_path), QDir::toNativeSeparators(archive_path));
}

}  // namespace

TBackup_Outcome Backup_Data_Folder(const QString& folder_path, const QString& archive_path,
                                   TProgress_Indicator* progress, const QDateTime& now)
{
    TBackup_Outcome outcome;
    const auto fail = [&](TBackup_Result result, const QString& reason, const QString& details = {}) {
        outcome.Kind = result;
        outcome.Text = Backup_Failed_Lead(folder_path, archive_path) + QLatin1Char('\n') + reason;
        outcome.Details = details;
        return outcome;
    };
    const QString folder = QDir::cleanPath(QFileInfo(folder_path).absoluteFilePath());
    const QString archive = QDir::cleanPath(QFileInfo(archive_path).absoluteFilePath());
    if (!Is_Valid_Data_Folder(folder))
        return fail(TBackup_Result::No_Folder, Not_Data_Folder_Message());
    if (archive.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive))
        return fail(TBackup_Result::Inside_Folder,
                    Lang_Text(QStringLiteral(u"لا يُحفظ ملف النسخة الاحتياطية داخل مجلد البيانات نفسه. اختر مكاناً آخر."),
                              QStringLiteral("A backup is not kept inside the data folder it backs up. Choose "
                                             "another place.")));
    if (QFileInfo(archive).isDir())
        return fail(TBackup_Result::Failed, Describe_Copy_Failure({TCopy_Outcome::TStep::Rename, archive,
                                                                   QFileInfo(archive).path(), EISDIR}));

    const QString database_path = Database_File_Path(folder);
    const QString database = QDir(folder).relativeFilePath(database_path);
    TDatabase_Snapshot snapshot;
    try {
        snapshot = Take_Database_Snapshot(database_path);
    } catch (const TDatabase_Error& error) {
        return fail(TBackup_Result::Database_Problem, error.Text, error.Details);
    }
    TFolder_Contents contents;
    Collect(folder, folder, database, contents);

    TBackup_Manifest& manifest = outcome.Manifest;
    manifest.Jaras_Version = Jaras_Version();
    manifest.Schema_Version = snapshot.Schema_Version;
    manifest.Folder_Name = Folder_Name_Of(folder);
    manifest.Made_At = now.toUTC();
    manifest.Alarms = snapshot.Alarms;
    manifest.Tables = snapshot.Tables;
    manifest.Folders = contents.Folders;
    QSet<QString> stored;
    for (const QString& file : std::as_const(contents.Files)) {
        if (file.startsWith(QStringLiteral("Songs/"), Qt::CaseInsensitive)) {
            ++manifest.Sounds;
            stored.insert(file.toLower());
        }
    }
    for (const TAlarm_Sound& sound : std::as_const(snapshot.Alarm_Sounds)) {
        if (!sound.Extension.isEmpty()
            && !stored.contains(QStringLiteral("songs/%1.%2").arg(sound.Id).arg(sound.Extension).toLower()))
            manifest.Alarms_Without_Sound << sound.Id;
    }

    const QString destination = QFileInfo(archive).path();
    const auto write_failed = [&](int error) {
        return fail(TBackup_Result::Failed,
                    Describe_Copy_Failure({TCopy_Outcome::TStep::Write_Out, archive, destination,
                                           error != 0 ? error : EIO}));
    };
    TWork_Archive work(archive);
    if (work.Handle < 0)
        return write_failed(work.Error);
    {
        TZip_Writer zip(work.Handle);
        TBackup_Writer writer(zip, manifest);
        const auto zip_failed = [&] {
            const QString details = zip.Error_Text();
            TBackup_Outcome failed = write_failed(zip.Error_Number() != 0 ? zip.Error_Number() : errno);
            failed.Details = details;
            return failed;
        };
        for (const QString& sub_folder : std::as_const(contents.Folders)) {
            if (!zip.Add_Folder(sub_folder, QFileInfo(QDir(folder).filePath(sub_folder)).lastModified().toSecsSinceEpoch()))
                return zip_failed();
        }
        if (!writer.Add_Bytes(database, snapshot.Bytes, now.toSecsSinceEpoch()))
            return zip_failed();
        snapshot.Bytes.clear();
        for (int index = 0; index < contents.Files.size(); ++index) {
            const QString& file = contents.Files.at(index);
            int read_error = 0;
            if (!writer.Add_File(folder, file, read_error)) {
                if (read_error == 0)
                    return zip_failed();
                return fail(TBackup_Result::Failed, Describe_Copy_Failure({TCopy_Outcome::TStep::Copy_File,
                                                                           QDir(folder).filePath(file), archive,
                                                                           read_error == EAGAIN ? EBUSY : read_error}));
            }
            if (progress)
                progress->Set_Position(int((index + 1) * 100LL / (contents.Files.size() + 1)));
        }
        if (!writer.Add_Bytes(Backup_Manifest_Name(), Manifest_To_Json(manifest), now.toSecsSinceEpoch())
            || !zip.Close())
            return zip_failed();
        // The manifest lists the members before it, not itself.
        manifest.Members.removeLast();
    }
    if (const int error = work.Finish(); error != 0)
        return write_failed(error);
    if (const TFile_Outcome moved = Rename_Replacing(work.Path, archive); !moved.Ok())
        return write_failed(moved.Error);
    work.Release();
    Sync_Folder(destination);
    if (progress)
        progress->Set_Position(100);
    outcome.Kind = TBackup_Result::Done;
    return outcome;
}
