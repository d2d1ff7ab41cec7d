/*
 * Puts a finished comparison between the tables and the last programming run into words, in Arabic
 * or English. Clock_State_Text gives one sentence, Clock_Changes_Lines a full report that ends
 * with that sentence, and Clock_Changes_Tsv tab-separated rows for the same changes. The helpers
 * before them word a ring, a field or a count, so the report and the rows name things alike. The
 * rings must come with their labels filled in, and in day order for the report's weekday headings.
 */
#include "schedule/clock_changes_text.h"

#include "core/shown_text.h"
#include "store/image_limits.h"

namespace {

const QString Minute_Format = QStringLiteral("yyyy-MM-dd HH:mm");

// In an Arabic sentence a date such as 2026-12-14 or an address such as 127.0.0.1:5566 is
// turned round by the right-to-left reading (it showed as 14-12-2026): it is isolated as
// a left-to-right run.
QString Left_To_Right(const QString& text, bool arabic)
{
    // U+2066 opens the isolate and U+2069 closes it. Both are invisible but part of the string, so
    // compare texts before isolating them, as Where_Text does.
    return arabic ? QChar(0x2066) + text + QChar(0x2069) : text;
}

// Arabic puts the word before the number and uses one form for every count; English takes the
// singular for exactly 1.
QString Counted(bool arabic, int count, const char16_t* arabic_word, const char* one, const char* many)
{
    return arabic ? QStringLiteral("%1 %2").arg(QString::fromUtf16(arabic_word)).arg(count)
                  : QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "3 rings added, 1 changed": the first count names the rings, the others follow it.
QString Change_Counts(const TClock_Changes& changes, bool arabic)
{
    QStringList parts;
    // Zero counts are left out, and an empty `parts` marks the first one shown: 0 added, 1 removed
    // and 2 changed give "1 ring removed, 2 changed". The order of the calls below decides which
    // count carries the noun.
    const auto add = [&](int count, const char16_t* arabic_word, const char* verb) {
        if (count == 0)
            return;
        if (arabic) {
            parts << QStringLiteral("%1 %2").arg(QString::fromUtf16(arabic_word)).arg(count);
        } else if (parts.isEmpty()) {
            parts << QStringLiteral("%1 %2 %3").arg(count).arg(count == 1 ? QStringLiteral("ring") : QStringLiteral("rings"),
                                                               QLatin1String(verb));
        } else {
            parts << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(verb));
        }
    };
    add(changes.Added, u"رنات مضافة", "added");
    add(changes.Removed, u"رنات محذوفة", "removed");
    add(changes.Changed, u"رنات معدلة", "changed");
    if (!changes.Sounds_Changed.isEmpty())
        parts << Counted(arabic, int(changes.Sounds_Changed.size()), u"أصوات مستبدلة", "sound replaced", "sounds replaced");
    return parts.join(arabic ? QStringLiteral(u"، ") : QStringLiteral(", "));
}

// Names the address and folder of the programming run only where they differ, as plain strings,
// from the ones passed in. An empty value on either side counts as unknown and adds nothing.
QString Where_Text(const TClock_Changes& changes, bool arabic, const QString& address, const QString& folder)
{
    QString where;
    if (!changes.Programmed_Address.isEmpty() && !address.isEmpty() && changes.Programmed_Address != address)
        where += (arabic ? QStringLiteral(u" — إلى ") : QStringLiteral(" — to ")) + Left_To_Right(changes.Programmed_Address, arabic);
    if (!changes.Programmed_Folder.isEmpty() && !folder.isEmpty() && changes.Programmed_Folder != folder)
        where += (arabic ? QStringLiteral(u" — من مجلد البيانات ") : QStringLiteral(" — from data folder "))
               + changes.Programmed_Folder;
    return where;
}

// Only a damaged or newer record gets a reason; any other state adds nothing to the caller's
// sentence.
QString Why_No_Record(const TClock_Changes& changes, bool arabic)
{
    switch (changes.State) {
    case TRecord_State::Damaged:
        return arabic ? QStringLiteral(u" (سجل آخر برمجة تالف)") : QStringLiteral(" (the record of the last programming is damaged)");
    case TRecord_State::Newer:
        return arabic ? QStringLiteral(u" (سجل آخر برمجة كتبه إصدار أحدث من جرس)")
                      : QStringLiteral(" (the record of the last programming was written by a newer Jaras)");
    default:
        return QString();
    }
}

QString Table_Text(const TRing& ring)
{
    // The name goes in last: a "%1" typed in it would otherwise be taken as the place for the next
    // arg.
    return ring.Table_Name.isEmpty() ? QString::number(ring.Table_Order)
                                     : QStringLiteral("%1 %2").arg(ring.Table_Order).arg(ring.Table_Name);
}

QString Type_Text(const TRing& ring, bool arabic)
{
    QString text = Alarm_Type_Text(ring.Alarm_Type, arabic);
    if (ring.Alarm_Type >= 2)
        text += (arabic ? QStringLiteral(u" منفذ ") : QStringLiteral(" port ")) + QString::number(ring.Control_Port);
    return text;
}

// The end as the day view shows it, or the length the record carries when the start has
// no clock time to add it to.
QString End_Text(const TRing& ring)
{
    // Without an end text, a Duration_Seconds of 90 reads "+90s".
    const QString end = Ring_End_Text(ring);
    return end.isEmpty() ? QStringLiteral("+%1s").arg(ring.Duration_Seconds) : end;
}

// The keys are those Changed_Fields puts into TRing_Change::Fields. "lesson" is not tested for, so
// any unknown key comes out as the lesson too: a new key needs its own branch before that point.
QString Field_Value(const TRing& ring, const QString& field, bool arabic)
{
    if (field == QLatin1String("start"))
        return Ring_Start_Text(ring, arabic);
    if (field == QLatin1String("end"))
        return End_Text(ring);
    if (field == QLatin1String("table"))
        return Table_Text(ring);
    if (field == QLatin1String("description"))
        return ring.Description;
    if (field == QLatin1String("type"))
        return Type_Text(ring, arabic);
    if (field == QLatin1String("outputs"))
        return Outputs_Text(ring.Outputs);
    const QString lesson = Lesson_Text(ring, arabic);
    return lesson.isEmpty() ? QStringLiteral("-") : lesson;
}

QString Field_Name(const QString& field, bool arabic)
{
    if (!arabic)
        return field;
    // A key missing from this table is shown as it stands, in English.
    static const QHash<QString, QString> names{
        {QStringLiteral("start"), QStringLiteral(u"البداية")}, {QStringLiteral("end"), QStringLiteral(u"النهاية")},
        {QStringLiteral("table"), QStringLiteral(u"الجدول")}, {QStringLiteral("description"), QStringLiteral(u"الوصف")},
        {QStringLiteral("type"), QStringLiteral(u"النوع")}, {QStringLiteral("outputs"), QStringLiteral(u"المخارج")},
        {QStringLiteral("lesson"), QStringLiteral(u"الحصة")}};
    return names.value(field, field);
}

QString Field_Changes(const TRing_Change& change, bool arabic)
{
    QStringList parts;
    // Added and removed rings have no Fields and so give an empty text. The three values go into
    // one arg call, so a "%2" inside a description stays as typed.
    for (const QString& field : change.Fields)
        parts << QStringLiteral("%1: %2 -> %3")
                     .arg(Field_Name(field, arabic), Field_Value(change.Before, field, arabic),
                          Field_Value(change.After, field, arabic));
    return parts.join(QStringLiteral("; "));
}

QString Ring_Summary(const TRing& ring, bool arabic)
{
    QStringList parts{Ring_Start_Text(ring, arabic), ring.Description.isEmpty() ? QStringLiteral("-") : ring.Description};
    QString details = (arabic ? QStringLiteral(u"الجدول ") : QStringLiteral("table ")) + Table_Text(ring)
                    + (arabic ? QStringLiteral(u"، ") : QStringLiteral(", ")) + Type_Text(ring, arabic);
    if (ring.Outputs)
        details += (arabic ? QStringLiteral(u"، المخارج ") : QStringLiteral(", outputs ")) + Outputs_Text(ring.Outputs);
    if (ring.Is_Lesson)
        details += (arabic ? QStringLiteral(u"، حصة حتى ") : QStringLiteral(", lesson until ")) + Lesson_Text(ring, arabic);
    parts << QStringLiteral("(%1)").arg(details);
    return parts.join(QLatin1Char(' '));
}

// These words stay English whatever the language, so a program reading the tsv can match on fixed
// text.
QString Kind_Word(TRing_Change::TKind kind)
{
    switch (kind) {
    case TRing_Change::TKind::Added: return QStringLiteral("added");
    case TRing_Change::TKind::Removed: return QStringLiteral("removed");
    case TRing_Change::TKind::Changed: return QStringLiteral("changed");
    }
    return QString();
}

// Keeps a tsv field on its line.
QString Field(const QString& value)
{
    return Field_Text(value);
}

}  // namespace

