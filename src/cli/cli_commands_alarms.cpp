#include "cli_commands_alarms.h"

#include "cli_alarm_entry.h"
#include "cli_prompts.h"
#include "cli_store.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "sound/sound_length.h"
#include "store/jet_functions.h"

#include <QFileInfo>
#include <QTextStream>

QList<TCli_Command> Alarm_Commands()
{
    return {
        {QStringLiteral("alarm add"), QStringLiteral("[options]"),
         QStringLiteral("add an alarm; prints its id"),
         QStringLiteral(
             "Adds an alarm to an alarm table as the window's editor does, and prints its id. The\n"
             "start is needed: --at, or --prayer with --offset; --sound too unless --type control.\n"
             "  --table NAME         the alarm table (default: the active one)\n"
             "  --at HH:MM           start at a fixed time of day, or\n"
             "  --prayer P           start at a prayer time: fajr|shuruq|dhuhr|asr|maghrib|isha\n"
             "  --offset N           minutes before (N < 0) or after that prayer, -59 to 59 (default 0)\n"
             "  --type T             sound|control|control-sound|sound-control (default sound)\n"
             "  --sound FILE         the MP3 or WMA sound; needed unless --type control, which takes\n"
             "                       the data folder's data/port.mp3 with length 0\n"
             "  --description TEXT   the sound's description (default: the file's name without\n"
             "                       extension; \"Control\" for --type control)\n"
             "  --name TEXT          the alarm's name\n"
             "  --port 1|2           the control output of control-sound and sound-control (default 1)\n"
             "  --control HH:MM:SS   how long the control output is switched (default 00:00:00)\n"
             "  --days LIST          sat,sun,mon,tue,wed,thu,fri or all (default all)\n"
             "  --outputs LIST       outputs 1 to 8, e.g. 1,2 (default: none; for control-sound and\n"
             "                       sound-control the output that is not the control port)\n"
             "  --lesson             show the alarm on the panel as a lesson; needs its end:\n"
             "  --end HH:MM          a fixed lesson end, or\n"
             "  --end-prayer P       a lesson end at a prayer time, with --end-offset N\n"
             "  --priority           the lesson has priority on the panel (needs --lesson)\n"
             "  --display-off        the lesson switches the panel off (needs --lesson)\n"
             "The editor's checks apply: a fixed start whose end passes 23:59:59, an empty\n"
             "description, a relative lesson end not after its relative start, no weekday, no output\n"
             "for a type other than sound, a 25th lesson alarm. Weekdays on which the table holds 512\n"
             "alarms are dropped with a message. When the alarm would sound together with another,\n"
             "the question is answered by --yes; without it nothing is stored (exit status 1).\n"),
         &Run_Alarm_Add},
        {QStringLiteral("alarm list"), QStringLiteral("[--table NAME]"), QStringLiteral("list the alarms of a table"),
         QStringLiteral("Prints the alarms of the alarm table (default: the active one) in the window's list\n"
                        "order, every filter box ticked, under a header line. Tab-separated fields: id, r_time,\n"
                        "a_finishtime, lesson_finish_time1, AlarmType, task_name, a_filename, F_Duration,\n"
                        "C_Duration, d1 ... d7 (Saturday ... Friday), o1, o2, hasPriority, isDisplayOff.\n"
                        "Prayer names and alarm types are in the --lang language.\n"),
         &Run_Alarm_List},
        {QStringLiteral("alarm delete"), QStringLiteral("ID"), QStringLiteral("delete the alarm ID and its sound file"),
         QStringLiteral("Deletes the alarm with this id and its stored sound file. It asks first: without --yes\n"
                        "the answer is Cancel and nothing is deleted (exit status 1).\n"),
         &Run_Alarm_Delete},
    };
}

namespace {

// A refusal of the editor: its message, and the alarm is not stored.
int Refuse(TCli_Context& context, const QString& arabic, const QString& english)
{
    context.Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(arabic, english));
    return Exit_Failed;
}

