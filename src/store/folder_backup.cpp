// Writing a data folder's backup archive. The database is copied first, in one moment,
// then the files; the manifest, written last, lists what was written with its SHA-256.

#include "store/folder_backup.h"

#include "store/backup_texts.h"
#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/database_snapshot.h"
#include "store/schema.h"
#include "store/folder_work_copy.h"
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
#include <QHash>
#include <QSet>

#include <cerrno>

#include <dirent.h>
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

// A path of the data folder that a restore would refuse as a member's name: one holding
// "\", ":" or a control character (Is_Safe_Member_Path), or one whose name the system
// gave in bytes that are not readable text, so that it cannot be opened again by that name.
bool Is_Refused_Name(const QString& folder, const QString& relative)
{
    if (!Is_Safe_Member_Path(relative))
        return true;
    struct stat status {};
    return ::lstat(QFile::encodeName(QDir(folder).filePath(relative)).constData(), &status) != 0;
}

// The entries of `folder` whose names are bytes that are not text: Qt's listing passes
// them over, and no name can reach them again. Found on the folder as it lies, to be
// told, not silently lost.
QStringList Unreadable_Names(const QString& folder)
{
    QStringList names;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == ".." || raw.startsWith('.'))
            continue;
        if (QFile::encodeName(QFile::decodeName(raw)) != raw)
            names << QFile::decodeName(raw);
    }
    ::closedir(directory);
    names.sort();
    return names;
}

// The files of the data folder that the folder itself needs, as they are spelled on the
// disk: the placeholder sound, every alarm's stored sound that is there, the clock's job
// record. The database goes in as its snapshot.
QSet<QString> Program_Files(const QString& folder, const QString& database, const QList<TAlarm_Sound>& sounds)
{
    QStringList wanted{QStringLiteral("data/port.mp3"), QFileInfo(database).path() + QStringLiteral("/Clock_Jobs.txt"),
                       QFileInfo(database).path() + QStringLiteral("/Clock_Programmed.txt")};
    for (const TAlarm_Sound& sound : sounds) {
        if (!sound.Extension.isEmpty())
            wanted << QStringLiteral("Songs/%1.%2").arg(sound.Id).arg(sound.Extension);
    }
    QSet<QString> files;
    for (const QString& relative : std::as_const(wanted)) {
        const QString found = Find_Path_Ignoring_Case(folder, relative);
        if (QFileInfo(found).isFile())
            files.insert(QDir(folder).relativeFilePath(found));
    }
    return files;
}

struct TFolder_Contents
{
    QStringList Folders;
    // Relative paths of the files, in a fixed order.
    QStringList Files;
    QList<TLeft_Out> Left_Out;
    // A file the folder needs that cannot go in, and why; empty when none.
    QString Refused_Program_File;
    TLeft_Out::TWhy Refused_Why = TLeft_Out::TWhy::Name;
};

class TCollector
{
public:
    TCollector(const QString& base, const QString& database, const QSet<QString>& program_files, qint64 limit)
        : Base(base), Database(database), Program_Files(program_files), Limit(limit)
    {
        for (const QString& file : program_files) {
            for (QString path = file; !path.isEmpty(); path = Parent_Of(path))
                Program_Paths.insert(path);
        }
        Program_Paths.insert(database);
        Program_Paths.insert(QFileInfo(database).path());
        Program_Paths.insert(QDir(base).relativeFilePath(Find_Path_Ignoring_Case(base, QStringLiteral("Profiles"))));
    }

