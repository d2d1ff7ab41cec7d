// Restoring a data folder from its backup archive. The archive is read twice: first its
// directory and manifest alone, so that a foreign, cut, newer or hostile archive is
// refused before a byte is written; then every member into a hidden new folder, each
// checked against its SHA-256 as it is written. The folder is renamed into place only
// when its database, its files and every alarm's sound are whole.

#include "store/folder_backup.h"

#include "store/backup_texts.h"
#include "store/data_folders.h"
#include "store/database_check.h"
#include "store/database_snapshot.h"
#include "store/folder_work_copy.h"
#include "store/schema.h"
#include "store/stored_files.h"
#include "store/zip_archive.h"
#include "core/path_case.h"
#include "core/progress_indicator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr qint64 Chunk_Bytes = 256 * 1024;
// A manifest lists a few thousand members; anything far larger is no manifest of ours.
constexpr qint64 Manifest_Limit = 16 * 1024 * 1024;

TRestore_Outcome Refused(TRestore_Result kind, const QString& text, const QString& details = {})
{
    TRestore_Outcome outcome;
    outcome.Kind = kind;
    outcome.Text = text + QLatin1Char('\n') + Nothing_Restored_Text();
    outcome.Details = details;
    return outcome;
}

// Why an archive that libarchive cannot open is refused: a zip's beginning without its
// end was cut short; anything else is no zip.
TRestore_Outcome Unopened(const QString& archive, const QString& details)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(TRestore_Result::Cannot_Read, Archive_Unreadable_Text(archive, file.errorString()));
    const QByteArray head = file.read(4);
    if (head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4))
        return Refused(TRestore_Result::Truncated, Archive_Truncated_Text(archive), details);
    return Refused(TRestore_Result::Not_Zip, Not_Zip_Text(archive), details);
}

// Opens the archive and hands each member that stays inside the folder and is a file or
// a folder to `visit`, in the order of its central directory. The first refusal, of the
// walk or of `visit`, ends it.
TRestore_Outcome Walk_Members(
    const QString& archive,
    const std::function<TRestore_Outcome(TZip_Reader& reader, const TZip_Member& member, const QString& path)>& visit)
{
    TZip_Reader reader;
    if (!reader.Open(archive))
        return Unopened(archive, reader.Error_Text());
    TZip_Member member;
    for (;;) {
        const TZip_Reader::TNext next = reader.Next(member);
        if (next == TZip_Reader::TNext::End)
            return {};
        if (next == TZip_Reader::TNext::Failed)
            return Refused(TRestore_Result::Damaged_Member, Archive_Damaged_Text(archive), reader.Error_Text());
        if (!Is_Safe_Member_Path(member.Raw_Path))
            return Refused(TRestore_Result::Unsafe_Member, Unsafe_Member_Text(archive, member.Raw_Path));
        if (member.Is_Other)
            return Refused(TRestore_Result::Unsafe_Member, Link_Member_Text(archive, member.Raw_Path));
        if (TRestore_Outcome visited = visit(reader, member, Member_Path(member.Raw_Path));
            !visited.Is(TRestore_Result::Done))
            return visited;
    }
}

struct TListed_Member
{
    QString Path;
    qint64 Size = 0;
};

// Reads the current member, which is the manifest, into memory.
bool Read_Small_Member(TZip_Reader& reader, QByteArray& bytes)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = reader.Read(buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        bytes.append(buffer.constData(), read);
        if (bytes.size() > Manifest_Limit)
            return false;
    }
}

