#include "store/backup_texts.h"

#include "store/backup_manifest.h"
#include "store/folder_backup.h"
#include "core/texts.h"

#include <QDate>
#include <QDir>
#include <QStringList>

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

QString Nothing_Restored_Text()
{
    return Lang_Text(u"لم يُستعد شيء، ولم يُضف أي مجلد بيانات.", u"Nothing was restored; no data folder was added.");
}

QString Archive_Unreadable_Text(const QString& archive, const QString& reason)
{
    const QString text = Lang_Text(QStringLiteral(u"تعذرت قراءة الملف \"%1\"."),
                                   QStringLiteral("The file \"%1\" could not be read."))
                             .arg(Shown(archive));
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}

QString Not_Zip_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" ليس ملفاً مضغوطاً من نوع zip، فهو ليس نسخة احتياطية لمجلد بيانات."),
                     QStringLiteral("The file \"%1\" is not a zip archive, so it is not a backup of a data folder."))
        .arg(Shown(archive));
}

QString Archive_Truncated_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف المضغوط \"%1\" ناقص: ينتهي قبل فهرس محتوياته (ربما قُطع أثناء نسخه أو "
                                    u"تنزيله)."),
                     QStringLiteral("The zip archive \"%1\" is incomplete: it ends before its table of contents (it "
                                    "was perhaps cut short while it was copied or downloaded)."))
        .arg(Shown(archive));
}

QString Archive_Damaged_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف المضغوط \"%1\" تالف ولا يمكن قراءته."),
                     QStringLiteral("The zip archive \"%1\" is damaged and cannot be read."))
        .arg(Shown(archive));
}

QString Not_Backup_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف المضغوط \"%1\" ليس نسخة احتياطية لمجلد بيانات جرس: لا يحتوي على الملف %2."),
                     QStringLiteral("The zip archive \"%1\" is not a backup of a Jaras data folder: it does not hold "
                                    "the file %2."))
        .arg(Shown(archive), Backup_Manifest_Name());
}

QString Bad_Manifest_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"قائمة محتويات النسخة الاحتياطية (%2) في \"%1\" غير مقروءة أو ناقصة."),
                     QStringLiteral("The backup's list of contents (%2) in \"%1\" is unreadable or incomplete."))
        .arg(Shown(archive), Backup_Manifest_Name());
}

QString Unsafe_Member_Text(const QString& archive, const QString& member)
{
    return Lang_Text(QStringLiteral(u"يحتوي الملف المضغوط \"%1\" على \"%2\"، وهو مسار يخرج من مجلد البيانات (مسار "
                                    u"مطلق أو يحتوي على ..)، ولذلك لا يُستعاد."),
                     QStringLiteral("The zip archive \"%1\" holds \"%2\", a path that leads out of the data folder "
                                    "(an absolute path, or one with ..), so it is not restored."))
        .arg(Shown(archive), member);
}

QString Link_Member_Text(const QString& archive, const QString& member)
{
    return Lang_Text(QStringLiteral(u"يحتوي الملف المضغوط \"%1\" على \"%2\"، وهو رابط وليس ملفاً عادياً، ولذلك لا "
                                    u"يُستعاد."),
                     QStringLiteral("The zip archive \"%1\" holds \"%2\", which is a link and not an ordinary file, "
                                    "so it is not restored."))
        .arg(Shown(archive), member);
}

QString Twice_Member_Text(const QString& archive, const QString& member)
{
    return Lang_Text(QStringLiteral(u"يحتوي الملف المضغوط \"%1\" على \"%2\" مرتين، ولذلك لا يُستعاد."),
                     QStringLiteral("The zip archive \"%1\" holds \"%2\" twice, so it is not restored."))
        .arg(Shown(archive), member);
}

QString Damaged_Member_Text(const QString& archive, const QString& member)
{
    return Lang_Text(QStringLiteral(u"الملف \"%2\" في الملف المضغوط \"%1\" تالف أو مشفر ولا يمكن قراءته."),
                     QStringLiteral("The member \"%2\" of the zip archive \"%1\" is damaged or encrypted and cannot "
                                    "be read."))
        .arg(Shown(archive), member);
}

