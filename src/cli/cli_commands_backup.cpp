/*
 * Backs up a data folder into an archive and restores an archive as a new folder. Both commands
 * settle names and paths here and leave the archive work to Backup_Data_Folder and
 * Restore_Data_Folder, whose outcome carries the error text and details to show. On success the
 * resulting path is the one line on stdout, while warnings and errors go through the prompts.
 * Restoring has a second step, remembering the new folder as the current one, which can fail after
 * the folder is already in place.
 */
#include "cli/cli_commands_backup.h"

#include "cli/cli_commands_folder.h"
#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "core/output_file.h"
#include "core/shown_text.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/folder_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

QList<TCli_Command> Backup_Commands()
{
    return {
        {QStringLiteral("folder backup"), QStringLiteral("[NAME] --out FILE"),
         QStringLiteral("back up a data folder into the .zip archive FILE"),
         QStringLiteral("Writes the data folder NAME (default: the current one) into FILE, a standard .zip:\n"
                        "a consistent copy of its database, taken while other programs may have it open,\n"
                        "every stored sound, the folder's other files, and jaras-backup.json, which names\n"
                        "the Jaras version, the folder, the time, the counts and the SHA-256 of each member.\n"
                        "The prepared sound folder (Profiles/Sounds) is left out. Sounds are stored as they\n"
                        "are, the rest deflated. Files whose names a restore refuses (\\, :, a control\n"
                        "character, a letter-case twin) or larger than 1 GiB are left out and named on\n"
                        "stderr; when one of them is a file the folder needs (the database, data/port.mp3,\n"
                        "an alarm's sound, the job record) nothing is written and the status is 1. FILE is\n"
                        "written in a hidden .jaras-backup-... folder beside it, read back through the\n"
                        "restore's checks, and appears only then; an existing FILE is replaced only with\n"
                        "--yes. A folder, device or pipe of that name is refused; a link is followed only to\n"
                        "a regular file. Such folders that a killed backup left over an hour ago are removed\n"
                        "first.\n"
                        "Prints FILE's path.\n"),
         &Run_Folder_Backup},
        {QStringLiteral("folder restore"), QStringLiteral("FILE [--name NAME]"),
         QStringLiteral("restore the backup FILE as a new data folder and make it current"),
         QStringLiteral("Restores the archive FILE made by \"folder backup\" as a new data folder NAME\n"
                        "(default: the name it was backed up under), never over an existing one: a NAME\n"
                        "that is taken is refused as \"folder import\" refuses it. The folder is built under\n"
                        "a hidden name and checked (the SHA-256 of every member, the database's integrity\n"
                        "and schema, every alarm's sound) before it is put in place and made current.\n"
                        "An archive that is cut short, no zip, no backup, holds a path that leaves the\n"
                        "folder or a link, does not match its manifest, comes from a newer Jaras, declares\n"
                        "a member over 1 GiB or more than the data root's disk has free is refused with\n"
                        "nothing left behind, and the status is 1; a member is never written beyond the\n"
                        "size it declares. Prints the new folder's path.\n"),
         &Run_Folder_Restore},
    };
}

