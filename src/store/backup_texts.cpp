/*
 * Turns the outcome of a backup or a restore into sentences for the operator. A sentence starts as
 * an Arabic and an English template, Lang_Text gives the one to use, and the numbered places are
 * then filled, so both templates must give a number the same meaning even where their word order
 * differs. Paths pass through Shown, byte counts through Megabytes, and names that may hold
 * unreadable characters through Shown_Member_Name. The warnings about a finished backup return an
 * empty string when there is nothing to tell, and Backup_Warnings relies on that to join them. No
 * state is kept between calls.
 */
#include "store/backup_texts.h"

#include "store/backup_manifest.h"
#include "store/folder_backup.h"
#include "core/texts.h"

#include <QDate>
#include <QDir>
#include <QStringList>

namespace {

// Qt keeps paths with forward slashes; the operator sees the separators of the platform, such as
// C:\Data\a.zip for C:/Data/a.zip on Windows. The result is for display.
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
    // The reason is optional, and an empty one leaves no trailing space. It is joined on after the
    // places were filled, so a percent sign in it is not taken for a place.
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}

QString Not_Zip_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" ليس ملفاً مضغوطاً من نوع zip، فهو ليس نسخة احتياطية لمجلد بيانات."),
                     QStringLiteral("The file \"%1\" is not a zip archive, so it is not a backup of a data folder."))
        .arg(Shown(archive));
}

// A zip archive keeps its table of contents at its end, so a copy that was cut short loses that
// part first. This is why the case has its own sentence, apart from Archive_Damaged_Text.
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

// For an archive that is a proper zip but has no manifest. The manifest's name comes from
// Backup_Manifest_Name, so the sentence follows if that name changes.
QString Not_Backup_Text(const QString& archive)
{
    return Lang_Text(QStringLiteral(u"الملف المضغوط \"%1\" ليس نسخة احتياطية لمجلد بيانات جرس: لا يحتوي على الملف %2."),
                     QStringLiteral("The zip archive \"%1\" is not a backup of a Jaras data folder: it does not hold "
                                    "the file %2."))
        .arg(Shown(archive), Backup_Manifest_Name());
}

QString Bad_Manifest_Text(const QString& archive)
{
    // The templates name the manifest (%2) before the archive (%1). The arguments go by number and
    // not by position, so the archive still comes first in the call.
    return Lang_Text(QStringLiteral(u"قائمة محتويات النسخة الاحتياطية (%2) في \"%1\" غير مقروءة أو ناقصة."),
                     QStringLiteral("The backup's list of contents (%2) in \"%1\" is unreadable or incomplete."))
        .arg(Shown(archive), Backup_Manifest_Name());
}

QString Unsafe_Member_Text(const QString& archive, const QString& member)
{
    // Both strings go into one arg call, which fills the places in a single pass. With two chained
    // calls, an archive named "50%2.zip" would have the member's name put into its own name.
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
    // The member is %2 although it is read first; the argument order stays archive, member, as in
    // the sentences above.
    return Lang_Text(QStringLiteral(u"الملف \"%2\" في الملف المضغوط \"%1\" تالف أو مشفر ولا يمكن قراءته."),
                     QStringLiteral("The member \"%2\" of the zip archive \"%1\" is damaged or encrypted and cannot "
                                    "be read."))
        .arg(Shown(archive), member);
}

