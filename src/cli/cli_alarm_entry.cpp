#include "cli_alarm_entry.h"

#include <QRegularExpression>

namespace {

const QStringList Prayer_Names{QStringLiteral("fajr"), QStringLiteral("shuruq"), QStringLiteral("dhuhr"),
                               QStringLiteral("asr"),  QStringLiteral("maghrib"), QStringLiteral("isha")};
const QStringList Type_Names{QStringLiteral("sound"), QStringLiteral("control"), QStringLiteral("control-sound"),
                             QStringLiteral("sound-control")};
const QStringList Day_Names{QStringLiteral("sat"), QStringLiteral("sun"), QStringLiteral("mon"), QStringLiteral("tue"),
                            QStringLiteral("wed"), QStringLiteral("thu"), QStringLiteral("fri")};

// "H:MM" or "HH:MM" (and ":SS" when `with_seconds`), within one day.
bool Read_Time(const QString& text, bool with_seconds, QTime& time)
{
    static const QRegularExpression minutes(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression seconds(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = (with_seconds ? seconds : minutes).match(text);
    if (!match.hasMatch())
        return false;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = with_seconds ? match.captured(3).toInt() : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    time = QTime(hour, minute, second);
    return true;
}

// A start or a lesson end: either a fixed time, or a prayer anchor and a signed offset.
struct TTime_Options
{
    const char* At;
    const char* Prayer;
    const char* Offset;
};

bool Read_Encoded_Time(const TCommand_Arguments& parsed, const TTime_Options& names, QTime& time, bool& relative,
                       bool& negative, int& key, QString& error)
{
    const QString at = QString::fromLatin1(names.At);
    const QString prayer = QString::fromLatin1(names.Prayer);
    const QString offset = QString::fromLatin1(names.Offset);
    const bool has_at = parsed.Values.contains(at);
    const bool has_prayer = parsed.Values.contains(prayer);
    if (has_at && has_prayer) {
        error = QStringLiteral("%1 and %2 do not go together").arg(at, prayer);
        return false;
    }
    if (parsed.Values.contains(offset) && !has_prayer) {
        error = QStringLiteral("%1 needs %2").arg(offset, prayer);
        return false;
    }
    if (!has_at && !has_prayer) {
        error = QStringLiteral("give %1 HH:MM or %2 NAME [%3 N]").arg(at, prayer, offset);
        return false;
    }
    if (has_at) {
        if (!Read_Time(parsed.Values.value(at), false, time)) {
            error = QStringLiteral("%1 takes a time of day HH:MM, not \"%2\"").arg(at, parsed.Values.value(at));
            return false;
        }
        relative = negative = false;
        key = 0;
        return true;
    }
    const int anchor = Prayer_Names.indexOf(parsed.Values.value(prayer).toLower());
    if (anchor < 0) {
        error = QStringLiteral("%1 takes one of %2, not \"%3\"")
                    .arg(prayer, Prayer_Names.join(QLatin1Char('|')), parsed.Values.value(prayer));
        return false;
    }
    bool number = true;
    const int minutes = parsed.Values.contains(offset) ? parsed.Values.value(offset).toInt(&number) : 0;
    if (!number || minutes < -59 || minutes > 59) {
        error = QStringLiteral("%1 takes minutes from -59 to 59, not \"%2\"").arg(offset, parsed.Values.value(offset));
        return false;
    }
    time = QTime(anchor, qAbs(minutes), 0);
    relative = true;
    negative = minutes < 0;
    key = anchor * 60 + minutes;
    return true;
}

// A comma-separated list of names or numbers; an empty list is allowed (nothing ticked).
template <std::size_t Count>
bool Read_Ticks(const QString& option, const QString& text, const QStringList& names, std::array<bool, Count>& ticks,
                QString& error)
{
    ticks.fill(false);
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int index = names.indexOf(part.trimmed().toLower());
        if (index < 0) {
            error = QStringLiteral("%1 takes a comma-separated list of %2, not \"%3\"")
                        .arg(option, names.join(QLatin1Char(',')), part);
            return false;
        }
        ticks[std::size_t(index)] = true;
    }
    return true;
}

}  // namespace

QStringList Alarm_Value_Options()
{
    return {QStringLiteral("--table"),       QStringLiteral("--at"),      QStringLiteral("--prayer"),
            QStringLiteral("--offset"),      QStringLiteral("--type"),    QStringLiteral("--sound"),
            QStringLiteral("--description"), QStringLiteral("--name"),    QStringLiteral("--port"),
            QStringLiteral("--control"),     QStringLiteral("--days"),    QStringLiteral("--outputs"),
            QStringLiteral("--end"),         QStringLiteral("--end-prayer"), QStringLiteral("--end-offset")};
}

QStringList Alarm_Flag_Options()
{
    return {QStringLiteral("--lesson"), QStringLiteral("--priority"), QStringLiteral("--display-off")};
}

bool Read_Alarm_Entry(const TCommand_Arguments& parsed, TAlarm_Entry& entry, QString& error)
{
    entry = {};
    const auto& values = parsed.Values;
    entry.Table = values.value(QStringLiteral("--table"));
    if (!Read_Encoded_Time(parsed, {"--at", "--prayer", "--offset"}, entry.Run_Time, entry.Start_Relative,
                           entry.Start_Negative, entry.Start_Key, error))
        return false;

    if (values.contains(QStringLiteral("--type"))) {
        entry.Alarm_Type = Type_Names.indexOf(values.value(QStringLiteral("--type")).toLower());
        if (entry.Alarm_Type < 0) {
            error = QStringLiteral("--type takes one of %1, not \"%2\"")
                        .arg(Type_Names.join(QLatin1Char('|')), values.value(QStringLiteral("--type")));
            return false;
        }
    }
    entry.Sound = values.value(QStringLiteral("--sound"));
    if (entry.Alarm_Type == 1 && values.contains(QStringLiteral("--sound"))) {
        error = QStringLiteral("--type control plays no sound: it takes the data folder's placeholder, not --sound");
        return false;
    }
    if (entry.Alarm_Type != 1 && entry.Sound.isEmpty()) {
        error = QStringLiteral("--sound FILE is needed unless --type is control");
        return false;
    }
    entry.Description_Given = values.contains(QStringLiteral("--description"));
    entry.Description = values.value(QStringLiteral("--description"));
    entry.Task_Name = values.value(QStringLiteral("--name"));

    if (values.contains(QStringLiteral("--port"))) {
        const QString port = values.value(QStringLiteral("--port"));
        if (port != QLatin1String("1") && port != QLatin1String("2")) {
            error = QStringLiteral("--port takes 1 or 2, not \"%1\"").arg(port);
            return false;
        }
        entry.Port = port.toInt();
    }
    if (values.contains(QStringLiteral("--control"))) {
        QTime duration;
        if (!Read_Time(values.value(QStringLiteral("--control")), true, duration)) {
            error = QStringLiteral("--control takes a duration HH:MM:SS, not \"%1\"").arg(values.value(QStringLiteral("--control")));
            return false;
        }
        entry.Control_Seconds = duration.msecsSinceStartOfDay() / 1000;
    }

    const QString days = values.value(QStringLiteral("--days"), QStringLiteral("all"));
    if (days.compare(QLatin1String("all"), Qt::CaseInsensitive) != 0
        && !Read_Ticks(QStringLiteral("--days"), days, Day_Names, entry.Days, error))
        return false;
    const QStringList output_numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    const bool controls_port = entry.Alarm_Type == 2 || entry.Alarm_Type == 3;
    if (values.contains(QStringLiteral("--outputs"))) {
        if (!Read_Ticks(QStringLiteral("--outputs"), values.value(QStringLiteral("--outputs")), output_numbers,
                        entry.Outputs, error))
            return false;
        // The editor locks the control port's output off for these types: it is switched, not played on.
        if (controls_port && entry.Outputs[std::size_t(entry.Port - 1)]) {
            error = QStringLiteral("--outputs must not hold output %1, the control port of this alarm type").arg(entry.Port);
            return false;
        }
    } else if (controls_port) {
        // As the editor ticks it: the sound goes to the output that is not the control port.
        entry.Outputs[entry.Port == 1 ? 1 : 0] = true;
    }

    entry.Lesson = parsed.Flags.contains(QStringLiteral("--lesson"));
    entry.Priority = parsed.Flags.contains(QStringLiteral("--priority"));
    entry.Display_Off = parsed.Flags.contains(QStringLiteral("--display-off"));
    const bool end_given = values.contains(QStringLiteral("--end")) || values.contains(QStringLiteral("--end-prayer"))
        || values.contains(QStringLiteral("--end-offset"));
    if (!entry.Lesson) {
        if (end_given || entry.Priority || entry.Display_Off) {
            error = QStringLiteral("--end, --end-prayer, --end-offset, --priority and --display-off need --lesson");
            return false;
        }
        return true;
    }
    return Read_Encoded_Time(parsed, {"--end", "--end-prayer", "--end-offset"}, entry.Lesson_End, entry.End_Relative,
                             entry.End_Negative, entry.End_Key, error);
}
