// Restoring a data folder from its backup archive. The archive is read twice: first its
// directory and manifest alone, so that a foreign, cut, newer, oversized or hostile
// archive is refused before a byte is written; then every member into a hidden new
// folder, each held to its declared size and checked against its SHA-256 as it is
// written. A backup is read back through the same two readings before it is put in place. The folder is renamed into place only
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
#include <QStorageInfo>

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

// Where a checked reading of an archive's members puts them: nowhere (a backup read
// back before it is put in place) or into the new folder (a restore).
class TMember_Target
{
public:
    virtual ~TMember_Target() = default;
    // A folder member; Done or the refusal.
    virtual TRestore_Outcome Folder(const QString& path)
    {
        Q_UNUSED(path);
        return {};
    }
    // Starts the file member `path`: 0 or the system's error number.
    virtual int Begin_File(const QString& path)
    {
        Q_UNUSED(path);
        return 0;
    }
    // 0 or the system's error number.
    virtual int Write(const char* data, qint64 size)
    {
        Q_UNUSED(data);
        Q_UNUSED(size);
        return 0;
    }
    // Ends the file member begun last: 0 or the system's error number.
    virtual int End_File() { return 0; }
    // The refusal for a file member that could not be written.
    virtual TRestore_Outcome Write_Failed(const QString& path, int error)
    {
        Q_UNUSED(path);
        Q_UNUSED(error);
        return {};
    }
};

// Reads the current member through to `target`, checking it as it goes: never more than
// its declared size (an archive that inflates a member beyond it is refused before the
// excess is written), then its size and SHA-256 against the manifest's.
TRestore_Outcome Read_Member(TZip_Reader& reader, const QString& archive, const TBackup_Member& member,
                             TMember_Target& target, QByteArray& buffer)
{
    if (const int error = target.Begin_File(member.Path); error != 0)
        return target.Write_Failed(member.Path, error);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 total = 0;
    int error = 0;
    bool damaged = false;
    bool too_long = false;
    while (error == 0) {
        const qint64 read = reader.Read(buffer.data(), buffer.size());
        if (read < 0) {
            damaged = true;
            break;
        }
        if (read == 0)
            break;
        if (read > member.Size - total) {
            too_long = true;
            break;
        }
        total += read;
        hash.addData(QByteArrayView(buffer.constData(), read));
        error = target.Write(buffer.constData(), read);
    }
    if (const int ended = target.End_File(); ended != 0 && error == 0)
        error = ended;
    if (too_long)
        return Refused(TRestore_Result::Altered, Altered_Text(archive, member.Path, TAltered_Why::Size));
    if (damaged)
        return Refused(TRestore_Result::Damaged_Member, Damaged_Member_Text(archive, member.Path), reader.Error_Text());
    if (error != 0)
        return target.Write_Failed(member.Path, error);
    if (total != member.Size)
        return Refused(TRestore_Result::Altered, Altered_Text(archive, member.Path, TAltered_Why::Size));
    if (QString::fromLatin1(hash.result().toHex()) != member.Sha256.toLower())
        return Refused(TRestore_Result::Altered, Altered_Text(archive, member.Path, TAltered_Why::Hash));
    return {};
}

// The second reading of an inspected archive: every member once, as the manifest lists
// it, through Read_Member into `target`. The archive is checked again as it is read: it
// may have been replaced since it was inspected.
TRestore_Outcome Read_Members(const QString& archive, const TBackup_Manifest& manifest, TMember_Target& target,
                              TProgress_Indicator* progress)
{
    QHash<QString, const TBackup_Member*> listed;
    for (const TBackup_Member& member : manifest.Members)
        listed.insert(member.Path, &member);
    QByteArray buffer(Chunk_Bytes, Qt::Uninitialized);
    QSet<QString> read;
    const TRestore_Outcome walked = Walk_Members(archive, [&](TZip_Reader& reader, const TZip_Member& member,
                                                             const QString& path) {
        if (member.Is_Folder)
            return target.Folder(path);
        if (path == Backup_Manifest_Name())
            return TRestore_Outcome{};
        const TBackup_Member* expected = listed.value(path);
        if (expected == nullptr || read.contains(path))
            return Refused(TRestore_Result::Altered, Altered_Text(archive, path, TAltered_Why::Not_Listed));
        if (TRestore_Outcome written = Read_Member(reader, archive, *expected, target, buffer);
            !written.Is(TRestore_Result::Done))
            return written;
        read.insert(path);
        if (progress)
            progress->Set_Position(int(read.size() * 100LL / (manifest.Members.size() + 1)));
        return TRestore_Outcome{};
    });
    if (!walked.Is(TRestore_Result::Done))
        return walked;
    for (const TBackup_Member& listed_member : manifest.Members) {
        if (!read.contains(listed_member.Path))
            return Refused(TRestore_Result::Altered, Altered_Text(archive, listed_member.Path, TAltered_Why::Missing));
    }
    return {};
}

// Members written as new files (never over one) into the hidden folder being built.
class TFolder_Target : public TMember_Target
{
public:
    TFolder_Target(QString building, QString target, QString root)
        : Building(std::move(building)), Target(std::move(target)), Root(std::move(root))
    {
    }
    ~TFolder_Target() override { End_File(); }