// The member list checked against the manifest: every file listed once with its size,
// none missing, none added.
TRestore_Outcome Match_Members(const QString& archive, const TBackup_Manifest& manifest,
                               const QList<TListed_Member>& files)
{
    QHash<QString, const TBackup_Member*> listed;
    for (const TBackup_Member& member : manifest.Members) {
        if (!Is_Safe_Member_Path(member.Path) || listed.contains(member.Path.toLower()))
            return Refused(TRestore_Result::Unsafe_Member, Unsafe_Member_Text(archive, member.Path));
        listed.insert(member.Path.toLower(), &member);
    }
    for (const TListed_Member& file : files) {
        const TBackup_Member* member = listed.take(file.Path.toLower());
        if (member == nullptr)
            return Refused(TRestore_Result::Altered, Altered_Text(archive, file.Path, TAltered_Why::Not_Listed));
        if (member->Path != file.Path || (file.Size >= 0 && member->Size != file.Size))
            return Refused(TRestore_Result::Altered, Altered_Text(archive, file.Path, TAltered_Why::Size));
    }
    if (!listed.isEmpty())
        return Refused(TRestore_Result::Altered,
                       Altered_Text(archive, listed.begin().value()->Path, TAltered_Why::Missing));
    return {};
}

// Writes the current member to a new file `target` (never over one), checking its size
// and SHA-256 against the manifest's.
TRestore_Outcome Unpack_Member(TZip_Reader& reader, const QString& archive, const TBackup_Member& member,
                               const QString& target, QByteArray& buffer)
{
    const auto write_failed = [&](int error) {
        return Refused(TRestore_Result::Failed,
                       Describe_Copy_Failure({TCopy_Outcome::TStep::Copy_File, member.Path, QFileInfo(target).path(),
                                              error != 0 ? error : EIO}));
    };
    errno = 0;
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
        return write_failed(errno);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 total = 0;
    int error = 0;
    bool damaged = false;
    while (error == 0) {
        const qint64 read = reader.Read(buffer.data(), buffer.size());
        if (read < 0) {
            damaged = true;
            break;
        }
        if (read == 0)
            break;
        total += read;
        hash.addData(QByteArrayView(buffer.constData(), read));
        for (qint64 done = 0; done < read && error == 0;) {
            const ssize_t written = ::write(out, buffer.constData() + done, size_t(read - done));
            if (written < 0 && errno != EINTR)
                error = errno;
            else if (written > 0)
                done += written;
        }
    }
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (damaged)
        return Refused(TRestore_Result::Damaged_Member, Damaged_Member_Text(archive, member.Path), reader.Error_Text());
    if (error != 0)
        return write_failed(error);
    if (total != member.Size)
        return Refused(TRestore_Result::Altered, Altered_Text(archive, member.Path, TAltered_Why::Size));
    if (QString::fromLatin1(hash.result().toHex()) != member.Sha256.toLower())
        return Refused(TRestore_Result::Altered, Altered_Text(archive, member.Path, TAltered_Why::Hash));
    return {};
}

// The restored folder's database: whole, of a schema this version knows, and every
// alarm's sound present (but those the backup already lacked and said so).
TRestore_Outcome Check_Restored(const QString& archive, const QString& folder, const TBackup_Manifest& manifest)
{
    if (!Is_Valid_Data_Folder(folder))
        return Refused(TRestore_Result::Not_Whole, Not_Whole_Text(archive));
    const QString database = Database_File_Path(folder);
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(database).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    const auto close = qScopeGuard([&] { sqlite3_close_v2(handle); });
    TDatabase_Check check = Check_Database_Header(database);
    if (check.Problem == TDatabase_Failure::None && code != SQLITE_OK)
        check = {TDatabase_Failure::Damaged, {}, QString::fromUtf8(sqlite3_errstr(code))};
    if (check.Problem == TDatabase_Failure::None)
        check = Check_Whole_Database(handle);
    if (check.Problem == TDatabase_Failure::Newer_Schema)
        return Refused(TRestore_Result::Newer_Version, Newer_Version_Text(archive, manifest.Jaras_Version),
                       check.Engine_Text);
    if (check.Problem != TDatabase_Failure::None)
        return Refused(TRestore_Result::Database_Problem, Database_In_Archive_Text(archive), check.Engine_Text);
    QList<int> missing;
    try {
        const QSet<int> known_missing(manifest.Alarms_Without_Sound.cbegin(), manifest.Alarms_Without_Sound.cend());
        for (const TAlarm_Sound& sound : Read_Alarm_Sounds(handle)) {
            if (sound.Extension.isEmpty() || known_missing.contains(sound.Id))
                continue;
            const QString stored = QStringLiteral("Songs/%1.%2").arg(sound.Id).arg(sound.Extension);
            if (!QFileInfo(Find_Path_Ignoring_Case(folder, stored)).isFile())
                missing << sound.Id;
        }
    } catch (const TDatabase_Error& error) {
        return Refused(TRestore_Result::Database_Problem, Database_In_Archive_Text(archive), error.Details);
    }
    if (!missing.isEmpty())
        return Refused(TRestore_Result::Sound_Missing, Sounds_Missing_Text(archive, missing));
    return {};
}

}  // namespace