    // Every regular file and folder under `folder`, relative to the base, except hidden
    // entries (work files of changes in progress), links, the prepared sound folder and
    // the database with its journals, which the snapshot stands for. What a restore would
    // refuse is left out and listed, or, for what the folder needs, named as refused.
    void Collect(const QString& folder, TFolder_Contents& contents)
    {
        const QFileInfoList entries
            = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
        // Of names that one folder cannot tell apart, the one the program reads (as
        // Find_Path_Ignoring_Case finds it) goes in, else the first by name.
        QHash<QString, QString> kept;
        for (const QFileInfo& entry : entries) {
            const QString relative = Relative(entry);
            const QString key = entry.fileName().toLower();
            if (!entry.isSymLink() && (!kept.contains(key) || Program_Paths.contains(relative)))
                kept.insert(key, relative);
        }
        const bool top = QDir(folder) == QDir(Base);
        for (const QString& name : Unreadable_Names(folder))
            contents.Left_Out.append({QDir(Base).relativeFilePath(QDir(folder).filePath(name)), TLeft_Out::TWhy::Name});
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink())
                continue;
            const QString relative = Relative(entry);
            if (entry.isDir() && relative.compare(QStringLiteral("Profiles/Sounds"), Qt::CaseInsensitive) == 0)
                continue;
            if (entry.isFile() && Is_Database_File(relative))
                continue;
            if (!entry.isDir() && !entry.isFile())
                continue;
            // The manifest's own name at the top would be taken for the manifest.
            const bool manifest_twin = top && entry.fileName().compare(Backup_Manifest_Name(), Qt::CaseInsensitive) == 0;
            if (manifest_twin || kept.value(entry.fileName().toLower()) != relative) {
                Leave_Out(relative, TLeft_Out::TWhy::Letter_Case, contents);
                continue;
            }
            if (Is_Refused_Name(Base, relative)) {
                Leave_Out(relative, TLeft_Out::TWhy::Name, contents);
                continue;
            }
            if (entry.isDir()) {
                contents.Folders << relative;
                Collect(entry.filePath(), contents);
            } else if (entry.size() > Limit) {
                Leave_Out(relative, TLeft_Out::TWhy::Size, contents);
            } else {
                contents.Files << relative;
            }
        }
    }

private:
    static QString Parent_Of(const QString& path)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : path.left(slash);
    }
    QString Relative(const QFileInfo& entry) const { return QDir(Base).relativeFilePath(entry.filePath()); }
    bool Is_Database_File(const QString& relative) const
    {
        return relative.compare(Database, Qt::CaseInsensitive) == 0
            || relative.startsWith(Database + QLatin1Char('-'), Qt::CaseInsensitive);
    }
    // A file or folder the folder needs is never left out: the backup fails naming it.
    void Leave_Out(const QString& relative, TLeft_Out::TWhy why, TFolder_Contents& contents) const
    {
        if (Program_Paths.contains(relative) && contents.Refused_Program_File.isEmpty()) {
            // A folder on the way to a needed file is named by that file.
            QString named = relative;
            for (const QString& file : Program_Files) {
                if (file == relative || file.startsWith(relative + QLatin1Char('/'))) {
                    named = file;
                    break;
                }
            }
            contents.Refused_Program_File = named;
            contents.Refused_Why = why;
            return;
        }
        contents.Left_Out.append({relative, why});
    }

    QString Base;
    QString Database;
    QSet<QString> Program_Files;
    QSet<QString> Program_Paths;
    qint64 Limit;
};

