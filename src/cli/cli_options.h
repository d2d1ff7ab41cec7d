#pragma once
// Options that come before the command and hold for every command: which data root
// and data folder to work on, the language of messages, and how questions are answered.

#include <QString>
#include <QStringList>

struct TCli_Options
{
    // Data root, ending with a path separator once resolved; empty when not given.
    QString Root;
    // Data folder as given by --folder; empty means the one start-up would choose.
    QString Folder;
    // "ar", "en", or empty for the language of Config.ini.
    QString Language;
    bool Yes = false;
    bool Help = false;
    // The command's words and its own arguments, everything after the global options.
    QStringList Rest;
};

// Reads the global options at the front of `args`; the first word that is not one of
// them starts the command. False with `error` set on wrong usage.
bool Parse_Global_Options(const QStringList& args, TCli_Options& options, QString& error);

// Resolves the data root (default: the window program's) and sets the program-wide
// data root and language, so that every message after this is in the chosen language.
void Apply_Global_Options(TCli_Options& options);

// The data folder the command works on, spelled as listed: --folder matched without
// regard to letter case, else the folder start-up would choose from Config.ini.
// False with a message for the operator in `error` when there is none. Call it after
// Apply_Global_Options, which sets the data root it reads Config.ini from.
bool Choose_Current_Folder(const TCli_Options& options, const QStringList& folders, QString& folder,
                           QString& error);

// Usage of the global options, for --help.
QString Global_Options_Usage();