TRestore_Outcome Inspect_Backup(const QString& archive_path)
{
    const QString archive = QDir::cleanPath(QFileInfo(archive_path).absoluteFilePath());
    if (!QFileInfo(archive).isFile())
        return Refused(TRestore_Result::Cannot_Read, Archive_Unreadable_Text(archive, {}));
    std::optional<TBackup_Manifest> manifest;
    bool manifest_seen = false;
    QList<TListed_Member> files;
    QSet<QString> names;
    const TRestore_Outcome walked = Walk_Members(archive, [&](TZip_Reader& reader, const TZip_Member& member,
                                                             const QString& path) {
        // Two names that one folder cannot tell apart: which would win is not the archive's to say.
        if (names.contains(path.toLower()))
            return Refused(TRestore_Result::Unsafe_Member, Twice_Member_Text(archive, path));
        names.insert(path.toLower());
        if (member.Is_Encrypted)
            return Refused(TRestore_Result::Damaged_Member, Damaged_Member_Text(archive, path));
        if (member.Is_Folder)
            return TRestore_Outcome{};
        if (path != Backup_Manifest_Name()) {
            files.append({path, member.Size});
            return TRestore_Outcome{};
        }
        QByteArray json;
        manifest_seen = true;
        if (!Read_Small_Member(reader, json))
            return Refused(TRestore_Result::Damaged_Member, Damaged_Member_Text(archive, path), reader.Error_Text());
        manifest = Manifest_From_Json(json);
        return TRestore_Outcome{};
    });
    if (!walked.Is(TRestore_Result::Done))
        return walked;
    if (!manifest_seen)
        return Refused(TRestore_Result::Not_Backup, Not_Backup_Text(archive));
    if (!manifest)
        return Refused(TRestore_Result::Not_Backup, Bad_Manifest_Text(archive));
    if (manifest->Format > Backup_Format || manifest->Schema_Version > Schema_Version)
        return Refused(TRestore_Result::Newer_Version, Newer_Version_Text(archive, manifest->Jaras_Version));
    TRestore_Outcome outcome = Match_Members(archive, *manifest, files);
    outcome.Manifest = *manifest;
    return outcome;
}

