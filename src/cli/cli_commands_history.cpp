/*
 * Runs the two commands that read what was sent to the clock: one lists the recorded jobs, the
 * other compares the last programmed schedule with the present tables. Both check their arguments
 * before they touch the data folder, so a usage error is reported without opening it. The listing
 * selects the folder and reads the record through TClock_Record without opening the store, while
 * the comparison needs the store because it takes the present schedule from the tables. In both,
 * tsv chooses the writer or line builder, and the exit status carries the answer to the caller.
 */
#include "cli/cli_commands_history.h"

#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "device/clock_record.h"
#include "schedule/clock_changes_text.h"
#include "store/data_folders.h"

#include <QTextStream>

// Each entry holds the name, the argument line, a one-line summary, the help text and the handler.
// The help promises field orders and exit statuses, so a change in Write_Job_Tsv or in a handler's
// return value must be made here too.
QList<TCli_Command> History_Commands()
{
    return {
        {QStringLiteral("history"), QStringLiteral("[--format text|tsv] [--last N]"),
         QStringLiteral("list the clock jobs run from this data folder, newest first"),
         QStringLiteral("Prints the record of clock jobs kept in the data folder (data/Clock_Jobs.txt): every\n"
                        "programming run, status read and date-time set, from the window or from jaras-cli,\n"
                        "successful or not, newest first: when (local time), the job, the link and address,\n"
                        "the data folder, the outcome and its text as the operator read it; for programming\n"
                        "runs also the alarms per weekday (Saturday first), the highest table number, the\n"
                        "sound delay and SHA-256 hashes of the image and of the prepared sound files.\n"
                        "The last 1000 jobs are kept.\n"
                        "  --format tsv  one line per job: when, job (program, status, set-time), link (tcp,\n"
                        "                usb), address, folder, outcome (ok, failed), text, counts, highest\n"
                        "                table, sound delay, image hash, sounds hash\n"
                        "  --last N      only the N newest jobs\n"
                        "Exit status 1 when the record is damaged (or was edited by hand) or was written by a\n"
                        "newer Jaras; it is then shown as no record and left as it is.\n"),
         &Run_History},
        {QStringLiteral("diff"), QStringLiteral("[--format text|tsv]"),
         QStringLiteral("what changed since the clock was programmed from this data folder"),
         QStringLiteral("Compiles the schedule image as the day view does (no sound file is copied and no\n"
                        "table renumbered) and compares it with the image of the last successful programming\n"
                        "run, weekday by weekday: rings added (+), removed (-) and changed (~, with each\n"
                        "changed field's old and new value: start, end, table, description, type, outputs,\n"
                        "lesson). Says when a scheduled alarm's sound was replaced, or the prepared sound\n"
                        "folder made again, since then: the prepared folder must then be copied to the\n"
                        "clock's flash memory again.\n"
                        "  --format tsv  one line per ring: day, change (added, removed, changed), start, end,\n"
                        "                table, description, type, outputs, lesson, changed fields; then\n"
                        "                \"sound<TAB>changed<TAB>description\" and \"sounds<TAB>prepared-again\"\n"
                        "Exit status 0 when the clock has what the tables say; 1 when a ring or a sound\n"
                        "changed, or when the clock was never programmed from this data folder (or its\n"
                        "record is damaged or from a newer Jaras), which is said.\n"),
         &Run_Diff},
    };
}

namespace {

// Sets tsv only on success and error only on failure, so the caller can pass error straight to
// Usage_Error.
bool Read_Format(const TCommand_Arguments& parsed, bool& tsv, QString& error)
{
    // The default stands in only when the option is absent. The comparison is by exact case, so
    // "TSV" is refused.
    const QString format = parsed.Values.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("tsv")) {
        error = QStringLiteral("the format is text or tsv, not \"%1\"").arg(format);
        return false;
    }
    tsv = format == QLatin1String("tsv");
    return true;
}

// Joins the counts in array order with bare commas, so they stay one field between tabs: counts
// starting 6, 6, 0 give "6,6,0".
QString Counts_Text(const AlarmsInDay& counts)
{
    QStringList parts;
    for (auto count : counts)
        parts << QString::number(count);
    return parts.join(QLatin1Char(','));
}