// Settles the source folder, then the target file, then the question about replacing it, and
// starts the backup last. Each earlier step can end the command without an archive having been
// begun.
int Run_Folder_Backup(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 1, parsed, error, {QStringLiteral("--out")}))
        return context.Usage_Error(error);
    // The parser knows which options are allowed, not which are required, so a missing --out is
    // caught here. The second test catches "--out=" and "--out" followed by an empty word.
    if (!parsed.Values.contains(QStringLiteral("--out")) || parsed.Values.value(QStringLiteral("--out")).isEmpty())
        return context.Usage_Error(QStringLiteral("--out FILE is required"));
    QString folder;
    // Without NAME the current folder is selected, which sets the program-wide Data_Folder_Name
    // read just below. With NAME that selection is skipped, and the name has to match a listed
    // folder.
    if (parsed.Positionals.isEmpty()) {
        if (!context.Select_Current_Folder())
            return Exit_Failed;
        folder = Data_Folder_Name;
    } else {
        folder = Find_Listed_Folder(context, parsed.Positionals.first());
        if (folder.isEmpty())
            return Exit_Failed;
    }
    // Only a regular file is written or replaced (a link is followed to one): a folder,
    // device or pipe of that name is refused before anything is read or written.
    const TOutput_Target target
        = Check_Output_File(QDir::cleanPath(QFileInfo(parsed.Values.value(QStringLiteral("--out"))).absoluteFilePath()));
    if (!target.Ok())
        return context.Refuse(target.Refusal);
    // From here on the checked path replaces the one typed, so the question, the backup and the
    // printed line all name the same file.
    const QString archive = target.Path;
    // Asked only when there is something to replace. The default button is the negative one, so an
    // unanswered question leaves the existing archive alone and the command ends with status 1.
    if (QFileInfo::exists(archive)
        && !context.Prompts.Ask_Yes_No(Replace_Archive_Question(archive), TMessage_Kind::Warning,
                                       TDefault_Button::Negative))
        return Exit_Failed;
    const TBackup_Outcome outcome = Backup_Data_Folder(context.Options.Root + folder, archive);
    if (!outcome.Is(TBackup_Result::Done)) {
        context.Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return Exit_Failed;
    }
    // Warnings do not change the status: the archive is complete at this point, so its path is
    // still printed and the command returns 0.
    if (const QString warning = Backup_Warnings(outcome.Manifest); !warning.isEmpty())
        context.Prompts.Show_Message(TMessage_Kind::Warning, warning);
    context.Out << Field_Text(QDir::toNativeSeparators(archive)) << '\n';
    context.Out.flush();
    return Exit_Done;
}

// Runs without selecting a current folder first, since the restore needs just the data root and
// creates the folder itself.
int Run_Folder_Restore(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error, {QStringLiteral("--name")}))
        return context.Usage_Error(error);
    const QString archive = QDir::cleanPath(QFileInfo(parsed.Positionals.first()).absoluteFilePath());
    // Without --name the value is an empty string, which leaves the choice of name to the restore.
    // No check of the name is made here.
    const TRestore_Outcome outcome
        = Restore_Data_Folder(context.Options.Root, archive, parsed.Values.value(QStringLiteral("--name")));
    if (!outcome.Is(TRestore_Result::Done)) {
        context.Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return Exit_Failed;
    }
    // Uses the name reported by the restore, not the option, because the option may have been left
    // out. With the root "D:/All_Data/" and the name "School" this is "D:/All_Data/School",
    // written with the platform's separators.
    const QString restored = QDir::toNativeSeparators(context.Options.Root + outcome.Name);
    try {
        Remember_Current_Folder(outcome.Name);
    } catch (const TDatabase_Error& not_remembered) {
        // The folder is whole and listed; only the choice of it as current is lost.
        context.Prompts.Show_Message(TMessage_Kind::Error,
                                     Lang_Text(QStringLiteral(u"استُعيد مجلد البيانات إلى \"%1\"، لكنه لم يصبح المجلد "
                                                              u"الحالي:"),
                                               QStringLiteral("The data folder was restored to \"%1\", but it could "
                                                              "not be made the current one:"))
                                             .arg(restored)
                                         + QLatin1Char('\n') + not_remembered.Text,
                                     not_remembered.Details);
        // Status 1 here does not mean that nothing was restored. The message names the new folder,
        // stdout stays empty, and a repeated run under the same name would find that name taken.
        return Exit_Failed;
    }
    // Reached when the folder is both restored and remembered, so a script that gets a path can
    // rely on both.
    context.Out << Field_Text(restored) << '\n';
    context.Out.flush();
    return Exit_Done;
}