QString Copy_Sounds_Text(bool arabic)
{
    return arabic ? QStringLiteral(u"يجب نسخ مجلد الملفات الصوتية المحضرة (Profiles/Sounds/010) إلى ذاكرة الساعة USB (Flash Memory) مرة أخرى")
                  : QStringLiteral("The prepared sound folder (Profiles/Sounds/010) must be copied to the clock's USB (Flash Memory) again");
}

// Gives one of three answers: not programmed from here, up to date, or changed. The first test
// must stay in front, as the date, address and folder are filled in only from a record that was
// read.
QString Clock_State_Text(const TClock_Changes& changes, bool arabic, const QString& address, const QString& folder)
{
    if (!changes.Programmed())
        return (arabic ? QStringLiteral(u"لم تبرمج الساعة بعد من مجلد البيانات هذا") : QStringLiteral("Not yet programmed from this data folder"))
             + Why_No_Record(changes, arabic);
    const QString when = Left_To_Right(changes.Programmed_When.toString(Minute_Format), arabic);
    const QString where = Where_Text(changes, arabic, address, folder);
    if (changes.Up_To_Date()) {
        const QString text = arabic ? QStringLiteral(u"الساعة تحمل هذه الجداول (برمجت في %1)").arg(when)
                                    : QStringLiteral("The clock has these tables (programmed %1)").arg(when);
        // Up_To_Date does not look at Prepared_Again, so the clock can hold the right tables while
        // its sound files need copying; the reminder covers that case.
        return text + where + (changes.Prepared_Again ? (arabic ? QStringLiteral(u" — أعد نسخ الملفات الصوتية") : QStringLiteral(" — copy the sound files again")) : QString());
    }
    // A record was read but Up_To_Date failed, so a ring or a sound differs and there is a count
    // to show.
    return (arabic ? QStringLiteral(u"تغيرت الجداول منذ برمجة الساعة في %1: %2") : QStringLiteral("Changed since the clock was programmed on %1: %2"))
               .arg(when, Change_Counts(changes, arabic))
         + where;
}

