/*
 * Reports a command's messages and errors, selects its data folder and splits its arguments. The
 * reporting methods hand back the exit status, so a command can end with `return
 * context.Usage_Error(error)`. The splitter itself prints nothing: it describes a fault in `error`
 * and leaves the report to the caller.
 */
#include "cli/cli_command.h"

#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "store/data_folders.h"

#include <QTextStream>

void TCli_Context::Message(const QString& text)
{
    Prompts.Show_Message(TMessage_Kind::Information, text);
}

int TCli_Context::Refuse(const QString& text)
{
    Prompts.Show_Message(TMessage_Kind::Error, text);
    return Exit_Failed;
}

int TCli_Context::Usage_Error(const QString& text)
{
    Err << "jaras-cli: " << text << '\n';
    if (Command) {
        Err << "Usage: jaras-cli [options] " << Command->Name;
        if (!Command->Synopsis.isEmpty())
            Err << ' ' << Command->Synopsis;
        Err << "\nTry 'jaras-cli " << Command->Name << " --help'.\n";
    } else {
        Err << "Try 'jaras-cli --help'.\n";
    }
    Err.flush();
    return Exit_Usage;
}

bool TCli_Context::Select_Current_Folder(QStringList* folders)
{
    // The list is handed out before the choice is made, so a caller gets it even when no folder
    // can be chosen.
    const QStringList listed = List_Data_Folders(Options.Root);
    if (folders)
        *folders = listed;
    QString folder;
    QString error;
    if (!Choose_Current_Folder(Options, listed, folder, error)) {
        Prompts.Show_Message(TMessage_Kind::Error, error);
        return false;
    }
    Data_Folder_Name = folder;
    // Joined without a separator, so Options.Root has to end with one.
    Data_Folder_Path = Options.Root + folder;
    return true;
}

bool Parse_Command_Arguments(const QStringList& args, int min_positionals, int max_positionals,
                             TCommand_Arguments& parsed, QString& error, const QStringList& value_options,
                             const QStringList& flag_options)
{
    parsed = {};
    error.clear();
    bool options_ended = false;
    for (qsizetype index = 0; index < args.size(); ++index) {
        const QString& arg = args.at(index);
        // A lone "-" is a positional word, as is everything after "--".
        if (options_ended || !arg.startsWith(QLatin1Char('-')) || arg.size() == 1) {
            parsed.Positionals << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            options_ended = true;
            continue;
        }
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        if (value_options.contains(name)) {
            if (equals >= 0) {
                // Cut at the first "=", so "--name=a=b" stores "a=b"; "--out=" stores an empty
                // value, which still counts as given.
                parsed.Values.insert(name, arg.mid(equals + 1));
            } else if (index + 1 < args.size()) {
                // The next word is taken whatever it begins with, so "--offset -5" stores "-5".
                parsed.Values.insert(name, args.at(++index));
            } else {
                error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
        } else if (equals < 0 && flag_options.contains(name)) {
            parsed.Flags.insert(name);
        } else {
            // A flag written with "=value" ends here too.
            error = QStringLiteral("unknown option %1").arg(arg);
            return false;
        }
    }
    const auto count = parsed.Positionals.size();
    if (count < min_positionals) {
        error = QStringLiteral("missing argument");
        return false;
    }
    if (count > max_positionals) {
        error = QStringLiteral("unexpected argument \"%1\"").arg(parsed.Positionals.at(max_positionals));
        return false;
    }
    return true;
}
