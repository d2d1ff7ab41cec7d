#include "cli/cli_commands_settings.h"

#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/settings_file.h"

#include <QRegularExpression>
#include <QTextStream>

namespace {
// The settings dialog offers 1 .. 10; 0 is its empty choice.
constexpr int Largest_Delay = 10;
}  // namespace

QList<TCli_Command> Settings_Commands()
{
    return {
        {QStringLiteral("lang"), QStringLiteral("ar|en"), QStringLiteral("set the interface language of the window program"),
         QStringLiteral("Writes the language into line 1 of Config.ini in the data root, as the window's\n"
                        "language buttons do; line 2, the current data folder, is kept (when the file has\n"
                        "none, it names the folder the window program would open). Needs no data folder.\n"
                        "Fails when Config.ini cannot be written.\n"),
         &Run_Lang},
        {QStringLiteral("delay"), QStringLiteral("[N]"), QStringLiteral("print or set the sound delay in seconds"),
         QStringLiteral("Without N, prints the sound delay of the data folder: the whole seconds the clock\n"
                        "waits after a sound, which the list's end times and the programmed clock include.\n"
                        "With N from 1 to 10, stores it, as the window's settings dialog does; N = 0 clears\n"
                        "it as the dialog's empty choice does (the delay then reads as 0). Fails when the\n"
                        "database has no sound delay setting to update.\n"),
         &Run_Delay},
    };
}

int Run_Lang(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString language = parsed.Positionals.first();
    if (language != QLatin1String("ar") && language != QLatin1String("en"))
        return context.Usage_Error(QStringLiteral("the language is ar or en, not \"%1\"").arg(language));

    // Line 2 stays as it is; a file without one gets the folder start-up would choose,
    // as start-up itself would write it.
    const QStringList lines = Read_Config_Lines(Config_File_Path());
    Data_Folder_Name = lines.size() >= 2 ? lines.at(1)
                                         : Choose_Settings(lines, List_Data_Folders(context.Options.Root)).Folder;
    try {
        // The file as the window's language buttons write it, without switching this run's
        // own messages: a failure is told in the language of --lang, which the operator reads.
        Write_Config_Lines(Config_File_Path(), {language, Data_Folder_Name});
    } catch (const TDatabase_Error& failure) {
        context.Prompts.Show_Message(TMessage_Kind::Error, failure.Text, failure.Details);
        return Exit_Failed;
    }
    return Exit_Done;
}

int Run_Delay(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 1, parsed, error))
        return context.Usage_Error(error);
    const bool storing = !parsed.Positionals.isEmpty();
    int seconds = 0;
    if (storing) {
        const QString text = parsed.Positionals.first();
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
        seconds = text.toInt();
        if (!digits.match(text).hasMatch() || seconds > Largest_Delay)
            return context.Usage_Error(
                QStringLiteral("N is a whole number of seconds from 1 to 10, or 0 to clear, not \"%1\"").arg(text));
    }

    return Run_With_Store(context, [storing, seconds](TCli_Store& store) {
        if (!storing) {
            store.Context.Out << Sound_Delay << '\n';
            return int(Exit_Done);
        }
        // Stored as the dialog stores it: the list's text, empty when nothing is chosen.
        store.Store->Set_Sound_Delay(seconds == 0 ? QString() : QString::number(seconds));
        // The setting is updated, never created: a database without it keeps no delay.
        if (store.Store->Get_Sound_Delay() != seconds) {
            store.Context.Prompts.Show_Message(
                TMessage_Kind::Error,
                Lang_Text(QStringLiteral(u"لا يوجد إعداد تأخير الصوت في قاعدة بيانات مجلد البيانات \"%1\"، لم يُحفظ شيء"),
                          QStringLiteral("The database of the data folder \"%1\" has no sound delay setting; nothing "
                                         "was stored"))
                    .arg(Data_Folder_Name));
            return int(Exit_Failed);
        }
        return int(Exit_Done);
    });
}
