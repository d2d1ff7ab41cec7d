/*
 * Lists the data folders of the data root with the current one marked, and creates new ones. Both
 * commands check their arguments before touching the data root, send results to the output stream
 * and failures to the prompts, and print nothing on the stream when they fail.
 */
#include "cli/cli_commands_folders.h"

#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "core/shown_text.h"
#include "store/data_folders.h"

#include <QDir>
#include <QTextStream>

QList<TCli_Command> Folder_Commands()
{
    return {
        {QStringLiteral("folders"), QString(), QStringLiteral("list the data folders; * marks the current one"),
         QStringLiteral("Prints one line per data folder of the data root, in listing order: \"*\" and a tab\n"
                        "before the current one (--folder, else the one the window program would open),\n"
                        "two spaces before the others. Fails when the data root holds no data folder.\n"),
         &Run_Folders},
        {QStringLiteral("init"), QStringLiteral("NAME"), QStringLiteral("create an empty data folder NAME"),
         QStringLiteral("Creates the data folder NAME in the data root (created when missing): its database\n"
                        "with empty tables and the default settings, data/port.mp3, Profiles and Songs.\n"
                        "Prints the new folder's path. Refuses a NAME that exists, is empty, holds a path\n"
                        "separator, begins with \".\" (hidden, as the program's work folders are) or is\n"
                        "Config.ini. First removes the hidden .jaras-new-... folders that an init, import\n"
                        "or restore killed half-way left in the data root over an hour ago: only those\n"
                        "that carry the program's marker, never another hidden folder.\n"),
         &Run_Init},
    };
}

int Run_Folders(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error))
        return context.Usage_Error(error);

    QStringList folders;
    // One call both settles the current folder and fills the list, so the name compared below
    // belongs to the folders printed.
    if (!context.Select_Current_Folder(&folders))
        return Exit_Failed;
    for (const QString& folder : folders) {
        // Either mark is two characters long, so a script can cut the first two off: "*", a tab
        // and "School", or two spaces and "Annex".
        const bool current = folder == Data_Folder_Name;
        context.Out << (current ? "*\t" : "  ") << Field_Text(folder) << '\n';
    }
    context.Out.flush();
    return Exit_Done;
}

int Run_Init(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);

    const QString name = parsed.Positionals.first();
    // The name goes on as typed; the checks on it are left to Create_Data_Folder, whose outcome
    // carries the text for a refusal.
    const TCreate_Folder_Outcome result = Create_Data_Folder(context.Options.Root, name);
    if (!result.Is(TCreate_Folder_Result::Created)) {
        context.Prompts.Show_Message(TMessage_Kind::Error, result.Text, result.Details);
        return Exit_Failed;
    }
    // Root and name are joined with nothing between them, so Root has to end with a separator.
    context.Out << Field_Text(QDir::toNativeSeparators(context.Options.Root + name)) << '\n';
    context.Out.flush();
    return Exit_Done;
}
