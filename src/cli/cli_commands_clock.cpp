/*
 * Prepares the alarm sounds, writes the clock's schedule image as text and tests the connection to
 * the clock. The first two work inside Run_With_Store and share With_Progress, which lends the
 * store a progress display for the length of one call. The connection test opens the store just to
 * read the stored address and dials after it is closed again. Results go to stdout, while
 * progress, notices and failures go to stderr, so the output can be used in a script.
 */
#include "cli/cli_commands_clock.h"

#include "cli/cli_clock_link.h"
#include "core/output_file.h"
#include "device/dump_file.h"
#include "cli/cli_progress.h"
#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/installation.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "device/clock_dialer.h"
#include "device/wifi_link.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

QList<TCli_Command> Clock_Commands()
{
    return {
        {QStringLiteral("prepare"), QString(), QStringLiteral("prepare the numbered sound files for the clock"),
         QStringLiteral("Prepares the sound files for the clock's flash memory as the window's button does:\n"
                        "renumbers the alarm tables 1, 2, 3 ... in their order, removes the old\n"
                        "Profiles/Sounds folder of the data folder and copies the sound of every alarm that\n"
                        "runs on a weekday, in table order, to Profiles/Sounds/010/00001.<ext>, 00002.<ext> ...\n"
                        "Prints that folder. Progress goes to stderr, one percentage a line. Exit status 1\n"
                        "when no alarm runs on any weekday, when the old folder cannot be removed, or when\n"
                        "a sound file is missing (each missing file is reported on stderr).\n"),
         &Run_Prepare},
        {QStringLiteral("dump"), QStringLiteral("[--out FILE]"), QStringLiteral("write the clock's schedule image as text"),
         QStringLiteral("Prepares the sound files as 'prepare' does, compiles the clock's schedule image and\n"
                        "writes it as text: one line per 12-byte record, each byte in decimal followed by a\n"
                        "tab, lines ended by CR LF. A failed preparation does not stop it (stderr says so);\n"
                        "file numbers then may refer to sounds that were not prepared. Prints the file's path.\n"
                        "  --out FILE   where to write (default: Profiles/Data.txt beside the default data\n"
                        "               root's All_Data: in the program's folder, or for an installed\n"
                        "               program in the user's data location; when that cannot be\n"
                        "               written, Profiles/Data.txt in the data root)\n"
                        "Only a regular file is written, whole or not at all (a folder, device or pipe of\n"
                        "that name is refused before anything is prepared; a link is followed only to a\n"
                        "regular file). Exit status 1 when the file cannot be written (a full disk is named),\n"
                        "or when the schedule does not fit the clock, as 'program' checks it (nothing is\n"
                        "prepared or written then). Success is said once the file is whole.\n"),
         &Run_Dump},
        {QStringLiteral("connect"), QStringLiteral("[--ip ADDR] [--port N]"), QStringLiteral("test the connection to the clock"),
         QStringLiteral("Connects to the clock over TCP as the window's connection test does, waiting up to\n"
                        "3 seconds, and closes the connection again. On success prints the success text\n"
                        "(exit status 0); otherwise the failure text goes to stderr (exit status 1). The\n"
                        "address is not stored.\n"
                        "  --ip ADDR    the clock's address (default: the one stored in the data folder;\n"
                        "               an empty ADDR means 192.168.4.1, the clock's own access point)\n"
                        "  --port N     the TCP port, 1 to 65535 (default 5566)\n"),
         &Run_Connect},
    };
}

