#include "cli/cli_commands_program.h"

#include "cli/cli_clock_link.h"
#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "device/clock_address.h"

#include <QTextStream>

QList<TCli_Command> Program_Commands()
{
    return {
        {QStringLiteral("program"), QStringLiteral("[--ip ADDR] [--port N] [--usb [--panel N]]"),
         QStringLiteral("program the clock with every alarm table"),
         QStringLiteral("Programs the clock as the window's programming button does: prepares the sound files\n"
                        "(as 'prepare' does), compiles every alarm table into the schedule image, and sends\n"
                        "the inquiry frame, the settings frame, the image in data frames of 128 bytes and the\n"
                        "confirmation frame, each with up to 3 attempts. The positions of the window's progress\n"
                        "bar go to stderr, one percentage a line, from 0 to 100. The outcome text goes to stdout\n"
                        "(exit status 0), or the failure text of the step that failed to stderr (exit status 1).\n"
                        "Exit status 1 also when there is no alarm table, when the schedule does not fit the\n"
                        "clock (more than 5461 alarms on a weekday, alarms in table number 256 or later, more\n"
                        "than 65535 sound files: checked before anything is prepared), or when the preparation\n"
                        "fails (its messages on stderr); nothing is sent then. Copy the prepared sound files to\n"
                        "the clock's flash memory yourself.\n")
             + Link_Options_Usage(),
         &Run_Program},
    };
}

namespace {

// Everything the job reads, taken while the database is open, as the window takes it
// before its worker starts.
struct TCompiled
{
    TProgramming_Run Run;
    QString Address;
};

int Compile(TCli_Store& store, const TCli_Link_Options& link, TCompiled& compiled)
{
    if (store.Store->Fill_Profile_List(false).Entries.isEmpty()) {
        store.Context.Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل"),
                                                                           QStringLiteral("Create at least one alarm table")));
        return Exit_Failed;
    }
    compiled.Address = link.Needs_Stored_Address() ? store.Store->Get_IP() : link.Address;
    // An address that is none is refused before the prepared sound folder is replaced.
    if (!link.Usb && !Is_Clock_Address(compiled.Address)) {
        store.Context.Prompts.Show_Message(TMessage_Kind::Error, Invalid_Address_Text(compiled.Address, Is_Arabic));
        return Exit_Failed;
    }
    // Preparation's failures are told from its notices; its progress is not printed, so
    // that stderr's percentages are those of the sending alone.
    compiled.Run = store.Store->Compile_Programming_Run(Sound_Delay);
    Show(store.Context.Prompts, compiled.Run.Notices);
    if (!compiled.Run.Ready_To_Send())
        return Exit_Failed;
    return Exit_Done;
}

}  // namespace

int Run_Program(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TCli_Link_Options link;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, Link_Value_Options(), Link_Flag_Options())
        || !Read_Link_Options(parsed, link, error))
        return context.Usage_Error(error);

    TCompiled compiled;
    const int status = Run_With_Store(context, [&](TCli_Store& store) { return Compile(store, link, compiled); });
    if (status != Exit_Done)
        return status;

    // The database is closed again: a run may take a while, and the job reads none of it.
    link.Address = compiled.Address;
    TCli_Clock_Job job(context, link);
    job.Input.Pro_Type = TJob_Kind::Programming;
    job.Input.Programming = std::move(compiled.Run);
    QTextStream& err = context.Err;
    // Every position the job reports, repeats included (an empty image's one data frame
    // already brings the bar to 100), so that a script sees each frame accepted.
    job.Events.Progress = [&err](int position) {
        err << position << "%\n";
        err.flush();
    };
    return job.Run();
}
