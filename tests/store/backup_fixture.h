#pragma once
// What the backup tests share: a school's data folder with two alarms and their sounds,
// the archive's place, and ways to read an archive's members, change them and list the
// manifest again, so that only the check a case is about can find the fault.

#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "support/raw_zip.h"
#include "core/program_values.h"
#include "store/backup_manifest.h"
#include "store/zip_archive.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

inline const char* const Fixture_Rows[] = {
    "insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Morning', 1, -1)",
    "insert into tbl_time (id, profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
    "lesson_finish_time, alarm_type, controlport_number, control_duration, file_duration, file_name, extension, "
    "description, task_name, day1, day3) values "
    "(1, 1, '07:30:00', 0, 0, '00:00:00', 0, 1, 0, 2500, 'bell.mp3', 'mp3', 'Bell', '', -1, -1), "
    "(2, 1, '04:10:00', -1, -1, '00:00:00', 0, 1, 0, 3500, 'adhan.wma', 'wma', 'Adhan', '', 0, -1)",
};

// Every file under `folder`, hidden ones too, relative, with its bytes.
inline QMap<QString, QByteArray> Files_Of(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), Read_File(path));
    }
    return files;
}

inline QStringList Root_Entries(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The members of an archive, read back, in their order.
inline QList<TRaw_Member> Members_Of(const QString& archive)
{
    QList<TRaw_Member> members;
    TZip_Reader reader;
    if (!reader.Open(archive))
        return members;
    TZip_Member member;
    QByteArray buffer(65536, Qt::Uninitialized);
    while (reader.Next(member) == TZip_Reader::TNext::Member) {
        TRaw_Member raw{member.Raw_Path, {}, member.Is_Folder ? quint32(S_IFDIR | 0755) : quint32(S_IFREG | 0644)};
        for (qint64 read; (read = reader.Read(buffer.data(), buffer.size())) > 0;)
            raw.Data.append(buffer.constData(), read);
        members << raw;
    }
    return members;
}

inline TRaw_Member* Member(QList<TRaw_Member>& members, const QString& name)
{
    for (TRaw_Member& member : members)
        if (member.Name == name)
            return &member;
    return nullptr;
}

// Rewrites the manifest so that it lists `member`'s new bytes: only the check that the
// case is about can then find the fault.
inline void Relist(QList<TRaw_Member>& members, const QString& name, bool drop = false)
{
    TRaw_Member* manifest_member = Member(members, Backup_Manifest_Name());
    TBackup_Manifest manifest = *Manifest_From_Json(manifest_member->Data);
    for (qsizetype i = 0; i < manifest.Members.size(); ++i) {
        if (manifest.Members[i].Path != name)
            continue;
        if (drop) {
            manifest.Members.removeAt(i);
        } else {
            const QByteArray& data = Member(members, name)->Data;
            manifest.Members[i].Size = data.size();
            manifest.Members[i].Sha256
                = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
        }
        break;
    }
    manifest_member->Data = Manifest_To_Json(manifest);
}

// Sets when a file or folder last changed, as a run that stopped long ago leaves it.
inline bool Set_Modified(const QString& path, const QDateTime& when)
{
    const timespec time{when.toSecsSinceEpoch(), 0};
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The archive with the manifest's entry for `name` set to `size` (its hash left as it is).
inline void Declare_Listed_Size(QList<TRaw_Member>& members, const QString& name, qint64 size)
{
    TRaw_Member* manifest_member = Member(members, Backup_Manifest_Name());
    TBackup_Manifest manifest = *Manifest_From_Json(manifest_member->Data);
    for (TBackup_Member& member : manifest.Members) {
        if (member.Path == name)
            member.Size = size;
    }
    manifest_member->Data = Manifest_To_Json(manifest);
}

// A data root holding "School": alarm 1 with Songs/1.mp3 (70,000 bytes), alarm 2 with
// Songs/2.wma; the archive's place beside the root. Made afresh by Reset.
struct TBackup_Fixture
{
    QTemporaryDir Dir;
    QString Root;
    QString Folder;
    QString Archive;

    void Reset()
    {
        Is_Arabic = false;
        QDir(Dir.path()).removeRecursively();
        QDir().mkpath(Dir.path());
        Root = Make_Data_Root(Dir.filePath(QStringLiteral("root")), {QStringLiteral("School")});
        Folder = Root + QStringLiteral("School");
        for (const char* statement : Fixture_Rows)
            Plain_Sql_Rows(Folder, QString::fromLatin1(statement));
        Write_File(Folder + QStringLiteral("/Songs/1.mp3"), QByteArray(70000, 'b'));
        Write_File(Folder + QStringLiteral("/Songs/2.wma"), "adhan sound");
        Archive = Dir.filePath(QStringLiteral("School.zip"));
    }
};
