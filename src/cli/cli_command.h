#pragma once
// What every command of jaras-cli is given and how it reports: results on stdout,
// messages on stderr, and an exit status that scripts can rely on.

#include "cli/cli_options.h"
#include "cli/cli_seams.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextStream;
class TCli_Prompts;
struct TCli_Command;

enum TCli_Exit : int {
    Exit_Done = 0,
    // The command failed, or the operator's answer (no --yes) declined it.
    Exit_Failed = 1,
    // Unknown command or option, missing or surplus argument.
    Exit_Usage = 2,
};

struct TCli_Context
{
    TCli_Options& Options;
    QTextStream& Out;
    QTextStream& Err;
    TCli_Prompts& Prompts;
    const TCli_Seams& Seams;
    // The command being run; null while the command line is still being read.
    const TCli_Command* Command = nullptr;

    // A message to the operator, already in the chosen language.
    void Message(const QString& text);
    // A usage error: the text, the command's usage line and a pointer to --help.
    // Returns Exit_Usage.
    int Usage_Error(const QString& text);
    // A refusal: the error message, already in the chosen language. Returns Exit_Failed.
    int Refuse(const QString& text);
    // Lists the data folders and picks the current one (--folder or start-up's choice);
    // sets the program-wide current folder. Reports on stderr and returns false when none.
    bool Select_Current_Folder(QStringList* folders = nullptr);
};

struct TCli_Command
{
    // One or more words, e.g. "folders" or "table add".
    QString Name;
    // The arguments after the name, e.g. "NAME".
    QString Synopsis;
    // One line for the overview, then details for the command's own --help.
    QString Summary;
    QString Details;
    int (*Run)(TCli_Context& context, const QStringList& args);
};

// The arguments of one command: positional words and the options it declared.
struct TCommand_Arguments
{
    QStringList Positionals;
    QMap<QString, QString> Values;
    QSet<QString> Flags;
};

// Splits `args` into positionals and the declared options ("--name value", "--name=value",
// flags); "--" ends the options. Any other option, or a positional count outside
// [min_positionals, max_positionals], is a usage error described in `error`.
bool Parse_Command_Arguments(const QStringList& args, int min_positionals, int max_positionals,
                             TCommand_Arguments& parsed, QString& error,
                             const QStringList& value_options = {}, const QStringList& flag_options = {});