QString Altered_Text(const QString& archive, const QString& member, TAltered_Why why)
{
    QString reason;
    switch (why) {
    case TAltered_Why::Hash:
        reason = Lang_Text(u"بصمته SHA-256 تختلف عن المسجلة", u"its SHA-256 differs from the recorded one");
        break;
    case TAltered_Why::Size:
        reason = Lang_Text(u"حجمه يختلف عن المسجل", u"its size differs from the recorded one");
        break;
    case TAltered_Why::Missing:
        reason = Lang_Text(u"مسجل في القائمة لكنه غير موجود", u"it is listed but not there");
        break;
    case TAltered_Why::Not_Listed:
        reason = Lang_Text(u"موجود لكنه غير مسجل في القائمة", u"it is there but not listed");
        break;
    }
    return Lang_Text(QStringLiteral(u"الملف \"%2\" في النسخة الاحتياطية \"%1\" لا يطابق قائمة محتوياتها (%3): لقد "
                                    u"تلفت النسخة أو عُدّلت."),
                     QStringLiteral("The member \"%2\" of the backup \"%1\" does not match its list of contents (%3): "
                                    "the backup was damaged or altered."))
        .arg(Shown(archive), member, reason);
}

QString Newer_Version_Text(const QString& archive, const QString& made_by)
{
    return Lang_Text(QStringLiteral(u"النسخة الاحتياطية \"%1\" صنعها إصدار أحدث من جرس (%2)، ولا يستطيع هذا الإصدار "
                                    u"(%3) استعادتها. استخدم الإصدار الأحدث."),
                     QStringLiteral("The backup \"%1\" was made by a newer version of Jaras (%2), which this version "
                                    "(%3) cannot restore. Use the newer Jaras."))
        .arg(Shown(archive), made_by.isEmpty() ? QStringLiteral("?") : made_by, Jaras_Version());
}

QString Not_Whole_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"النسخة الاحتياطية \"%1\" لا تحتوي على مجلد بيانات كامل (قاعدة البيانات، "
                                    u"data/port.mp3 والمجلد Profiles)."),
                     QStringLiteral("The backup \"%1\" does not hold a whole data folder (the database, "
                                    "data/port.mp3 and the Profiles folder)."))
        .arg(Shown(archive));
}

QString Database_In_Archive_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"قاعدة البيانات في النسخة الاحتياطية \"%1\" تالفة أو ليست قاعدة بيانات لهذا "
                                    u"البرنامج."),
                     QStringLiteral("The database in the backup \"%1\" is damaged or is not a database of this "
                                    "program."))
        .arg(Shown(archive));
}

QString Sounds_Missing_Text(const QString& archive, const QList<int>& alarm_ids)
{
    QStringList ids;
    for (const int id : alarm_ids)
        ids << QString::number(id);
    return Lang_Text(QStringLiteral(u"ينقص النسخة الاحتياطية \"%1\" الملف الصوتي للتنبيهات ذات الأرقام: %2."),
                     QStringLiteral("The backup \"%1\" lacks the sound of the alarms with the ids: %2."))
        .arg(Shown(archive), ids.join(QStringLiteral(", ")));
}

QString Backup_Done_Message(const QString& archive_path, const TBackup_Manifest& manifest)
{
    return Lang_Text(QStringLiteral(u"حُفظت نسخة احتياطية من مجلد البيانات \"%1\" في:\n%2\n(%3 تنبيه في %4 جدول، %5 "
                                    u"ملف صوتي)"),
                     QStringLiteral("The data folder \"%1\" was backed up to:\n%2\n(%3 alarms in %4 tables, %5 "
                                    "sounds)"))
        .arg(manifest.Folder_Name, Shown(archive_path))
        .arg(manifest.Alarms)
        .arg(manifest.Tables)
        .arg(manifest.Sounds);
}

QString Backup_Missing_Sounds_Warning(const TBackup_Manifest& manifest)
{
    if (manifest.Alarms_Without_Sound.isEmpty())
        return {};
    QStringList ids;
    for (const int id : manifest.Alarms_Without_Sound)
        ids << QString::number(id);
    return Lang_Text(QStringLiteral(u"الملف الصوتي للتنبيهات ذات الأرقام التالية غير موجود في مجلد البيانات، فالنسخة "
                                    u"الاحتياطية لا تحتوي عليه: %1"),
                     QStringLiteral("The sound of the alarms with these ids is missing from the data folder, so the "
                                    "backup does not hold it: %1"))
        .arg(ids.join(QStringLiteral(", ")));
}

QString Replace_Archive_Question(const QString& archive_path)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" موجود مسبقاً.\rهل تريد استبداله بالنسخة الاحتياطية الجديدة؟"),
                     QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it with the new backup?"))
        .arg(Shown(archive_path));
}

QString Proposed_Backup_Name(const QString& folder_name, const QDate& day)
{
    return folder_name + QLatin1Char(' ') + day.toString(Qt::ISODate) + QStringLiteral(".zip");
}