TRestore_Outcome Restore_Data_Folder(const QString& root_path, const QString& archive_path, const QString& name,
                                     TProgress_Indicator* progress)
{
    Remove_Abandoned_Building_Folders(root_path, QDateTime::currentDateTimeUtc());
    const QString archive = QDir::cleanPath(QFileInfo(archive_path).absoluteFilePath());
    TRestore_Outcome inspected = Inspect_Backup(archive);
    if (!inspected.Is(TRestore_Result::Done))
        return inspected;
    const TBackup_Manifest manifest = inspected.Manifest;
    const QString folder_name = name.isEmpty() ? manifest.Folder_Name : name;
    const auto refuse_name = [&](TRestore_Result kind, const QString& text) {
        TRestore_Outcome outcome;
        outcome.Kind = kind;
        outcome.Text = text;
        outcome.Name = folder_name;
        return outcome;
    };
    if (!Is_Acceptable_Folder_Name(folder_name))
        return refuse_name(TRestore_Result::Bad_Name, Describe_Create_Folder_Result(TCreate_Folder_Result::Bad_Name,
                                                                                    folder_name, root_path));
    if (Data_Folder_Name_Taken(root_path, folder_name))
        return refuse_name(TRestore_Result::Name_Taken, Name_Taken_Message());

    const QString target = QDir(root_path).filePath(folder_name);
    const auto write_failed = [&](TCopy_Outcome::TStep step, const QString& path, int error) {
        return Refused(TRestore_Result::Failed,
                       Describe_Copy_Failure({step, path, root_path, error != 0 ? error : EIO}));
    };
    if (const TFile_Outcome made = Make_Folder(root_path); !made.Ok())
        return write_failed(TCopy_Outcome::TStep::Make_Folder, root_path, made.Error);
    int error = 0;
    const QString building = Make_Hidden_Work_Folder(root_path, Building_Folder_Prefix(), error);
    if (building.isEmpty())
        return write_failed(TCopy_Outcome::TStep::Make_Folder, target, error);
    TWork_Folder remove_building(building);

    QHash<QString, const TBackup_Member*> listed;
    for (const TBackup_Member& member : manifest.Members)
        listed.insert(member.Path, &member);
    QByteArray buffer(Chunk_Bytes, Qt::Uninitialized);
    QSet<QString> unpacked;
    // The archive is read again, and checked again as it is: it may have been replaced
    // since it was inspected.
    const TRestore_Outcome walked = Walk_Members(archive, [&](TZip_Reader& reader, const TZip_Member& member,
                                                             const QString& path) {
        const QString to = QDir(building).filePath(path);
        if (member.Is_Folder) {
            if (!QDir().mkpath(to))
                return write_failed(TCopy_Outcome::TStep::Make_Folder, QDir(target).filePath(path), errno);
            return TRestore_Outcome{};
        }
        if (path == Backup_Manifest_Name())
            return TRestore_Outcome{};
        const TBackup_Member* expected = listed.value(path);
        if (expected == nullptr || unpacked.contains(path))
            return Refused(TRestore_Result::Altered, Altered_Text(archive, path, TAltered_Why::Not_Listed));
        if (const TFile_Outcome made = Make_Folder(QFileInfo(to).path()); !made.Ok())
            return write_failed(TCopy_Outcome::TStep::Make_Folder, QDir(target).filePath(path), made.Error);
        if (TRestore_Outcome written = Unpack_Member(reader, archive, *expected, to, buffer);
            !written.Is(TRestore_Result::Done))
            return written;
        unpacked.insert(path);
        if (progress)
            progress->Set_Position(int(unpacked.size() * 100LL / (manifest.Members.size() + 1)));
        return TRestore_Outcome{};
    });
    if (!walked.Is(TRestore_Result::Done))
        return walked;
    for (const TBackup_Member& listed_member : manifest.Members) {
        if (!unpacked.contains(listed_member.Path))
            return Refused(TRestore_Result::Altered, Altered_Text(archive, listed_member.Path, TAltered_Why::Missing));
    }
    for (const QString& sub_folder : manifest.Folders) {
        if (Is_Safe_Member_Path(sub_folder) && !QDir().mkpath(QDir(building).filePath(sub_folder)))
            return write_failed(TCopy_Outcome::TStep::Make_Folder, QDir(target).filePath(sub_folder), errno);
    }
    if (TRestore_Outcome checked = Check_Restored(archive, building, manifest); !checked.Is(TRestore_Result::Done))
        return checked;

    if (const TFile_Outcome synced = Sync_File_System(building); !synced.Ok())
        return write_failed(TCopy_Outcome::TStep::Write_Out, target, synced.Error);
    if (Data_Folder_Name_Taken(root_path, folder_name))
        return refuse_name(TRestore_Result::Name_Taken, Name_Taken_Message());
    // Never over a folder that appeared meanwhile: QDir's rename does not replace.
    if (!QDir().rename(building, target))
        return write_failed(TCopy_Outcome::TStep::Rename, target, errno);
    remove_building.Release();
    Sync_Folder(root_path);
    // The hidden building folder was private to its maker; a data folder is not.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (progress)
        progress->Set_Position(100);
    TRestore_Outcome outcome;
    outcome.Manifest = manifest;
    outcome.Name = folder_name;
    return outcome;
}
