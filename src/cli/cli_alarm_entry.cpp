/*
 * Turns parsed command-line options into changes to one alarm, refusing bad values and
 * combinations with a message. Apply_Alarm_Options leads: it sets the start, then type, sound,
 * texts, port, duration, days and outputs, and last the lesson fields. The order matters, because
 * later checks read what earlier steps have set. The name lists double as lookup tables, a name's
 * position being the number or array index used. Options are applied one by one, so after a
 * failure the alarm may already hold some of the changes.
 */
#include "cli/cli_alarm_entry.h"

#include <QRegularExpression>

namespace {

// The position is the anchor index given to TAlarm_Time::Prayer: fajr is 0, isha 5.
const QStringList Prayer_Names{QStringLiteral("fajr"), QStringLiteral("shuruq"), QStringLiteral("dhuhr"),
                               QStringLiteral("asr"),  QStringLiteral("maghrib"), QStringLiteral("isha")};
// The position is cast to TAlarm_Type, so this order must follow that enumeration.
const QStringList Type_Names{QStringLiteral("sound"), QStringLiteral("control"), QStringLiteral("control-sound"),
                             QStringLiteral("sound-control")};
// The position is the index into the day ticks: sat is 0, fri 6.
const QStringList Day_Names{QStringLiteral("sat"), QStringLiteral("sun"), QStringLiteral("mon"), QStringLiteral("tue"),
                            QStringLiteral("wed"), QStringLiteral("thu"), QStringLiteral("fri")};
// Output "1" is element 0 of the output ticks, "8" element 7.
const QStringList Output_Numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};

// "H:MM" or "HH:MM" (and ":SS" when `with_seconds`), within one day.
bool Read_Time(const QString& text, bool with_seconds, QTime& time)
{
    // Built on the first call and reused. Minutes need two digits: 7:05 matches, 7:5 does not.
    static const QRegularExpression minutes(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression seconds(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = (with_seconds ? seconds : minutes).match(text);
    if (!match.hasMatch())
        return false;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = with_seconds ? match.captured(3).toInt() : 0;
    // The patterns admit any digits, so 24:00 or 12:75 is stopped here. `time` is written only on
    // success.
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    time = QTime(hour, minute, second);
    return true;
}

// The three options of a start or a lesson end: a fixed time, or a prayer with an offset.
struct TTime_Options
{
    // These fields hold option names such as "--end-prayer", not their values, so one function
    // serves both the start and the lesson end.
    QString At;
    QString Prayer;
    QString Offset;
};

// Applies the options of one encoded time. `required`: one of them must be given.
// Changing a stored relative time, --offset alone keeps its prayer.
bool Apply_Encoded_Time(const TCommand_Arguments& parsed, const TTime_Options& names, bool required,
                        TAlarm_Time& time, QString& error)
{
    const bool has_at = parsed.Values.contains(names.At);
    const bool has_prayer = parsed.Values.contains(names.Prayer);
    const bool has_offset = parsed.Values.contains(names.Offset);
    if (has_at && has_prayer) {
        error = QStringLiteral("%1 and %2 do not go together").arg(names.At, names.Prayer);
        return false;
    }
    // An offset needs a prayer to count from. A required time has none yet, and neither has a
    // stored fixed time.
    if (has_offset && !has_prayer && (required || !time.Relative)) {
        error = QStringLiteral("%1 needs %2").arg(names.Offset, names.Prayer);
        return false;
    }
    if (!has_at && !has_prayer && !has_offset) {
        // Nothing given while changing an alarm: the stored time stays.
        if (!required)
            return true;
        error = QStringLiteral("give %1 HH:MM or %2 NAME [%3 N]").arg(names.At, names.Prayer, names.Offset);
        return false;
    }
    if (has_at) {
        QTime fixed;
        if (!Read_Time(parsed.Values.value(names.At), false, fixed)) {
            error = QStringLiteral("%1 takes a time of day HH:MM, not \"%2\"").arg(names.At, parsed.Values.value(names.At));
            return false;
        }
        time = TAlarm_Time::Fixed(fixed);
        return true;
    }
    // The stored prayer is the starting point, for an --offset given alone; --prayer replaces it
    // below.
    int anchor = time.Relative ? time.Anchor() : 0;
    if (has_prayer) {
        anchor = Prayer_Names.indexOf(parsed.Values.value(names.Prayer).toLower());
        if (anchor < 0) {
            error = QStringLiteral("%1 takes one of %2, not \"%3\"")
                        .arg(names.Prayer, Prayer_Names.join(QLatin1Char('|')), parsed.Values.value(names.Prayer));
            return false;
        }
    }
    bool number = true;
    // A new prayer without --offset keeps the stored offset when a relative time is changed: dhuhr
    // -10 with --prayer asr becomes asr -10. A required or formerly fixed time starts at 0.
    const int minutes = has_offset ? parsed.Values.value(names.Offset).toInt(&number)
                                   : (time.Relative && !required ? time.Signed_Offset() : 0);
    // toInt returns 0 for text that is no number, so `number` has to be tested as well. The
    // offset's size is stored as a minute, hence the limit of 59.
    if (!number || minutes < -59 || minutes > 59) {
        error = QStringLiteral("%1 takes minutes from -59 to 59, not \"%2\"")
                    .arg(names.Offset, parsed.Values.value(names.Offset));
        return false;
    }
    time = TAlarm_Time::Prayer(anchor, minutes);
    return true;
}

// A comma-separated list of names or numbers, or "all"; an empty list ticks nothing.
template <std::size_t Count>
bool Read_Ticks(const QString& option, const QString& text, const QStringList& names, std::array<bool, Count>& ticks,
                QString& error)
{
    if (text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        ticks.fill(true);
        return true;
    }
    // The list replaces the earlier ticks instead of adding to them: "sat,mon" leaves only
    // elements 0 and 2 set. Empty parts are skipped, but a part of blanks alone is refused as an
    // unknown name.
    ticks.fill(false);
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int index = names.indexOf(part.trimmed().toLower());
        if (index < 0) {
            error = QStringLiteral("%1 takes all or a comma-separated list of %2, not \"%3\"")
                        .arg(option, names.join(QLatin1Char(',')), part);
            return false;
        }
        // Relies on `names` having no more entries than `ticks`.
        ticks[std::size_t(index)] = true;
    }
    return true;
}

// A flag the options may switch on (--NAME) or, when changing an alarm, off (--no-NAME).
void Apply_Switch(const TCommand_Arguments& parsed, const char* name, bool& value)
{
    // With neither flag the value stays as it was. The off flag is tested last, so it wins when
    // both are present.
    const QString on = QStringLiteral("--") + QLatin1String(name);
    if (parsed.Flags.contains(on))
        value = true;
    if (parsed.Flags.contains(QStringLiteral("--no-") + QLatin1String(name)))
        value = false;
}

}  // namespace

