/*
 * Turns the arguments of three commands into either a job for the clock or a date reckoned on this
 * computer. The two commands that reach the clock share one path: the link options are parsed
 * together with the command's own, the address is fetched from the data folder if the link still
 * needs it, and a job is filled in and run. That order matters, because a mistake in the arguments
 * ends the command before the database is opened or the clock is reached. The third command needs
 * neither folder nor link and works from the Hijri calendar alone.
 */
#include "cli/cli_commands_date_time.h"

#include "cli/cli_clock_link.h"
#include "cli/cli_date_options.h"
#include "cli/cli_store.h"
#include "core/texts.h"
#include "device/clock_texts.h"
#include "schedule/hijri_preview.h"

#include <QTextStream>

#include <cstdlib>
#include <optional>

QList<TCli_Command> Date_Time_Commands()
{
    // An entry holds the name, the argument line, the summary, the full help and the function to
    // run. The link options' help is joined to the first two only, since hijri takes no link
    // option. Ranges and defaults in these texts are plain prose, so a change to the parsing below
    // has to be repeated here by hand.
    return {
        {QStringLiteral("status"), QStringLiteral("[--ip ADDR] [--port N] [--usb [--panel N]]"),
         QStringLiteral("read the clock's date, time and calendar settings"),
         QStringLiteral("Reads the clock's status as the window's date and time dialog does and prints, one\n"
                        "per line in the --lang language, its Gregorian date, Hijri date, calendar mode,\n"
                        "hour system and time (the computer's time plus the difference read, HH:MM:SS).\n"
                        "When the status cannot be read, or its date or time cannot be one (a month of 13,\n"
                        "an hour of 24 ...), the failure text (if any) goes to stderr (exit status 1).\n")
             + Link_Options_Usage(),
         &Run_Status},
        {QStringLiteral("set-time"),
         QStringLiteral("[--calendar C] [--hours H] [--shift N] [link options]"),
         QStringLiteral("set the clock's date and time from the computer's"),
         QStringLiteral("Sends the computer's date and time to the clock with these settings, as the window's\n"
                        "date and time dialog does after OK; over Wi-Fi it waits for the next whole second\n"
                        "first. It first prints the Hijri date that the shift gives for today (Umm al-Qura\n"
                        "calendar). The outcome text goes to stdout (exit status 0) or stderr (exit status 1).\n"
                        "  --calendar C  the dates the clock shows: both (default), gregorian or hijri\n"
                        "  --hours H     the hour system: 12 or 24 (default 24)\n"
                        "  --shift N     days added to the Hijri date, -127 to 127 (default 0)\n"
                        "Link options:\n")
             + Link_Options_Usage(),
         &Run_Set_Time},
        {QStringLiteral("hijri"), QStringLiteral("[--date YYYY-MM-DD] [--shift N]"),
         QStringLiteral("print the Hijri date the clock shows with a shift"),
         QStringLiteral("Prints the Umm al-Qura date that the clock shows on the date (default today) with\n"
                        "the shift N that set-time sends, as day, month's name and year in the --lang\n"
                        "language (\"1 Ramadan 1446\"). A date outside the calendar's years 1300 to 1600\n"
                        "(12 November 1882 to 25 November 2174) is refused (exit status 1).\n"
                        "  --date D      the day, YYYY-MM-DD (default: today)\n"
                        "  --shift N     days added to the Hijri date, -127 to 127 (default 0)\n"),
         &Run_Hijri},
    };
}

