/*
 * Turns a backup manifest into JSON and back, and judges whether a member's name may be unpacked.
 * Writing and reading share the same keys and the same kind marker, so a change to one side needs
 * the other. Reading goes from identity to detail: the marker and layout number first, then
 * descriptive fields that may be absent, and last the members, where a single bad entry rejects
 * the whole manifest. Names are not judged while reading; Is_Safe_Member_Path is a separate call.
 */
#include "store/backup_manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#ifndef JARAS_VERSION
// Used when the build defines no version, so manifests then carry this word.
#define JARAS_VERSION "unknown"
#endif

namespace {
// Compared exactly on reading: changing it makes every manifest already written unreadable.
const QString Format_Marker = QStringLiteral("jaras-data-folder-backup");

QString Why_Text(TLeft_Out::TWhy why)
{
    switch (why) {
    case TLeft_Out::TWhy::Name:
        return QStringLiteral("name");
    case TLeft_Out::TWhy::Letter_Case:
        return QStringLiteral("letter case");
    case TLeft_Out::TWhy::Size:
        return QStringLiteral("size");
    }
    // Reached only by a value outside the enum; with no default case above, a compiler can warn
    // about a reason that lacks its text.
    return {};
}

TLeft_Out::TWhy Why_From_Text(const QString& text)
{
    if (text == QLatin1String("letter case"))
        return TLeft_Out::TWhy::Letter_Case;
    if (text == QLatin1String("size"))
        return TLeft_Out::TWhy::Size;
    // Takes "name" and also any text not known here, so an unfamiliar reason still gives a valid
    // entry.
    return TLeft_Out::TWhy::Name;
}
}  // namespace

QString Backup_Manifest_Name()
{
    return QStringLiteral("jaras-backup.json");
}

QString Jaras_Version()
{
    return QStringLiteral(JARAS_VERSION);
}

QByteArray Manifest_To_Json(const TBackup_Manifest& manifest)
{
    QJsonArray members;
    // Sizes go out as double, which holds whole numbers exactly up to 2^53 bytes.
    for (const TBackup_Member& member : manifest.Members)
        members.append(QJsonObject{{QStringLiteral("path"), member.Path},
                                   {QStringLiteral("size"), double(member.Size)},
                                   {QStringLiteral("sha256"), member.Sha256}});
    QJsonArray left_out;
    for (const TLeft_Out& entry : manifest.Left_Out)
        left_out.append(QJsonObject{{QStringLiteral("path"), entry.Path}, {QStringLiteral("why"), Why_Text(entry.Why)}});
    QJsonArray without_sound;
    for (const int id : manifest.Alarms_Without_Sound)
        without_sound.append(id);
    // The time is written in UTC, so it does not depend on the time zone of the computer. The
    // "files" count comes from the member list itself and is not read back.
    const QJsonObject root{
        {QStringLiteral("kind"), Format_Marker},
        {QStringLiteral("format"), manifest.Format},
        {QStringLiteral("jaras_version"), manifest.Jaras_Version},
        {QStringLiteral("schema_version"), manifest.Schema_Version},
        {QStringLiteral("folder"), manifest.Folder_Name},
        {QStringLiteral("made_at"), manifest.Made_At.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("counts"), QJsonObject{{QStringLiteral("alarms"), manifest.Alarms},
                                               {QStringLiteral("tables"), manifest.Tables},
                                               {QStringLiteral("sounds"), manifest.Sounds},
                                               {QStringLiteral("files"), int(manifest.Members.size())}}},
        {QStringLiteral("alarms_without_sound"), without_sound},
        {QStringLiteral("folders"), QJsonArray::fromStringList(manifest.Folders)},
        {QStringLiteral("members"), members},
        {QStringLiteral("left_out"), left_out},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<TBackup_Manifest> Manifest_From_Json(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // The number's type is checked here because toInt would turn a missing format into 0, which
    // passes as an old layout below.
    if (root.value(QStringLiteral("kind")).toString() != Format_Marker || !root.value(QStringLiteral("format")).isDouble())
        return std::nullopt;
    TBackup_Manifest manifest;
    manifest.Format = root.value(QStringLiteral("format")).toInt();
    manifest.Jaras_Version = root.value(QStringLiteral("jaras_version")).toString();
    manifest.Schema_Version = root.value(QStringLiteral("schema_version")).toInt();
    manifest.Folder_Name = root.value(QStringLiteral("folder")).toString();
    // A newer layout may say the rest differently; its number is enough to refuse it.
    if (manifest.Format > Backup_Format)
        return manifest;
    manifest.Made_At = QDateTime::fromString(root.value(QStringLiteral("made_at")).toString(), Qt::ISODate);
    const QJsonObject counts = root.value(QStringLiteral("counts")).toObject();
    // A missing count becomes 0 and does not reject the manifest.
    manifest.Alarms = counts.value(QStringLiteral("alarms")).toInt();
    manifest.Tables = counts.value(QStringLiteral("tables")).toInt();
    manifest.Sounds = counts.value(QStringLiteral("sounds")).toInt();
    for (const QJsonValue id : root.value(QStringLiteral("alarms_without_sound")).toArray())
        manifest.Alarms_Without_Sound << id.toInt();
    for (const QJsonValue folder : root.value(QStringLiteral("folders")).toArray())
        manifest.Folders << folder.toString();
    // Only told, never acted on: an entry that is not what this version writes is passed over.
    for (const QJsonValue value : root.value(QStringLiteral("left_out")).toArray()) {
        // A value that is no object becomes an empty one, whose path is not a string, so it is
        // skipped.
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("path")).isString())
            manifest.Left_Out.append({object.value(QStringLiteral("path")).toString(),
                                      Why_From_Text(object.value(QStringLiteral("why")).toString())});
    }
    const QJsonValue members = root.value(QStringLiteral("members"));
    // Checked only after the return for newer layouts, which may lack these fields and must still
    // report their number.
    if (!members.isArray() || manifest.Folder_Name.isEmpty())
        return std::nullopt;
    for (const QJsonValue value : members.toArray()) {
        const QJsonObject object = value.toObject();
        // A missing or non-numeric size becomes -1, and a missing path or hash an empty string, so
        // the test below catches them all. A size of 0 is valid: an empty file.
        TBackup_Member member{object.value(QStringLiteral("path")).toString(),
                              qint64(object.value(QStringLiteral("size")).toDouble(-1)),
                              object.value(QStringLiteral("sha256")).toString()};
        // SHA-256 has 256 bits, which makes 64 hex digits.
        if (member.Path.isEmpty() || member.Size < 0 || member.Sha256.size() != 64)
            return std::nullopt;
        manifest.Members << member;
    }
    return manifest;
}

bool Is_Safe_Member_Path(const QString& raw_path)
{
    // One trailing "/" is dropped first, so "Songs/" is judged as "Songs", while "Songs//" still
    // ends in an empty part and is refused.
    const QString path = Member_Path(raw_path);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    for (const QString& part : path.split(QLatin1Char('/'))) {
        // split keeps empty parts, which is how "a//b" is caught. Whole parts are compared, so a
        // name such as "a..b" passes and "a/../b" does not.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString Member_Path(const QString& raw_path)
{
    // At most one "/" goes; a bare "/" becomes empty, which Is_Safe_Member_Path refuses.
    return raw_path.endsWith(QLatin1Char('/')) ? raw_path.chopped(1) : raw_path;
}
