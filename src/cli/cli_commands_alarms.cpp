/*
 * Adds, changes and deletes single alarms from the command line. Each command first splits its
 * arguments, then does its work in a callback that Run_With_Store gives an open store. Adding
 * builds a new alarm from defaults and options, while changing lays the options over the stored
 * alarm; both then pass the same sound handling and the store's own checks. What the store has to
 * say comes back as notices, which are shown before the result is turned into an exit status.
 */
#include "cli/cli_commands_alarms.h"

#include "cli/cli_alarm_entry.h"
#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "sound/sound_description.h"
#include "sound/sound_length.h"

#include <QFileInfo>
#include <QTextStream>

// The help texts repeat defaults and limits that are applied elsewhere, so the two have to be
// changed together: "--days (default all)", for instance, comes from the filled Days in
// Run_Alarm_Add.
QList<TCli_Command> Alarm_Commands()
{
    return {
        {QStringLiteral("alarm add"), QStringLiteral("[options]"),
         QStringLiteral("add an alarm; prints its id"),
         QStringLiteral(
             "Adds an alarm to an alarm table as the window's editor does, and prints its id. The\n"
             "start is needed: --at, or --prayer with --offset; --sound too unless --type control.\n"
             "  --table NAME         the alarm table (default: the active one); a NAME that more\n"
             "                       than one table has (letter case ignored) is refused\n"
             "  --table-id N         the alarm table with the id N (see tables), instead of --table\n"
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
             "alarms, or all tables together the clock's most of 5461, are dropped with a message.\n"
             "When the alarm would sound together with another, the question is answered by --yes;\n"
             "without it nothing is stored (exit status 1).\n"),
         &Run_Alarm_Add},
        {QStringLiteral("alarm edit"), QStringLiteral("ID [options]"), QStringLiteral("change the alarm ID"),
         QStringLiteral(
             "Changes the alarm with this id as the window's editor does. Each option given changes\n"
             "that field; the others keep their stored values. The options are those of alarm add\n"
             "(but --table: an alarm stays in its table), and:\n"
             "  --sound FILE         replaces the stored sound (and, unless --description is given,\n"
             "                       the description, as choosing a file in the editor does)\n"
             "  --no-lesson, --no-priority, --no-display-off   switch those off again\n"
             "Changing --type or --port ticks the outputs as the editor does, unless --outputs is\n"
             "given. A lesson alarm keeps its end unless --end or --end-prayer is given. The editor's\n"
             "checks and the overlap question apply as they do when adding; a weekday newly ticked\n"
             "on which all tables together hold the clock's most of 5461 alarms is dropped with a\n"
             "message.\n"),
         &Run_Alarm_Edit},
        {QStringLiteral("alarm delete"), QStringLiteral("ID"), QStringLiteral("delete the alarm ID and its sound file"),
         QStringLiteral("Deletes the alarm with this id and its stored sound file. It asks first: without --yes\n"
                        "the answer is Cancel and nothing is deleted (exit status 1).\n"),
         &Run_Alarm_Delete},
    };
}