bool Read_Day_List(const QString& option, const QString& text, BooleanArray& days, QString& error)
{
    return Read_Ticks(option, text, Day_Names, days, error);
}

bool Read_Output_List(const QString& option, const QString& text, OutputArray& outputs, QString& error)
{
    return Read_Ticks(option, text, Output_Numbers, outputs, error);
}

QStringList Alarm_Value_Options()
{
    return {QStringLiteral("--table"),       QStringLiteral("--at"),      QStringLiteral("--prayer"),
            QStringLiteral("--offset"),      QStringLiteral("--type"),    QStringLiteral("--sound"),
            QStringLiteral("--description"), QStringLiteral("--name"),    QStringLiteral("--port"),
            QStringLiteral("--control"),     QStringLiteral("--days"),    QStringLiteral("--outputs"),
            QStringLiteral("--end"),         QStringLiteral("--end-prayer"), QStringLiteral("--end-offset")};
}

QStringList Alarm_Flag_Options(bool adding)
{
    QStringList flags{QStringLiteral("--lesson"), QStringLiteral("--priority"), QStringLiteral("--display-off")};
    if (!adding)
        flags << QStringLiteral("--no-lesson") << QStringLiteral("--no-priority") << QStringLiteral("--no-display-off");
    return flags;
}

bool Apply_Alarm_Options(const TCommand_Arguments& parsed, bool adding, TAlarm& alarm, TAlarm_Options& options,
                         QString& error)
{
    const auto& values = parsed.Values;
    // Tells an option left out from one given with an empty value.
    const auto given = [&values](const char* option) { return values.contains(QString::fromLatin1(option)); };
    if (!adding && given("--table")) {
        error = QStringLiteral("an alarm stays in its table: --table is for alarm add only");
        return false;
    }
    options.Table = values.value(QStringLiteral("--table"));
    // `adding` is passed as `required`: a new alarm must be told its start, a stored one may keep
    // it.
    if (!Apply_Encoded_Time(parsed, {QStringLiteral("--at"), QStringLiteral("--prayer"), QStringLiteral("--offset")},
                            adding, alarm.Start, error))
        return false;

    if (given("--type")) {
        const int type = Type_Names.indexOf(values.value(QStringLiteral("--type")).toLower());
        if (type < 0) {
            error = QStringLiteral("--type takes one of %1, not \"%2\"")
                        .arg(Type_Names.join(QLatin1Char('|')), values.value(QStringLiteral("--type")));
            return false;
        }
        alarm.Alarm_Type = TAlarm_Type(type);
    }
    options.Sound = values.value(QStringLiteral("--sound"));
    // Looks at the alarm's type after --type has been applied, so the default type counts when the
    // option is left out. Both sound checks concern new alarms only.
    if (adding && alarm.Alarm_Type == TAlarm_Type::Control && given("--sound")) {
        error = QStringLiteral("--type control plays no sound: it takes the data folder's placeholder, not --sound");
        return false;
    }
    if (adding && alarm.Alarm_Type != TAlarm_Type::Control && options.Sound.isEmpty()) {
        error = QStringLiteral("--sound FILE is needed unless --type is control");
        return false;
    }
    // Lets the caller tell an empty description given on purpose from none at all.
    options.Description_Given = given("--description");
    if (options.Description_Given)
        alarm.Description = values.value(QStringLiteral("--description"));
    if (given("--name"))
        alarm.Task_Name = values.value(QStringLiteral("--name"));

    if (given("--port")) {
        const QString port = values.value(QStringLiteral("--port"));
        if (port != QLatin1String("1") && port != QLatin1String("2")) {
            error = QStringLiteral("--port takes 1 or 2, not \"%1\"").arg(port);
            return false;
        }
        alarm.ControlPort_Number = port.toInt();
    }
    if (given("--control")) {
        QTime duration;
        if (!Read_Time(values.value(QStringLiteral("--control")), true, duration)) {
            error = QStringLiteral("--control takes a duration HH:MM:SS, not \"%1\"").arg(values.value(QStringLiteral("--control")));
            return false;
        }
        // Stored in whole seconds: 00:01:30 becomes 90. Read_Time limits the duration to 23:59:59.
        alarm.Control_Duration = duration.msecsSinceStartOfDay() / 1000;
    }
    if (given("--days") && !Read_Day_List(QStringLiteral("--days"), values.value(QStringLiteral("--days")), alarm.Days, error))
        return false;

    if (given("--outputs")) {
        // Comes after --type and --port, so that the check below sees the final type and port.
        // Without --outputs, a given type or port lets Apply_Control_Port_Rule adjust the ticks
        // instead; with none of the three they stay as they were.
        if (!Read_Output_List(QStringLiteral("--outputs"), values.value(QStringLiteral("--outputs")), alarm.Outputs, error))
            return false;
        // The editor locks the control port's output off for these types: it is switched, not played on.
        if (Plays_On_Control_Port(alarm)) {
            error = QStringLiteral("--outputs must not hold output %1, the control port of this alarm type")
                        .arg(alarm.ControlPort_Number);
            return false;
        }
    } else if (given("--type") || given("--port")) {
        // As the editor ticks them when its type or port box changes.
        Apply_Control_Port_Rule(alarm);
    }

    // Taken before the switches are applied: an ordinary alarm turned into a lesson by --lesson
    // has no end yet and must be given one.
    const bool was_lesson = alarm.Is_Alarm_Lesson;
    Apply_Switch(parsed, "lesson", alarm.Is_Alarm_Lesson);
    Apply_Switch(parsed, "priority", alarm.Has_Priority);
    Apply_Switch(parsed, "display-off", alarm.Is_Display_Off);
    const bool end_given = given("--end") || given("--end-prayer") || given("--end-offset");
    // Reads the switched value, so --no-lesson together with --end is refused too.
    if (!alarm.Is_Alarm_Lesson) {
        // Tests the options given, not the alarm's fields, so a stored priority does not make an
        // unrelated change fail.
        if (end_given || parsed.Flags.contains(QStringLiteral("--priority"))
            || parsed.Flags.contains(QStringLiteral("--display-off"))) {
            error = QStringLiteral("--end, --end-prayer, --end-offset, --priority and --display-off need --lesson");
            return false;
        }
        return true;
    }
    // A new lesson alarm needs its end; a stored one keeps its end unless one is given.
    return Apply_Encoded_Time(parsed, {QStringLiteral("--end"), QStringLiteral("--end-prayer"), QStringLiteral("--end-offset")},
                              !was_lesson, alarm.Lesson_End, error);
}
