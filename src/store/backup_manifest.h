#pragma once
// The manifest of a data folder's backup archive: which Jaras made it, of which folder and
// when, how much it holds, and every member with its size and SHA-256, so that a restore
// can tell a whole archive from a damaged, cut or altered one before it trusts a byte.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The manifest's own name in the archive, beside the data folder's members.
QString Backup_Manifest_Name();
// The version of this program, written into every manifest.
QString Jaras_Version();

struct TBackup_Member
{
    // Relative to the data folder, with "/" between folders: "Songs/17.mp3".
    QString Path;
    qint64 Size = 0;
    // SHA-256 of the member's bytes, lower-case hex.
    QString Sha256;
};

// A file or folder of the data folder that the backup left out because a restore could
// not put it back, and why.
struct TLeft_Out
{
    enum class TWhy {
        // Its name holds what a restore refuses ("\\", ":", a control character) or is
        // not readable text.
        Name,
        // Another entry of the same folder has the same name in other letter case (or it
        // is the backup's own list of contents): one folder cannot tell the two apart.
        Letter_Case,
        // Larger than a restore unpacks (Backup_Member_Limit).
        Size,
    };
    // Relative to the data folder, "/" between folders.
    QString Path;
    TWhy Why = TWhy::Name;
    bool operator==(const TLeft_Out&) const = default;
};

struct TBackup_Manifest
{
    // The layout of the archive; a later one is refused as coming from a newer Jaras.
    int Format = 1;
    QString Jaras_Version;
    // The database's schema version (PRAGMA user_version).
    int Schema_Version = 0;
    QString Folder_Name;
    QDateTime Made_At;
    int Alarms = 0;
    int Tables = 0;
    int Sounds = 0;
    // The alarms whose stored sound was already missing from the folder that was backed
    // up: the restore does not ask for them, and the backup said so when it was made.
    QList<int> Alarms_Without_Sound;
    QStringList Folders;
    QList<TBackup_Member> Members;
    // What the backup left out and said so when it was made. Written since the restore
    // checks names and sizes before it writes; an older manifest has none, and the
    // restore does not need it.
    QList<TLeft_Out> Left_Out;
};

// The newest archive layout this version reads.
constexpr int Backup_Format = 1;

QByteArray Manifest_To_Json(const TBackup_Manifest& manifest);
// The manifest read back; empty when the text is no manifest of this kind (a field
// missing or of the wrong type). A newer Format is read as far as its number.
std::optional<TBackup_Manifest> Manifest_From_Json(const QByteArray& json);

// Whether a member's name, as stored in the archive, stays inside the folder it is
// unpacked into: relative, "/" between parts, no "." or ".." part, no empty part, no
// "\" or ":" (which other systems read as separators or drives), no control character.
// A folder's name may end with one "/".
bool Is_Safe_Member_Path(const QString& raw_path);
// The name without a folder's trailing "/".
QString Member_Path(const QString& raw_path);