// Works in two steps: the cause is turned into a short clause in the current language, and that
// clause then fills the brackets (%3) of the full sentence.
QString Altered_Text(const QString& archive, const QString& member, TAltered_Why why)
{
    QString reason;
    // There is no default, so a compiler that checks enum switches can point out a new
    // TAltered_Why value without a clause. Such a value would leave the brackets empty.
    switch (why) {
    case TAltered_Why::Hash:
        reason = Lang_Text(u"بصمته SHA-256 تختلف عن المسجلة", u"its SHA-256 differs from the recorded one");
        break;
    case TAltered_Why::Size:
        reason = Lang_Text(u"حجمه يختلف عن المسجل", u"its size differs from the recorded one");
        break;
    // Missing and Not_Listed are the two directions of one comparison: a manifest entry without a
    // member, and a member without a manifest entry.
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

QString Newer_Layout_Text(const QString& archive, int layout, int newest_known)
{
    // Chained arg calls fill the lowest number still left, whatever its position in the text. For
    // layout 3 and newest_known 2, %2 becomes 3, %3 becomes 2 and %4 the program's version, though
    // %4 stands before %3 in both templates.
    return Lang_Text(QStringLiteral(u"النسخة الاحتياطية \"%1\" صنعها إصدار أحدث من جرس: تخطيط الأرشيف فيها هو الإصدار %2، "
                                    u"وهذا الإصدار من جرس (%4) يقرأ تخطيطات الأرشيف حتى الإصدار %3 فقط، ولذلك لا يستطيع "
                                    u"استعادتها. استخدم إصداراً أحدث من جرس."),
                     QStringLiteral("The backup \"%1\" was made by a newer version of Jaras: its archive layout is "
                                    "version %2, and this Jaras (%4) reads archive layouts up to version %3, so it "
                                    "cannot restore it. Use a newer Jaras."))
        .arg(Shown(archive))
        .arg(layout)
        .arg(newest_known)
        .arg(Jaras_Version());
}

QString Newer_Schema_Text(const QString& archive, int schema, int newest_known)
{
    // The places are numbered as in Newer_Layout_Text, but the numbers are versions of the
    // database's schema and not of the archive's layout. The two are told apart because either can
    // be too new by itself.
    return Lang_Text(QStringLiteral(u"النسخة الاحتياطية \"%1\" صنعها إصدار أحدث من جرس: قاعدة البيانات فيها من الإصدار %2، "
                                    u"وهذا الإصدار من جرس (%4) يعرف قواعد البيانات حتى الإصدار %3 فقط، ولذلك لا يستطيع "
                                    u"استعادتها. استخدم إصداراً أحدث من جرس."),
                     QStringLiteral("The backup \"%1\" was made by a newer version of Jaras: its database has "
                                    "schema version %2, and this Jaras (%4) knows schema versions up to %3, so it "
                                    "cannot restore it. Use a newer Jaras."))
        .arg(Shown(archive))
        .arg(schema)
        .arg(newest_known)
        .arg(Jaras_Version());
}

namespace {

// One megabyte is 1024 * 1024 bytes here, shown with one decimal: 1572864 bytes give "1.5". The
// division is done in double, since a whole-number division would drop the fraction.
// QString::number writes a decimal point in any locale.
QString Megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

}  // namespace

QString Too_Large_Member_Text(const QString& archive, const QString& member, qint64 size, qint64 limit)
{
    // The name is made readable here, so the caller passes it as it stands in the archive.
    // Escaping it beforehand as well would do no more, since the escapes are plain characters.
    return Lang_Text(QStringLiteral(u"الملف \"%2\" في النسخة الاحتياطية \"%1\" حجمه %3 ميغابايت، وهذا أكبر من %4 "
                                    u"ميغابايت، أكبر حجم يستعيده البرنامج لملف واحد."),
                     QStringLiteral("The member \"%2\" of the backup \"%1\" declares %3 MB, more than %4 MB, the "
                                    "largest file a restore unpacks."))
        .arg(Shown(archive), Shown_Member_Name(member), Megabytes(size), Megabytes(limit));
}

QString No_Room_Text(const QString& archive, qint64 needed, qint64 free_bytes, const QString& disk)
{
    // The places follow the sentence and not the parameters: %3 is the disk and %4 the free space,
    // while free_bytes comes before disk in the signature. A need of 157286400 bytes reads as
    // "150.0".
    return Lang_Text(QStringLiteral(u"تحتاج استعادة النسخة الاحتياطية \"%1\" إلى %2 ميغابايت، وليس على القرص \"%3\" "
                                    u"سوى %4 ميغابايت فارغة. وفّر مساحة على القرص ثم أعد المحاولة."),
                     QStringLiteral("Restoring the backup \"%1\" needs %2 MB, and the disk \"%3\" has only %4 MB "
                                    "free. Free some space on the disk and try again."))
        .arg(Shown(archive), Megabytes(needed), QDir::toNativeSeparators(disk), Megabytes(free_bytes));
}

// Goes through the name one UTF-16 unit at a time and copies what can be shown. A backslash
// already in the name is not doubled, so the result is for reading and cannot be turned back into
// the name.
QString Shown_Member_Name(const QString& name)
{
    QString shown;
    for (const QChar c : name) {
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            shown += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString Not_Whole_Text(const QString& archive)
{
    // The brackets name the parts that make a data folder whole, so they must change together with
    // the check that leads to this sentence.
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
    // The ids are joined in the order given, so 3 and 7 read as "3, 7". The list is not tested for
    // being empty, unlike in Backup_Missing_Sounds_Warning; it is expected to hold an id.
    QStringList ids;
    for (const int id : alarm_ids)
        ids << QString::number(id);
    return Lang_Text(QStringLiteral(u"ينقص النسخة الاحتياطية \"%1\" الملف الصوتي للتنبيهات ذات الأرقام: %2."),
                     QStringLiteral("The backup \"%1\" lacks the sound of the alarms with the ids: %2."))
        .arg(Shown(archive), ids.join(QStringLiteral(", ")));
}

QString Backup_Done_Message(const QString& archive_path, const TBackup_Manifest& manifest)
{
    // The first arg call fills the folder's name and the archive's path together. The chained
    // calls then take the next places in turn: %3 alarms, %4 tables, %5 sounds, so their order
    // must not change.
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
    // An empty result means that there is nothing to warn about; Backup_Warnings leaves it out.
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

QString Backup_Left_Out_Warning(const TBackup_Manifest& manifest)
{
    // Tested before the heading is built, so a heading never stands without entries below it.
    if (manifest.Left_Out.isEmpty())
        return {};
    QStringList lines;
    for (const TLeft_Out& entry : manifest.Left_Out) {
        QString why;
        // Each cause gets its own clause, as in Altered_Text. A new TWhy value needs one here, or
        // its entry ends in empty brackets.
        switch (entry.Why) {
        case TLeft_Out::TWhy::Name:
            why = Lang_Text(u"اسمه يحتوي على \\ أو : أو حرف تحكم، أو ليس نصاً مقروءاً",
                            u"its name holds \\, : or a control character, or is not readable text");
            break;
        case TLeft_Out::TWhy::Letter_Case:
            why = Lang_Text(u"يوجد بجانبه ما يحمل الاسم نفسه بحالة أحرف أخرى",
                            u"another entry beside it has the same name in other letter case");
            break;
        case TLeft_Out::TWhy::Size:
            why = Lang_Text(u"أكبر مما تستعيده الاستعادة", u"larger than a restore unpacks");
            break;
        }
        // An entry must stay on one line of the list. A path left out for its name may hold a line
        // break, which Shown_Member_Name turns into a visible \n.
        lines << QStringLiteral("  \"%1\" (%2)").arg(Shown_Member_Name(entry.Path), why);
    }
    return Lang_Text(QStringLiteral(u"تُركت الملفات والمجلدات التالية من مجلد البيانات خارج النسخة الاحتياطية، لأن "
                                    u"الاستعادة لا تستطيع إعادتها:"),
                     QStringLiteral("These files and folders of the data folder were left out of the backup, since a "
                                    "restore could not put them back:"))
        + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// Gathers the warnings in a fixed order, missing sounds first. With none the result is empty, so a
// caller can test it to learn whether there is anything to show.
QString Backup_Warnings(const TBackup_Manifest& manifest)
{
    QStringList warnings;
    for (const QString& warning : {Backup_Missing_Sounds_Warning(manifest), Backup_Left_Out_Warning(manifest)}) {
        // Joining an empty warning would leave a stray blank gap before or after the other one.
        if (!warning.isEmpty())
            warnings << warning;
    }
    return warnings.join(QStringLiteral("\n\n"));
}

QString Replace_Archive_Question(const QString& archive_path)
{
    return Lang_Text(QStringLiteral(u"الملف \"%1\" موجود مسبقاً.\rهل تريد استبداله بالنسخة الاحتياطية الجديدة؟"),
                     QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it with the new backup?"))
        .arg(Shown(archive_path));
}

// Gives a name such as "Main yyyy-MM-dd.zip" with the day's digits filled in. Year first, the
// backups of one folder sort by day when listed by name. An invalid day gives an empty text, so
// just the space is left before ".zip".
QString Proposed_Backup_Name(const QString& folder_name, const QDate& day)
{
    return folder_name + QLatin1Char(' ') + day.toString(Qt::ISODate) + QStringLiteral(".zip");
}