namespace {

// The address the wireless link is to use: the stored one unless --ip gave one. Only then
// is a data folder needed; its database is closed again before the clock is reached.
int Resolve_Address(TCli_Context& context, TCli_Link_Options& link)
{
    // With nothing to look up, the folder is not opened at all, so a command given its address
    // also works without one.
    if (!link.Needs_Stored_Address())
        return Exit_Done;
    // The lambda writes straight into the caller's link and reports Exit_Done. Another status
    // means the address was not fetched, so callers compare the result with Exit_Done and hand
    // anything else back as their own exit status.
    return Run_With_Store(context, [&link](TCli_Store& store) {
        link.Address = store.Store->Get_IP();
        return int(Exit_Done);
    });
}

// Reads the link options and the command's own value options in a single parse, so they may be
// mixed in one argument list. The link is read only after the parse succeeded, and error then
// tells of whichever step failed.
bool Parse_Link(const QStringList& args, const QStringList& more_values, TCommand_Arguments& parsed,
                TCli_Link_Options& link, QString& error)
{
    return Parse_Command_Arguments(args, 0, 0, parsed, error, Link_Value_Options() + more_values, Link_Flag_Options())
        && Read_Link_Options(parsed, link, error);
}

// Takes three numbers rather than a QDate so that Hijri dates can pass through it too. Nothing is
// padded: 1446, 9 and 1 give "1446/9/1".
QString Date_Text(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
}

void Write_Status(TCli_Context& context, const TClock_Status& status, int seconds_difference)
{
    // The dialog's running display: the computer's time of day moved by the difference,
    // which wraps round midnight as a time of day does.
    const QTime computer = Computer_Now(context).time();
    // Building the time anew from hour, minute and second drops the milliseconds. A computer time
    // of 23:59:50 with a difference of 20 prints 00:00:10, and 00:00:05 with -10 prints 23:59:55.
    const QTime clock = QTime(computer.hour(), computer.minute(), computer.second()).addSecs(seconds_difference);
    const auto line = [&context](const QString& arabic, const QString& english, const QString& value) {
        context.Out << Lang_Text(arabic, english) << ' ' << value << '\n';
    };
    // Both dates are printed as the status holds them; only the time line below uses the
    // difference.
    line(QStringLiteral(u"التاريخ الميلادي :"), QStringLiteral("Gregorian :"), Date_Text(status.Year, status.Month, status.Day));
    line(QStringLiteral(u"التاريخ الهجري :"), QStringLiteral("Hijri Date :"),
         Date_Text(status.Hijri_Year, status.Hijri_Month, status.Hijri_Day));
    line(QStringLiteral(u"نمط عرض التاريخ :"), QStringLiteral("Hijri Date Mode :"), Calendar_Mode_Text(status.Calendar_Mode));
    line(QStringLiteral(u"نمط الوقت :"), QStringLiteral("Time Mode :"), Hour_System_Text(status.Hour_System));
    line(QStringLiteral(u"وقت الساعة :"), QStringLiteral("Device Time :"), clock.toString(QStringLiteral("HH:mm:ss")));
    context.Out.flush();
}

}  // namespace

int Run_Status(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TCli_Link_Options link;
    if (!Parse_Link(args, {}, parsed, link, error))
        return context.Usage_Error(error);
    const int resolved = Resolve_Address(context, link);
    if (resolved != Exit_Done)
        return resolved;

    // The job is made after the address is settled, because it is built from the link.
    TCli_Clock_Job job(context, link);
    job.Input.Pro_Type = TJob_Kind::Read_Status;
    // Stays empty until the event below delivers a status. The event's function keeps a reference
    // to it, so it has to outlive the run of the job.
    std::optional<std::pair<TClock_Status, int>> read;
    job.Events.Status_Read = [&read](const TClock_Status& status, int seconds_difference) {
        read.emplace(status, seconds_difference);
    };
    const int status = job.Run();
    // Both conditions are needed: the exit status tells how the job ended, and read may be looked
    // into only once the event has filled it.
    if (status == Exit_Done && read)
        Write_Status(context, read->first, read->second);
    return status;
}