// Used by the text form alone. The tsv form writes fixed words of its own, so a script does not
// depend on the display language.
QString Outcome_Text(bool succeeded, bool arabic)
{
    return succeeded ? (arabic ? QStringLiteral(u"نجح") : QStringLiteral("succeeded"))
                     : (arabic ? QStringLiteral(u"فشل") : QStringLiteral("failed"));
}

// Messages are written for message boxes, where a lone CR breaks the line.
QStringList Text_Lines(const QString& text)
{
    // The pair CR LF must be replaced before the lone CR, or each pair would become two line
    // breaks. "a\r\nb\rc" gives the three lines a, b and c, and an empty text gives one empty
    // line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

// Writes one head line per job, then the message indented by four blanks, then for a programming
// run a line of figures. The indentation is what separates one job from the next.
void Write_Job_Text(QTextStream& out, const TJob_Entry& job, bool arabic)
{
    out << job.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  " << Job_Kind_Text(job.Kind, arabic) << "  "
        << Field_Text(job.Address) << "  " << Field_Text(job.Folder) << "  " << Outcome_Text(job.Succeeded, arabic) << '\n';
    for (const QString& line : Text_Lines(job.Text)) {
        // Blank message lines are dropped, so a job with an empty text prints no line between its
        // head and its figures.
        if (!line.trimmed().isEmpty())
            out << "    " << Field_Text(line) << '\n';
    }
    // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of %1 to %5 in both languages. The hashes are cut to 12 characters for reading; the
    // tsv form gives them whole.
    if (job.Kind == TJob_Kind::Programming)
        out << "    "
            << (arabic ? QStringLiteral(u"التنبيهات في الأيام %1، أعلى جدول %2، تأخير الصوت %3 ث، الصورة %4، الأصوات %5")
                       : QStringLiteral("alarms per day %1, highest table %2, sound delay %3 s, image %4, sounds %5"))
                   .arg(Counts_Text(job.Counts))
                   .arg(job.Max_Table_Order)
                   .arg(job.Sound_Delay)
                   .arg(job.Image_Hash.left(12), job.Sounds_Hash.left(12))
            << '\n';
}

// Writes a job as exactly one line of twelve fields. Fields that belong to programming runs alone
// are left empty for other jobs instead of being left out, so a field's position does not shift.
void Write_Job_Tsv(QTextStream& out, const TJob_Entry& job)
{
    const bool programming = job.Kind == TJob_Kind::Programming;
    // A message of several lines must not break the row: its lines are joined with blanks, and
    // simplified() then reduces each run of white space to one blank. "Sent\r\n\r\nDone" becomes
    // "Sent Done".
    const QStringList fields{job.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             Job_Kind_Word(job.Kind),
                             job.Wireless ? QStringLiteral("tcp") : QStringLiteral("usb"),
                             Field_Text(job.Address),
                             Field_Text(job.Folder),
                             job.Succeeded ? QStringLiteral("ok") : QStringLiteral("failed"),
                             Field_Text(Text_Lines(job.Text).join(QLatin1Char(' ')).simplified()),
                             programming ? Counts_Text(job.Counts) : QString(),
                             programming ? QString::number(job.Max_Table_Order) : QString(),
                             programming ? QString::number(job.Sound_Delay) : QString(),
                             job.Image_Hash,
                             job.Sounds_Hash};
    // Eleven tabs separate the fields whatever the job's kind.
    out << fields.join(QLatin1Char('\t')) << '\n';
}

}  // namespace

