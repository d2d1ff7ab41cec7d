#include "cli/cli_run.h"

#include "cli/cli_commands_alarms.h"
#include "cli/cli_commands_backup.h"
#include "cli/cli_commands_clock.h"
#include "cli/cli_commands_date_time.h"
#include "cli/cli_commands_day.h"
#include "cli/cli_commands_history.h"
#include "cli/cli_commands_export.h"
#include "cli/cli_commands_folder.h"
#include "cli/cli_commands_folders.h"
#include "cli/cli_commands_list.h"
#include "cli/cli_commands_print.h"
#include "cli/cli_commands_program.h"
#include "cli/cli_commands_settings.h"
#include "cli/cli_commands_tables.h"
#include "cli/cli_options.h"
#include "cli/cli_place_options.h"
#include "cli/cli_prompts.h"
#include "core/program_values.h"

#include <QTextStream>

#include <algorithm>
#include <optional>

QList<TCli_Command> Command_Table()
{
    QList<TCli_Command> commands;
    commands << Folder_Commands() << Folder_Management_Commands() << Backup_Commands() << Table_Commands()
             << Alarm_Commands() << List_Commands() << Export_Commands() << Print_Commands() << Clock_Commands()
             << Program_Commands() << Date_Time_Commands() << Settings_Commands() << Day_Commands()
             << History_Commands() << City_Commands();
    return commands;
}

namespace {

QStringList Words(const QString& name)
{
    return name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The command whose words start `rest`, the longest one when several do ("table" and
// "table add"), so that families of sub-commands can grow without a parser of their own.
std::optional<TCli_Command> Find_Command(const QList<TCli_Command>& commands, const QStringList& rest)
{
    std::optional<TCli_Command> found;
    qsizetype found_words = 0;
    for (const TCli_Command& command : commands) {
        const QStringList words = Words(command.Name);
        if (words.size() <= found_words || words.size() > rest.size())
            continue;
        if (rest.mid(0, words.size()) == words) {
            found = command;
            found_words = words.size();
        }
    }
    return found;
}

// The command names that begin with `first`, for a word that is only the start of a family.
QStringList Commands_Starting_With(const QList<TCli_Command>& commands, const QString& first)
{
    QStringList names;
    for (const TCli_Command& command : commands) {
        if (Words(command.Name).value(0) == first)
            names << command.Name;
    }
    return names;
}

void Write_Overview(QTextStream& out, const QList<TCli_Command>& commands)
{
    out << "Usage: jaras-cli [options] COMMAND [arguments]\n\n"
        << "Works on the data folders of Jaras without its windows. Results go to stdout, messages\n"
        << "to stderr. Exit status: 0 done, 1 failed or declined, 2 wrong usage.\n\n"
        << Global_Options_Usage() << "\nCommands:\n";
    // The usage on a line of its own and the summary indented under it: beside the longest
    // usage a column of summaries would run past a terminal's width.
    for (const TCli_Command& command : commands) {
        out << "  " << command.Name;
        if (!command.Synopsis.isEmpty())
            out << ' ' << command.Synopsis;
        out << "\n      " << command.Summary << '\n';
    }
    out << "\nRun 'jaras-cli COMMAND --help' for a command's own help.\n";
}

void Write_Command_Help(QTextStream& out, const TCli_Command& command)
{
    out << "Usage: jaras-cli [options] " << command.Name;
    if (!command.Synopsis.isEmpty())
        out << ' ' << command.Synopsis;
    out << "\n\n" << command.Details << '\n' << Global_Options_Usage();
}

// True when the command's own arguments ask for help ("--" ends its options).
bool Asks_For_Help(const QStringList& args)
{
    for (const QString& arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return true;
    }
    return false;
}

}  // namespace

int Run_Cli(const QStringList& args, QTextStream& out, QTextStream& err, const TCli_Seams& seams)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // Tests run many command lines in one process: each starts from the program's first state.
    Reset_Program_Values();

    TCli_Options options;
    QString error;
    const bool options_read = Parse_Global_Options(args, options, error);
    TCli_Prompts prompts(err, options.Yes);
    TCli_Context context{options, out, err, prompts, seams};
    if (!options_read)
        return context.Usage_Error(error);

    const QList<TCli_Command> commands = Command_Table();
    const std::optional<TCli_Command> command = Find_Command(commands, options.Rest);
    if (!command) {
        if (options.Rest.isEmpty()) {
            if (options.Help) {
                Write_Overview(out, commands);
                out.flush();
                return Exit_Done;
            }
            return context.Usage_Error(QStringLiteral("no command given"));
        }
        const QString first = options.Rest.first();
        const QStringList family = Commands_Starting_With(commands, first);
        if (!family.isEmpty())
            return context.Usage_Error(QStringLiteral("\"%1\" needs one of: %2").arg(first, family.join(QStringLiteral(", "))));
        return context.Usage_Error(QStringLiteral("unknown command \"%1\"").arg(first));
    }

    context.Command = &*command;
    const QStringList command_args = options.Rest.mid(Words(command->Name).size());
    if (options.Help || Asks_For_Help(command_args)) {
        Write_Command_Help(out, *command);
        out.flush();
        return Exit_Done;
    }

    Apply_Global_Options(options);
    return command->Run(context, command_args);
}