namespace {

// Measures the sound to store; 0 after telling the operator it cannot be read. The window
// lets such a sound be stored with no length; a script is better stopped.
int Readable_Sound_Length(TCli_Context& context, const QString& file, const QString& given_name)
{
    // A folder or a missing file counts as length 0 without being measured, and so ends in the
    // same refusal as a file that cannot be read.
    const int length = QFileInfo(file).isFile() ? Measure_Sound_Length_Ms(file) : 0;
    if (length <= 0)
        context.Refuse(Lang_Text(QStringLiteral(u"لا يمكن قراءة الملف الصوتي \"%1\""),
                                  QStringLiteral("The sound file \"%1\" cannot be read"))
                            .arg(given_name));
    return length;
}

// Takes the sound of --sound into the alarm as the editor's file chooser does.
bool Take_Sound(TCli_Context& context, const TAlarm_Options& options, TAlarm& alarm)
{
    // The absolute path no longer depends on the working directory. Messages about an unreadable
    // file still quote the name as the operator typed it.
    alarm.Sound_Path = QFileInfo(options.Sound).absoluteFilePath();
    // The file's name is checked before its content is measured, so a wrong kind of file gets its
    // own message instead of "cannot be read".
    if (!Is_Sound_File_Name(alarm.Sound_Path)) {
        context.Refuse(Not_A_Sound_File_Text(alarm.Sound_Path));
        return false;
    }
    alarm.File_Duration = Readable_Sound_Length(context, alarm.Sound_Path, options.Sound);
    // The refusal has been shown by Readable_Sound_Length; a second message here would repeat it.
    if (alarm.File_Duration <= 0)
        return false;
    // A description given by option wins. Otherwise the new sound replaces the description, also
    // that of a stored alarm being changed.
    if (!options.Description_Given)
        alarm.Description = Sound_Description(alarm.Sound_Path);
    return true;
}

// The editor checks the end from its fixed-start picker. Here a fixed start is its own
// picker; a relative start has no time of day, so only its durations are checked.
QTime End_Check_Start(const TAlarm& alarm)
{
    // A fixed start at 07:30 gives 07:30; a start 10 minutes after a prayer gives 00:00, whatever
    // Start.Time holds.
    return alarm.Start.Relative ? QTime(0, 0) : alarm.Start.Time;
}

// The store's result of an add or a change as the command's status; a failed check is
// told here, every other failure by the result's notices, shown already.
// The weekdays dropped for want of room are told as soon as the store has found them,
// before the overlap question, as the window tells them.
TRemarks::TBefore_Storing Tell_Now(TCli_Context& context)
{
    // The callback keeps a reference to the context, so it must not outlive the command. Both
    // callers pass it straight into the store's call.
    return [&context](const TNotices& dropped_days) { Show(context.Prompts, dropped_days); };
}

// Callers show result.Notices before they come here. Only a Refused outcome carries its reason in
// Check instead of a notice, so it alone gets a message; after that Stored() decides the status.
int Save_Status(TCli_Context& context, const TSave_Result& result)
{
    if (result.Outcome == TSave_Outcome::Refused)
        context.Refuse(Alarm_Check_Message(result.Check));
    return result.Stored() ? Exit_Done : Exit_Failed;
}

// Takes the alarm by value because it still fills in the table, the sound and its length. The
// table is resolved first, so a wrong table is met before the sound file is touched.
int Add_Alarm(TCli_Store& store, TAlarm alarm, const TAlarm_Options& options, const TTable_Choice& table)
{
    TCli_Context& context = store.Context;
    alarm.Profile_Id = store.Resolve_Table(table);
    if (alarm.Profile_Id < 0)
        return Exit_Failed;
    // A Control alarm brings no sound of its own, so --sound is not read for it; the other types
    // cannot go on without a readable file.
    if (alarm.Alarm_Type != TAlarm_Type::Control && !Take_Sound(context, options, alarm))
        return Exit_Failed;

    TAlarm_Check_Context checks;
    checks.End_Check_Start = End_Check_Start(alarm);
    // Tells the store that the description was the operator's choice. Edit_Alarm leaves this field
    // at its default.
    checks.Keep_Description = options.Description_Given;
    const TSave_Result result = store.Store->Check_And_Add_Alarm(alarm, checks, Tell_Now(context));
    Show(context.Prompts, result.Notices);
    if (!result.Stored())
        return Save_Status(context, result);
    // The id is the sole output on stdout and is written after the alarm is stored, so a script
    // can read it without filtering messages.
    context.Out << result.Id << '\n';
    return Exit_Done;
}

// The options can be applied only once the store is open, because the fields not named on the
// command line keep their stored values. A wrong option value is therefore reported later here
// than in Run_Alarm_Add, after the lookup of the id.
int Edit_Alarm(TCli_Store& store, int id, const TCommand_Arguments& parsed)
{
    TCli_Context& context = store.Context;
    // Selecting has to come first: Current_Alarm and Check_And_Change_Alarm are given no id and
    // work on the selected alarm.
    if (!store.Store->Select_Alarm(id))
        return No_Such_Alarm(context, id);
    TAlarm alarm = store.Store->Current_Alarm();
    TAlarm_Options options;
    QString error;
    // The false marks a change; Run_Alarm_Add passes true for a new alarm.
    if (!Apply_Alarm_Options(parsed, false, alarm, options, error))
        return context.Usage_Error(error);
    // Tells the store whether Sound_Path names a new file. Without --sound the copy keeps the
    // stored path and length, and nothing is measured.
    const bool replace_file = !options.Sound.isEmpty();
    if (replace_file && !Take_Sound(context, options, alarm))
        return Exit_Failed;

    TAlarm_Check_Context checks;
    checks.End_Check_Start = End_Check_Start(alarm);
    const TSave_Result result = store.Store->Check_And_Change_Alarm(replace_file, alarm, checks, Tell_Now(context));
    Show(context.Prompts, result.Notices);
    return Save_Status(context, result);
}

// Sets `status` only on failure and leaves it alone otherwise. "12" gives 12, while "12a" and an
// empty word are usage errors. A negative number passes here and is left to the lookup in the
// store.
bool Read_Id(TCli_Context& context, const QString& text, int& id, int& status)
{
    bool number = false;
    id = text.toInt(&number);
    if (!number)
        status = context.Usage_Error(QStringLiteral("ID must be a whole number, not \"%1\"").arg(text));
    return number;
}

}  // namespace