// The end the editor computes: start plus, by type, the sound (and the delay after it) and
// the control duration.
int End_Seconds(const TAlarm_Entry& entry, int sound_ms)
{
    const int start = entry.Run_Time.msecsSinceStartOfDay() / 1000;
    const int sound = int(Jet_Round(sound_ms / 1000.0));
    switch (entry.Alarm_Type) {
    case 0:
        return start + sound + Sound_Delay;
    case 1:
        return start + entry.Control_Seconds;
    case 2:
        return start + sound + entry.Control_Seconds;
    default:
        return start + sound + entry.Control_Seconds + Sound_Delay;
    }
}

void List_Every_Alarm(TRemarks& store, int profile_id)
{
    BooleanArray days;
    days.fill(true);
    std::array<bool, 8> outputs;
    outputs.fill(true);
    store.Filter_Lessons(days, outputs, false, false, false, profile_id);
}

int Add_Alarm(TCli_Store& store, TAlarm_Entry entry)
{
    TCli_Context& context = store.Context;
    const int profile_id = store.Resolve_Table(entry.Table);
    if (profile_id < 0)
        return Exit_Failed;

    QString file;
    int sound_ms = 0;
    if (entry.Alarm_Type == 1) {
        // A control-only alarm carries the data folder's placeholder, as the editor fills it in.
        file = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("data/port.mp3"));
        if (!entry.Description_Given)
            entry.Description = QStringLiteral("Control");
    } else {
        file = QFileInfo(entry.Sound).absoluteFilePath();
        sound_ms = QFileInfo(file).isFile() ? Measure_Sound_Length_Ms(file) : 0;
        if (sound_ms <= 0)
            return Refuse(context, QStringLiteral(u"لا يمكن قراءة الملف الصوتي \"%1\"").arg(entry.Sound),
                          QStringLiteral("The sound file \"%1\" cannot be read").arg(entry.Sound));
        if (!entry.Description_Given)
            entry.Description = QFileInfo(file).completeBaseName();
    }

    // The editor's checks, in its order. A relative start has no time of day to check here.
    if (!entry.Start_Relative && End_Seconds(entry, sound_ms) >= 86400)
        return Refuse(context, QStringLiteral(u"وقت انتهاء التنبيه يجب أن لا يتخطى 23:59:59"),
                      QStringLiteral("Alarm end must not be more than 23:59:59"));
    if (entry.Description.isEmpty())
        return Refuse(context, QStringLiteral(u"يجب أن تقوم بإدخال اسم للملف"), QStringLiteral("Enter file name"));
    if (entry.Lesson && entry.Start_Relative && entry.End_Relative && entry.Start_Key >= entry.End_Key)
        return Refuse(context, QStringLiteral(u"خطأ في الإدخال!\rوقت انتهاء الدرس يجب أن يكون بعد وقت بدء الدرس"),
                      QStringLiteral("Lesson end must be bigger than lesson Start"));
    if (std::none_of(entry.Days.begin(), entry.Days.end(), [](bool day) { return day; }))
        return Refuse(context, QStringLiteral(u"يجب أن تقوم باختيار أيام تشغيل الملف"),
                      QStringLiteral("Choose the days of running the file"));
    if (entry.Alarm_Type != 0 && std::none_of(entry.Outputs.begin(), entry.Outputs.end(), [](bool out) { return out; }))
        return Refuse(context, QStringLiteral(u"يجب أن تقوم بتحديد مخرج صوت واحد على الأقل"),
                      QStringLiteral("You must select at least one sound output"));
    if (entry.Lesson
        && store.Value(QStringLiteral("select count(*) from tbl_time where profile_id = %1 and is_alarm_lesson").arg(profile_id))
                   .toInt()
            > 23)
        return Refuse(context, QStringLiteral(u"التنبيهات التي تظهر على اللوحة يجب أن لا يتجاوز عددها 24"),
                      QStringLiteral("The count of alarms viewed on panel (Lesson Alarms) must not exceed 24"));

    // Full weekdays are dropped with their message; the alarm is stored with the others, even none.
    store.Store->CheckAddAlarm(entry.Days, profile_id);
    const int last_id = store.Value(QStringLiteral("select max(id) from tbl_time")).toInt();
    if (!store.Store->Insert_Into_DB_Lessons(file, entry.Description, entry.Task_Name, sound_ms, entry.Start_Relative,
                                             entry.Start_Negative, entry.End_Relative, entry.End_Negative,
                                             entry.Run_Time, std::uint8_t(entry.Alarm_Type), std::uint8_t(entry.Port),
                                             entry.Control_Seconds, entry.Days, entry.Outputs, profile_id, entry.Lesson,
                                             entry.Priority, entry.Display_Off, entry.Lesson_End))
        return Exit_Failed;
    // A failed save has already told the operator and removed the row again.
    const int id = store.Value(QStringLiteral("select max(id) from tbl_time")).toInt();
    if (id <= last_id)
        return Exit_Failed;
    context.Out << id << '\n';
    return Exit_Done;
}