// An archive written in a marked work folder beside its final place, under its final
// name; the work folder and whatever is still in it go when this goes out of scope. A
// work folder rather than a bare hidden file, so that what a killed backup leaves carries
// a marker of ours, and the next backup removes only that.
class TWork_Archive
{
public:
    explicit TWork_Archive(const QString& final_path)
    {
        const QFileInfo final_file(final_path);
        Folder = Make_Hidden_Work_Folder(final_file.path(), TWork_Purpose::Backup_Archive, Error);
        if (Folder.isEmpty())
            return;
        Path = QDir(Folder).filePath(final_file.fileName());
        errno = 0;
        // An archive is an ordinary file: the permissions any new file gets.
        Handle = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Handle < 0)
            Error = errno != 0 ? errno : EIO;
    }
    ~TWork_Archive()
    {
        if (Handle >= 0)
            ::close(Handle);
        if (!Folder.isEmpty())
            QDir(Folder).removeRecursively();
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

    int Handle = -1;
    int Error = 0;
    QString Folder;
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

QString Program_File_Refused_Text(const QString& file, TLeft_Out::TWhy why, qint64 limit)
{
    const QString shown = Shown_Member_Name(file);
    if (why == TLeft_Out::TWhy::Size)
        return Lang_Text(QStringLiteral(u"الملف \"%1\" الذي يحتاجه مجلد البيانات أكبر من %2 ميغابايت، أكبر حجم تستعيده "
                                        u"الاستعادة لملف واحد، ولذلك لا يمكن حفظه في نسخة احتياطية."),
                         QStringLiteral("The file \"%1\", which the data folder needs, is larger than %2 MB, the "
                                        "largest file a restore unpacks, so it cannot go into a backup."))
            .arg(shown, QString::number(double(limit) / (1024.0 * 1024.0), 'f', 1));
    if (why == TLeft_Out::TWhy::Letter_Case)
        return Lang_Text(QStringLiteral(u"يوجد بجانب الملف \"%1\" الذي يحتاجه مجلد البيانات ما يحمل الاسم نفسه بحالة أحرف "
                                        u"أخرى، والاستعادة لا تفرق بينهما. غيّر اسم الآخر ثم أعد المحاولة."),
                         QStringLiteral("Beside the file \"%1\", which the data folder needs, is another of the same "
                                        "name in other letter case, which a restore cannot tell apart. Rename the "
                                        "other one and try again."))
            .arg(shown);
    return Lang_Text(QStringLiteral(u"اسم الملف \"%1\" الذي يحتاجه مجلد البيانات يحتوي على \\ أو : أو حرف تحكم، أو ليس "
                                    u"نصاً مقروءاً، والاستعادة ترفض مثل هذا الاسم، ولذلك لا يمكن حفظه في نسخة احتياطية."),
                     QStringLiteral("The name of the file \"%1\", which the data folder needs, holds \\, : or a "
                                    "control character, or is not readable text; a restore refuses such a name, so "
                                    "it cannot go into a backup."))
        .arg(shown);
}

QString Backup_Failed_Lead(const QString& folder_path, const QString& archive_path)
{
    return Lang_Text(QStringLiteral(u"تعذر النسخ الاحتياطي لمجلد البيانات \"%1\" إلى \"%2\"، ولم يُكتب أي ملف."),
                     QStringLiteral("The data folder \"%1\" could not be backed up to \"%2\"; no archive was written."))
        .arg(Folder_Name_Of(folder_path), QDir::toNativeSeparators(archive_path));
}

}  // namespace

TBackup_Outcome Backup_Data_Folder(const QString& folder_path, const QString& archive_path,
                                   TProgress_Indicator* progress, const QDateTime& now, const TBackup_Limits& limits)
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
    TCollector(folder, database, Program_Files(folder, database, snapshot.Alarm_Sounds), limits.Member_Bytes)
        .Collect(folder, contents);
    if (!contents.Refused_Program_File.isEmpty())
        return fail(TBackup_Result::Program_File,
                    Program_File_Refused_Text(contents.Refused_Program_File, contents.Refused_Why, limits.Member_Bytes));
    if (snapshot.Bytes.size() > limits.Member_Bytes)
        return fail(TBackup_Result::Program_File,
                    Program_File_Refused_Text(database, TLeft_Out::TWhy::Size, limits.Member_Bytes));

    TBackup_Manifest& manifest = outcome.Manifest;
    manifest.Jaras_Version = Jaras_Version();
    manifest.Schema_Version = snapshot.Schema_Version;
    manifest.Folder_Name = Folder_Name_Of(folder);
    manifest.Made_At = now.toUTC();
    manifest.Alarms = snapshot.Alarms;
    manifest.Tables = snapshot.Tables;
    manifest.Folders = contents.Folders;
    manifest.Left_Out = contents.Left_Out;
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
    // What backups killed here an hour or more ago left goes first.
    Remove_Abandoned_Work_Folders(destination, TWork_Purpose::Backup_Archive, QDateTime::currentDateTimeUtc());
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
    // Whole only when a restore of this version accepts it: read back through the
    // restore's own checks before it takes the place of anything.
    if (const TRestore_Outcome read_back = Verify_Backup(work.Path, limits); !read_back.Is(TRestore_Result::Done))
        return fail(TBackup_Result::Failed, Lang_Text(u"لم تجتز النسخة المكتوبة فحص الاستعادة عند قراءتها من جديد:",
                                                      u"The archive written did not pass the restore's checks when "
                                                      u"it was read back:")
                                                + QLatin1Char('\n') + read_back.Text,
                    read_back.Details);
    if (const TFile_Outcome moved = Rename_Replacing(work.Path, archive); !moved.Ok())
        return write_failed(moved.Error);
    Sync_Folder(destination);
    if (progress)
        progress->Set_Position(100);
    outcome.Kind = TBackup_Result::Done;
    return outcome;
}