int Run_History(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    bool tsv = false;
    // The format is read only if the parsing succeeded, so error holds the text of the first check
    // that failed.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--format"), QStringLiteral("--last")})
        || !Read_Format(parsed, tsv, error))
        return context.Usage_Error(error);
    // A value of -1 means no limit; a limit the user gives is at least 1.
    qsizetype last = -1;
    if (parsed.Values.contains(QStringLiteral("--last"))) {
        bool number = false;
        last = parsed.Values.value(QStringLiteral("--last")).toLongLong(&number);
        // The conversion also fails for a number too large for the type, so "abc", "0", "-3" and
        // an overflowing number all end in the same usage error.
        if (!number || last < 1)
            return context.Usage_Error(QStringLiteral("--last must be a whole number from 1 up, not \"%1\"")
                                           .arg(parsed.Values.value(QStringLiteral("--last"))));
    }
    // The folder is selected first because the record is opened at Data_Folder_Path just below.
    if (!context.Select_Current_Folder())
        return Exit_Failed;
    const TClock_Record record(Data_Folder_Path);
    const TJob_History history = record.Read_History();
    // A damaged or newer record ends the command before any job is printed, unlike in Run_Diff,
    // which gives the message and goes on.
    if (history.State == TRecord_State::Damaged)
        return context.Refuse(TClock_Record::Damaged_Text(record.History_Path()).In(Is_Arabic));
    if (history.State == TRecord_State::Newer)
        return context.Refuse(TClock_Record::Newer_Text(record.History_Path()).In(Is_Arabic));
    // The notice is for people only: with tsv an empty record prints nothing, so a script sees
    // zero rows. Both cases end with Exit_Done.
    if (history.Jobs.isEmpty() && !tsv)
        context.Out << Lang_Text(QStringLiteral(u"لم يسجل أي عمل للساعة في مجلد البيانات هذا"),
                                 QStringLiteral("No clock job is recorded in this data folder"))
                    << '\n';
    qsizetype shown = 0;
    // Walks from the end of the list to its start, as the newest job is stored last. The test
    // lowers i before the body uses it: with 5 jobs and --last 2 it prints indexes 4 and 3, then
    // stops because shown is 2. An empty list stops at the first test, and a limit above the size
    // prints every job.
    for (qsizetype i = history.Jobs.size(); i-- > 0 && (last < 0 || shown < last); ++shown) {
        if (tsv)
            Write_Job_Tsv(context.Out, history.Jobs[i]);
        else
            Write_Job_Text(context.Out, history.Jobs[i], Is_Arabic);
    }
    context.Out.flush();
    return Exit_Done;
}

int Run_Diff(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    bool tsv = false;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--format")}) || !Read_Format(parsed, tsv, error))
        return context.Usage_Error(error);
    // The store is opened for reading only, since the comparison must leave the tables as they
    // are.
    return Run_With_Store(context, [&](TCli_Store& store) {
        const TClock_Changes changes = Clock_Changes_Now(*store.Store, Sound_Delay, Data_Folder_Path);
        const TClock_Record record(Data_Folder_Path);
        // These messages do not end the command: the lines below are still printed, and the exit
        // status still comes from changes.
        if (changes.State == TRecord_State::Damaged)
            context.Message(TClock_Record::Damaged_Text(record.Programmed_Path()).In(Is_Arabic));
        else if (changes.State == TRecord_State::Newer)
            context.Message(TClock_Record::Newer_Text(record.Programmed_Path()).In(Is_Arabic));
        // Both forms arrive as finished lines, so one loop prints either; only the escaping
        // differs.
        const QStringList lines = tsv ? Clock_Changes_Tsv(changes, Is_Arabic) : Clock_Changes_Lines(changes, Is_Arabic);
        // Descriptions and table names are shown with their controls escaped; the tabs
        // between tsv fields stay (each field's own are already blanks).
        for (const QString& line : lines)
            context.Out << (tsv ? Shown_Text(line) : Field_Text(line)) << '\n';
        // A folder never programmed from here is said on stderr too when only the rings
        // are printed, so a script's log shows why the answer is 1.
        if (tsv && !changes.Programmed())
            context.Message(Clock_State_Text(changes, Is_Arabic));
        context.Out.flush();
        // Exit_Failed is also an ordinary answer here: it says that the clock and the tables
        // differ, not only that something went wrong.
        return int(changes.Up_To_Date() ? Exit_Done : Exit_Failed);
    }, TConnect_Purpose::Reading_Only);
}