const char* const List_Columns[] = {"id",          "r_time",      "a_finishtime", "lesson_finish_time1", "AlarmType",
                                    "task_name",   "a_filename",  "F_Duration",   "C_Duration",          "d1",
                                    "d2",          "d3",          "d4",           "d5",                  "d6",
                                    "d7",          "o1",          "o2",           "hasPriority",         "isDisplayOff"};

}  // namespace

int Run_Alarm_Add(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TAlarm_Entry entry;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, Alarm_Value_Options(), Alarm_Flag_Options())
        || !Read_Alarm_Entry(parsed, entry, error))
        return context.Usage_Error(error);
    return Run_With_Store(context, [&entry](TCli_Store& store) { return Add_Alarm(store, entry); });
}

int Run_Alarm_List(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--table")}))
        return context.Usage_Error(error);
    const QString table = parsed.Values.value(QStringLiteral("--table"));

    return Run_With_Store(context, [&table](TCli_Store& store) {
        const int profile_id = store.Resolve_Table(table);
        if (profile_id < 0)
            return int(Exit_Failed);
        // The words follow Is_Arabic, which --lang (or Config.ini) has set.
        List_Every_Alarm(*store.Store, profile_id);
        QStringList header;
        for (const char* column : List_Columns)
            header << QString::fromLatin1(column);
        QTextStream& out = store.Context.Out;
        out << header.join(QLatin1Char('\t')) << '\n';
        TQuery& rows = *store.Store->Query_Time;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList fields;
            for (const QString& column : header) {
                const QVariant value = rows.Field(column);
                fields << (value.isNull() ? QString() : Field_Text(value.toString()));
            }
            out << fields.join(QLatin1Char('\t')) << '\n';
        }
        return int(Exit_Done);
    });
}

int Run_Alarm_Delete(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    bool number = false;
    const int id = parsed.Positionals.first().toInt(&number);
    if (!number)
        return context.Usage_Error(QStringLiteral("ID must be a whole number, not \"%1\"").arg(parsed.Positionals.first()));

    return Run_With_Store(context, [id](TCli_Store& store) {
        const QString table = store.Value(QStringLiteral("select profile_id from tbl_time where id = %1").arg(id));
        if (table.isEmpty())
            return Refuse(store.Context, QStringLiteral(u"لا يوجد تنبيه رقمه %1").arg(id),
                          QStringLiteral("There is no alarm with the id %1").arg(id));
        // The store deletes the current row of the list, as the window's Delete button does.
        List_Every_Alarm(*store.Store, table.toInt());
        if (!store.Store->Query_Time->Locate(QStringLiteral("id"), id))
            return Refuse(store.Context, QStringLiteral(u"لا يوجد تنبيه رقمه %1").arg(id),
                          QStringLiteral("There is no alarm with the id %1").arg(id));
        store.Store->Delete();
        // Declined, or its sound file could not be deleted (the store said so): the row stays.
        const bool gone = store.Value(QStringLiteral("select count(*) from tbl_time where id = %1").arg(id)).toInt() == 0;
        return int(gone ? Exit_Done : Exit_Failed);
    });
}