namespace {

// Runs `work` on the store with the preparation's progress on stderr; the preparation's
// own messages go through the prompts.
template <typename Work>
auto With_Progress(TCli_Store& store, Work work)
{
    // The store is lent a plain pointer to this local object, so the pointer has to be cleared
    // before the object is gone.
    TCli_Progress progress(store.Context.Err);
    store.Store->Progress_bar = &progress;
    // Clears the pointer on each way out, an exception from `work` included. Locals are destroyed
    // in reverse order, so `detach`, declared after `progress`, runs first and the store never
    // holds a dangling pointer.
    struct TDetach
    {
        TRemarks& Store;
        ~TDetach() { Store.Progress_bar = nullptr; }
    } detach{*store.Store};
    // The result is built before `detach` and `progress` are destroyed, so `work` has the display
    // until it has finished.
    return work(*store.Store);
}

// Depends on the program-wide Data_Folder_Path, so it is called from inside the store callback,
// after the preparation. The lookup ignores letter case, which matters where the file system tells
// "Profiles" from "profiles".
QString Prepared_Folder()
{
    return QDir::toNativeSeparators(
        QFileInfo(Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles/Sounds/010"))).absoluteFilePath());
}

}  // namespace

int Run_Prepare(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [](TCli_Store& store) {
        const TPrepared_Sounds prepared
            = With_Progress(store, [](TRemarks& remarks) { return remarks.Copy_Files_Lessons(); });
        // Shown before Ready is tested, so the reasons for a failed preparation reach the
        // operator, and so do remarks on one that succeeded.
        Show(store.Context.Prompts, prepared.Notices);
        if (!prepared.Ready)
            return int(Exit_Failed);
        store.Context.Out << Field_Text(Prepared_Folder()) << '\n';
        return int(Exit_Done);
    });
}

// Tells three kinds of trouble apart. A schedule that exceeds the clock's limits ends the command
// before anything is written; sounds that were not all prepared cost just the success message; a
// failed write ends it with status 1.
int Run_Dump(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--out")}))
        return context.Usage_Error(error);
    // Whether --out was given is kept apart from its value: left out, it means the default place,
    // while "--out=" is a usage error and must not fall back to that place silently.
    const bool out_given = parsed.Values.contains(QStringLiteral("--out"));
    const QString out_file = parsed.Values.value(QStringLiteral("--out"));
    if (out_given && out_file.isEmpty())
        return context.Usage_Error(QStringLiteral("--out needs a file name"));

    // A folder, device or pipe of that name is refused before the sounds are prepared.
    if (out_given) {
        // Serves as an early refusal only; the checked target is dropped, and Write_Dump_File is
        // later given the name as typed.
        if (const TOutput_Target target = Check_Output_File(out_file); !target.Ok())
            return context.Refuse(target.Refusal);
    }

    return Run_With_Store(context, [&](TCli_Store& store) {
        // The window's text dump goes on after a failed preparation: the image is still
        // worth reading, but its file numbers may name sounds that are not there.
        const TProgramming_Run run
            = With_Progress(store, [](TRemarks& remarks) { return remarks.Compile_Programming_Run(Sound_Delay, true); });
        Show(store.Context.Prompts, run.Notices);
        // A schedule the clock cannot take is refused (its notice said why), not dumped.
        if (!run.Limits.Fits())
            return int(Exit_Failed);
        if (!run.Sounds_Ready)
            store.Context.Message(Lang_Text(QStringLiteral(u"لم تكتمل تهيئة الملفات الصوتية، ويُكتب الملف البرمجي رغم ذلك"),
                                            QStringLiteral("The sound files were not all prepared; the programming file is written all the same")));
        // A reference into `run`, which lives until the callback returns, so the image is not
        // copied.
        const TByte_Buffer& image = run.Alarm_Array;
        // Both writers return the same kind of result, so notices, failure and the printed path
        // are handled once below. The default place is given two folders because the data root
        // stands in when the first cannot be written.
        const TDump_Written written = out_given ? Write_Dump_File(out_file, image)
                                                : Write_Dump_To_Default_Place(image, Program_Data_Folder(), Data_Root_Path);
        Show(store.Context.Prompts, written.Notices);
        // An empty path is the sign of a failed write; the reason was among the notices just
        // shown.
        if (written.Path.isEmpty())
            return int(Exit_Failed);
        // Said only once the file is whole: written, synced and under its name.
        if (run.Sounds_Ready)
            store.Context.Message(Lang_Text(QStringLiteral(u"تمت العملية بنجاح"), QStringLiteral("Process done successfully")));
        // Also reached when some sounds were not prepared: the path is printed and the status is
        // 0, because the dump itself was written. A script that needs the sounds as well should
        // run 'prepare' and test its status.
        store.Context.Out << Field_Text(written.Path) << '\n';
        return int(Exit_Done);
    });
}

// Picks the address and port, makes one connection attempt and reports its text. Nothing is
// written to the data folder.
int Run_Connect(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--ip"), QStringLiteral("--port")}))
        return context.Usage_Error(error);
    // The default stands unless --port is given, as Read_Port_Option changes it only then.
    quint16 port = Clock_Port;
    if (!Read_Address_Option(parsed, error) || !Read_Port_Option(parsed, port, error))
        return context.Usage_Error(error);

    QString address;
    if (parsed.Values.contains(QStringLiteral("--ip"))) {
        address = parsed.Values.value(QStringLiteral("--ip"));
    } else {
        // Only the stored address needs the data folder; the database is closed again
        // before the connection attempt, which may take the whole connect timeout.
        const int status = Run_With_Store(context, [&address](TCli_Store& store) {
            // Copied into the outer variable because the store is no longer available once the
            // callback has returned.
            address = store.Store->Get_IP();
            return int(Exit_Done);
        });
        // Without a stored address to read there is nothing to dial, so the status of the failed
        // store run becomes that of the command.
        if (status != Exit_Done)
            return status;
    }

    // The window stores its address box only when it closes; the command line has no box,
    // so a failed attempt's fallback address never replaces the stored one.
    TWiFi link(address, Clock_Read_Timeout_Ms, Clock_Connect_Timeout_Ms, port, Is_Arabic,
               context.Seams.Dialer ? *context.Seams.Dialer : System_Dialer());
    // Dials through the seam's dialer when one is set, otherwise through the system's. The link is
    // a local object, so it does not outlast the command.
    const TLink_Outcome connection = link.Connect();
    if (!connection) {
        // An address that is none was refused without dialling: its text says that, not
        // "connection failed".
        context.Prompts.Show_Message(TMessage_Kind::Error, connection.Text);
        return Exit_Failed;
    }
    // The text comes from the link, which was told the language through Is_Arabic, so it is
    // printed without further translation.
    context.Out << connection.Text << '\n';
    context.Out.flush();
    return Exit_Done;
}