int Run_Set_Time(TCli_Context& context, const QStringList& args)
{
    const QString calendar_option = QStringLiteral("--calendar");
    const QString hours_option = QStringLiteral("--hours");
    const QString shift_option = QStringLiteral("--shift");
    TCommand_Arguments parsed;
    QString error;
    TCli_Link_Options link;
    if (!Parse_Link(args, {calendar_option, hours_option, shift_option}, parsed, link, error))
        return context.Usage_Error(error);

    // The dialog's calendar list: item 0 both, 1 Gregorian only, 2 Hijri only.
    const QStringList calendars{QStringLiteral("both"), QStringLiteral("gregorian"), QStringLiteral("hijri")};
    // A missing option falls back to the first item, "both", so the item number is 0. The position
    // in the list is what gets sent: "hijri" becomes 2, and a word not in the list gives -1. The
    // comparison minds the case, so "Hijri" is refused.
    const QString calendar = parsed.Values.value(calendar_option, calendars.first());
    const int calendar_item = int(calendars.indexOf(calendar));
    if (calendar_item < 0)
        return context.Usage_Error(QStringLiteral("--calendar takes both, gregorian or hijri, not \"%1\"").arg(calendar));
    const QString hours = parsed.Values.value(hours_option, QStringLiteral("24"));
    // Compared as text, so only these two spellings pass and the test for "12" further down can
    // take anything else as 24.
    if (hours != QLatin1String("12") && hours != QLatin1String("24"))
        return context.Usage_Error(QStringLiteral("--hours takes 12 or 24, not \"%1\"").arg(hours));
    // The size of the shift has to fit in seven bits when it is packed below, hence the limit of
    // 127 either way.
    int shift = 0;
    if (!Read_Shift_Option(parsed, shift, error))
        return context.Usage_Error(error);

    // What the clock will show with this shift, by the Umm al-Qura calendar, before it
    // is sent: a wrong shift is seen here rather than on the clock's panel.
    if (const std::optional<THijri_Date> preview = Hijri_Preview(Computer_Now(context).date(), shift))
        context.Out << Lang_Text(QStringLiteral(u"التاريخ الهجري بهذه الإزاحة :"), QStringLiteral("Hijri date with this shift :"))
                    << ' ' << preview->Text() << '\n';

    // The preview is written by now, so it appears even if no address can be had. A day without a
    // preview only loses that line; the settings are still sent.
    const int resolved = Resolve_Address(context, link);
    if (resolved != Exit_Done)
        return resolved;
    TCli_Clock_Job job(context, link);
    job.Input.Pro_Type = TJob_Kind::Send_Date_Time;
    job.Input.Calendar_Item = calendar_item;
    job.Input.Twelve_Hours = hours == QLatin1String("12");
    // The shift's size in bits 0-6 and its sign in bit 7, as the clock reads it.
    job.Input.Time_Shift = std::uint8_t(std::abs(shift) | (shift < 0 ? 0x80 : 0));
    // The packed shift is a size with a sign bit, not a two's complement number: 3 goes out as
    // 0x03 and -3 as 0x83, where a plain cast of -3 would have given 0xFD.
    return job.Run();
}

int Run_Hijri(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    QDate day;
    int shift = 0;
    // The three steps stop at the first failure, so error belongs to the step that failed and day
    // and shift are used only when all have succeeded.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--date"), QStringLiteral("--shift")})
        || !Read_Date_Option(context, parsed, day, error) || !Read_Shift_Option(parsed, shift, error))
        return context.Usage_Error(error);
    const std::optional<THijri_Date> hijri = Hijri_Preview(day, shift);
    if (!hijri) {
        // The refusal names the day after the shift, since that is the one looked up: 2174-11-25
        // with a shift of 1 would be reported as 2174-11-26.
        const QString shifted = day.addDays(shift).toString(QStringLiteral("yyyy-MM-dd"));
        return context.Refuse(
            Lang_Text(QStringLiteral(u"لا يقابل يوم %1 تاريخ في تقويم أم القرى، فهو يمتد من سنة %2 إلى سنة %3 هـ"),
                      QStringLiteral("%1 has no Umm al-Qura date: the calendar runs from the year %2 to %3 AH"))
                .arg(shifted)
                .arg(First_Hijri_Year)
                .arg(Last_Hijri_Year));
    }
    context.Out << Hijri_Long_Text(*hijri, Is_Arabic) << '\n';
    context.Out.flush();
    return Exit_Done;
}