QStringList Clock_Changes_Lines(const TClock_Changes& changes, bool arabic)
{
    QStringList lines;
    if (!changes.Programmed())
        return {Clock_State_Text(changes, arabic)};
    lines << (arabic ? QStringLiteral(u"برمجت الساعة في %1 على %2 من مجلد البيانات %3")
                     : QStringLiteral("Programmed on %1 to %2 from data folder %3"))
                 .arg(Left_To_Right(changes.Programmed_When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), arabic),
                      Left_To_Right(changes.Programmed_Address, arabic), changes.Programmed_Folder);
    // No day has the index -1, so the first ring brings its weekday heading. Days without changes
    // get none, and rings out of day order would repeat one.
    int day = -1;
    for (const TRing_Change& change : changes.Rings) {
        if (change.Day_Index != day) {
            day = change.Day_Index;
            lines << Weekday_Name(day, arabic);
        }
        switch (change.Kind) {
        case TRing_Change::TKind::Added: lines << QStringLiteral("  + ") + Ring_Summary(change.After, arabic); break;
        case TRing_Change::TKind::Removed: lines << QStringLiteral("  - ") + Ring_Summary(change.Before, arabic); break;
        case TRing_Change::TKind::Changed:
            // A changed ring takes two lines: how it stands now, then each differing field with
            // its old and new value.
            lines << QStringLiteral("  ~ ") + Ring_Summary(change.After, arabic) << QStringLiteral("      ") + Field_Changes(change, arabic);
            break;
        }
    }
    if (!changes.Sounds_Changed.isEmpty())
        lines << (arabic ? QStringLiteral(u"أصوات استبدلت منذ البرمجة: ") : QStringLiteral("Sounds replaced since the programming: "))
                     + changes.Sounds_Changed.join(arabic ? QStringLiteral(u"، ") : QStringLiteral(", "));
    if (changes.Prepared_Again)
        lines << (arabic ? QStringLiteral(u"أعيد تشكيل مجلد الملفات الصوتية المحضرة منذ البرمجة")
                         : QStringLiteral("The prepared sound folder was made again since the programming"));
    // Holds for replaced sounds as well as for a folder made again, so this line can follow either
    // message or both.
    if (changes.Copy_Sounds_Again())
        lines << Copy_Sounds_Text(arabic);
    lines << Clock_State_Text(changes, arabic);
    return lines;
}

QStringList Clock_Changes_Tsv(const TClock_Changes& changes, bool arabic)
{
    // The result is empty both when no record could be read and when nothing changed;
    // Clock_State_Text tells the two apart.
    QStringList lines;
    for (const TRing_Change& change : changes.Rings) {
        const TRing& ring = change.Kind == TRing_Change::TKind::Removed ? change.Before : change.After;
        // Ten columns; an empty one keeps its tab, as the last does for added and removed rings,
        // so the columns do not shift. Start, type, lesson and changes follow `arabic`, while the
        // weekday stays English. Field is put round the two columns that can hold typed
        // descriptions.
        QStringList fields{Weekday_Name(change.Day_Index, false), Kind_Word(change.Kind), Ring_Start_Text(ring, arabic),
                           End_Text(ring), QString::number(ring.Table_Order), Field(ring.Description),
                           Type_Text(ring, arabic), Outputs_Text(ring.Outputs), Lesson_Text(ring, arabic),
                           Field(Field_Changes(change, arabic))};
        lines << fields.join(QLatin1Char('\t'));
    }
    // These rows have three fields, and the one below two, so a reader must check the first field
    // for "sound" or "sounds" before expecting ten columns.
    for (const QString& sound : changes.Sounds_Changed)
        lines << QStringLiteral("sound\tchanged\t") + Field(sound);
    if (changes.Prepared_Again)
        lines << QStringLiteral("sounds\tprepared-again");
    return lines;
}