int Run_Alarm_Add(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TAlarm alarm;
    // Filled before the options are applied, so that --days can replace it and an alarm without
    // --days runs on all weekdays.
    alarm.Days.fill(true);
    TAlarm_Options options;
    TTable_Choice table;
    // The order matters: each step needs what the one before it filled. The words become `parsed`,
    // that becomes `alarm` and `options`, and options.Table then leads to the table choice. The
    // first failure stops the chain with its own text in `error`, before the store is opened.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, Alarm_Value_Options() << QStringLiteral("--table-id"),
                                 Alarm_Flag_Options(true))
        || !Apply_Alarm_Options(parsed, true, alarm, options, error) || !Read_Table_Choice(parsed, options.Table, table, error))
        return context.Usage_Error(error);
    return Run_With_Store(context,
                          [&alarm, &options, &table](TCli_Store& store) { return Add_Alarm(store, alarm, options, table); });
}

int Run_Alarm_Edit(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    // Checks just the option names and the single ID; the values are read in Edit_Alarm, which has
    // the stored alarm to apply them to.
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error, Alarm_Value_Options(), Alarm_Flag_Options(false)))
        return context.Usage_Error(error);
    int id = 0;
    int status = Exit_Usage;
    if (!Read_Id(context, parsed.Positionals.first(), id, status))
        return status;
    return Run_With_Store(context, [id, &parsed](TCli_Store& store) { return Edit_Alarm(store, id, parsed); });
}

int Run_Alarm_Delete(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    int id = 0;
    int status = Exit_Usage;
    if (!Read_Id(context, parsed.Positionals.first(), id, status))
        return status;

    return Run_With_Store(context, [id](TCli_Store& store) {
        // The store deletes the current row of the list, as the window's Delete button does.
        if (!store.Store->Select_Alarm(id))
            return No_Such_Alarm(store.Context, id);
        // Declined, or its sound file could not be deleted (its notice says so): the row stays.
        const TDelete_Result deleted = store.Store->Delete();
        Show(store.Context.Prompts, deleted.Notices);
        // The cast keeps the callback's return type the same on both paths: the lookup failure
        // returns an int, and a bare enumerator would make the deduced types differ.
        return int(deleted.Deleted ? Exit_Done : Exit_Failed);
    });
}
