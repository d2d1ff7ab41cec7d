/*
 * Turns the words in front of the command into settings for the whole run, in three steps that
 * depend on each other. Parsing only fills TCli_Options and touches nothing else. Applying then
 * resolves the data root and sets the program-wide Data_Root_Path and Is_Arabic, from which later
 * messages take their language. Choosing the data folder comes last, because it reads Config.ini
 * under that root and words its errors in that language.
 */
#include "cli/cli_options.h"

#include "core/installation.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/settings_file.h"

#include <QDir>

namespace {

// Makes a relative path absolute against the working directory and ends it with one slash:
// "x/../data/" run from /home becomes "/home/data/". Cleaning drops a trailing slash except for
// the root "/" itself, hence the test before one is added.
QString With_Trailing_Separator(const QString& path)
{
    QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    if (!cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    return cleaned;
}

// Accepts "--name value" and "--name=value". Returns false when `arg` is not this option.
bool Take_Value(const QString& name, const QStringList& args, qsizetype& index, QString& value,
                QString& error)
{
    const QString& arg = args.at(index);
    if (arg.startsWith(name + QLatin1Char('='))) {
        // "--root=" yields an empty value and still counts as a match; the caller refuses it.
        value = arg.mid(name.size() + 1);
        return true;
    }
    if (arg != name)
        return false;
    if (index + 1 >= args.size()) {
        // True says only that the option was recognised, so the caller must look at `error` before
        // it uses `value`.
        error = QStringLiteral("%1 needs a value").arg(name);
        return true;
    }
    // Moves the caller's index onto the value; the caller's own loop step then passes over it.
    value = args.at(++index);
    return true;
}

}  // namespace

bool Parse_Global_Options(const QStringList& args, TCli_Options& options, QString& error)
{
    error.clear();
    qsizetype index = 0;
    for (; index < args.size(); ++index) {
        const QString& arg = args.at(index);
        QString value;
        if (Take_Value(QStringLiteral("--root"), args, index, value, error)) {
            if (!error.isEmpty())
                return false;
            if (value.isEmpty()) {
                error = QStringLiteral("--root needs a folder");
                return false;
            }
            options.Root = value;
        } else if (Take_Value(QStringLiteral("--folder"), args, index, value, error)) {
            if (!error.isEmpty())
                return false;
            if (value.isEmpty()) {
                error = QStringLiteral("--folder needs a data folder name");
                return false;
            }
            options.Folder = value;
        } else if (Take_Value(QStringLiteral("--lang"), args, index, value, error)) {
            if (!error.isEmpty())
                return false;
            if (value != QLatin1String("ar") && value != QLatin1String("en")) {
                error = QStringLiteral("--lang takes ar or en, not \"%1\"").arg(value);
                return false;
            }
            options.Language = value;
        } else if (arg == QLatin1String("--yes") || arg == QLatin1String("-y")) {
            options.Yes = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.Help = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // The size test above lets a lone "-" through, which then starts the command instead
            // of being an unknown option.
            error = QStringLiteral("unknown option %1").arg(arg);
            return false;
        } else {
            break;
        }
    }
    // For "--root /d --yes table add X" the loop stops at index 3, and Rest is "table add X".
    // Options after the command's first word stay in Rest for the command to read.
    options.Rest = args.mid(index);
    return true;
}

void Apply_Global_Options(TCli_Options& options)
{
    options.Root = options.Root.isEmpty() ? Default_Data_Root() : With_Trailing_Separator(options.Root);
    // Has to be set before the language is looked up, since Config.ini is searched for in this
    // data root.
    Data_Root_Path = options.Root;
    if (options.Language.isEmpty()) {
        // Start-up's rule: Arabic only when line 1 is exactly "ar"; Config.ini is found
        // without regard to letter case, as the window program finds it.
        const QStringList lines = Read_Config_Lines(Config_File_Path());
        Is_Arabic = !lines.isEmpty() && lines.first() == QLatin1String("ar");
    } else {
        Is_Arabic = options.Language == QLatin1String("ar");
    }
}

bool Choose_Current_Folder(const TCli_Options& options, const QStringList& folders, QString& folder,
                           QString& error)
{
    folder.clear();
    // Checked before --folder is considered, so the start-up rule below is not asked to choose
    // from an empty list.
    if (folders.isEmpty()) {
        error = Lang_Text(QStringLiteral(u"لا يوجد مجلد بيانات في %1"), QStringLiteral("There is no data folder in %1"))
                    .arg(QDir::toNativeSeparators(options.Root));
        return false;
    }
    if (options.Folder.isEmpty()) {
        folder = Choose_Settings(Read_Config_Lines(Config_File_Path()), folders).Folder;
        return true;
    }
    // Returns the listed spelling, not the typed one: "--folder SCHOOL" finds "School" and gives
    // "School". If names differ only in letter case, the first in the list wins.
    for (const QString& listed : folders) {
        if (listed.compare(options.Folder, Qt::CaseInsensitive) == 0) {
            folder = listed;
            return true;
        }
    }
    error = Lang_Text(QStringLiteral(u"مجلد البيانات \"%1\" غير موجود في %2"),
                      QStringLiteral("The data folder \"%1\" does not exist in %2"))
                .arg(options.Folder, QDir::toNativeSeparators(options.Root));
    return false;
}

QString Global_Options_Usage()
{
    return QStringLiteral(
        "Global options (before the command):\n"
        "  --root DIR     data root (default: $JARAS_DATA_ROOT, else All_Data beside the program\n"
        "                 when its folder is writable, else All_Data in the user's data location,\n"
        "                 usually ~/.local/share/jaras/All_Data; the window program uses the same)\n"
        "  --folder NAME  data folder (default: the one the window program would open)\n"
        "  --lang ar|en   language of messages (default: that of Config.ini)\n"
        "  --yes          answer Yes/OK to every question (without it: No/Cancel)\n"
        "  --help         show help; after a command, that command's help\n");
}