    TRestore_Outcome Folder(const QString& path) override
    {
        if (const TFile_Outcome made = Make_Folder(QDir(Building).filePath(path)); !made.Ok())
            return Failed(TCopy_Outcome::TStep::Make_Folder, QDir(Target).filePath(path), made.Error);
        return {};
    }
    int Begin_File(const QString& path) override
    {
        const QString to = QDir(Building).filePath(path);
        if (const TFile_Outcome made = Make_Folder(QFileInfo(to).path()); !made.Ok())
            return made.Error;
        errno = 0;
        Handle = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return Handle < 0 ? (errno != 0 ? errno : EIO) : 0;
    }
    int Write(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size;) {
            const ssize_t written = ::write(Handle, data + done, size_t(size - done));
            if (written < 0 && errno != EINTR)
                return errno;
            if (written > 0)
                done += written;
        }
        return 0;
    }
    int End_File() override
    {
        if (Handle < 0)
            return 0;
        const int error = ::close(Handle) == 0 ? 0 : errno;
        Handle = -1;
        return error;
    }
    TRestore_Outcome Write_Failed(const QString& path, int error) override
    {
        return Failed(TCopy_Outcome::TStep::Copy_File, path, error);
    }
    TRestore_Outcome Failed(TCopy_Outcome::TStep step, const QString& path, int error) const
    {
        return Refused(TRestore_Result::Failed,
                       Describe_Copy_Failure({step, path, step == TCopy_Outcome::TStep::Copy_File
                                                              ? QFileInfo(QDir(Target).filePath(path)).path()
                                                              : Root,
                                              error != 0 ? error : EIO}));
    }

private:
    QString Building;
    QString Target;
    QString Root;
    int Handle = -1;
};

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
    if (check.Problem == TDatabase_Failure::Newer_Schema) {
        int schema = manifest.Schema_Version;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "pragma user_version", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            schema = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return Refused(TRestore_Result::Newer_Version, Newer_Schema_Text(archive, schema, Schema_Version),
                       check.Engine_Text);
    }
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

TRestore_Outcome Inspect_Backup(const QString& archive_path, const TBackup_Limits& limits)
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
    if (manifest->Format > Backup_Format)
        return Refused(TRestore_Result::Newer_Version, Newer_Layout_Text(archive, manifest->Format, Backup_Format));
    if (manifest->Schema_Version > Schema_Version)
        return Refused(TRestore_Result::Newer_Version,
                       Newer_Schema_Text(archive, manifest->Schema_Version, Schema_Version));
    TRestore_Outcome outcome = Match_Members(archive, *manifest, files);
    if (outcome.Is(TRestore_Result::Done)) {
        // Sizes as both the directory and the manifest declare them (Match_Members made
        // them agree); the bytes are held to them as they are read.
        for (const TBackup_Member& member : std::as_const(manifest->Members)) {
            if (member.Size > limits.Member_Bytes)
                return Refused(TRestore_Result::Too_Large,
                               Too_Large_Member_Text(archive, member.Path, member.Size, limits.Member_Bytes));
        }
    }
    outcome.Manifest = *manifest;
    return outcome;
}

TRestore_Outcome Verify_Backup(const QString& archive_path, const TBackup_Limits& limits)
{
    const QString archive = QDir::cleanPath(QFileInfo(archive_path).absoluteFilePath());
    const TRestore_Outcome inspected = Inspect_Backup(archive, limits);
    if (!inspected.Is(TRestore_Result::Done))
        return inspected;
    TMember_Target nowhere;
    TRestore_Outcome read = Read_Members(archive, inspected.Manifest, nowhere, nullptr);
    read.Manifest = inspected.Manifest;
    return read;
}

TRestore_Outcome Restore_Data_Folder(const QString& root_path, const QString& archive_path, const QString& name,
                                     TProgress_Indicator* progress, const TBackup_Limits& limits)
{
    Remove_Abandoned_Building_Folders(root_path, QDateTime::currentDateTimeUtc());
    const QString archive = QDir::cleanPath(QFileInfo(archive_path).absoluteFilePath());
    TRestore_Outcome inspected = Inspect_Backup(archive, limits);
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
    // The room is counted before anything is written: an archive that declares more than
    // the disk holds never fills it.
    qint64 needed = 0;
    for (const TBackup_Member& member : manifest.Members)
        needed += member.Size;
    const QStorageInfo disk(root_path);
    if (disk.isValid() && needed > disk.bytesAvailable())
        return Refused(TRestore_Result::No_Room, No_Room_Text(archive, needed, disk.bytesAvailable(), disk.rootPath()));
    int error = 0;
    const QString building = Make_Hidden_Work_Folder(root_path, TWork_Purpose::New_Data_Folder, error);
    if (building.isEmpty())
        return write_failed(TCopy_Outcome::TStep::Make_Folder, target, error);
    TWork_Folder remove_building(building);

    {
        TFolder_Target into(building, target, root_path);
        if (TRestore_Outcome read = Read_Members(archive, manifest, into, progress); !read.Is(TRestore_Result::Done))
            return read;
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
    Remove_Work_Marker(target);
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
