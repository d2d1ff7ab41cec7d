/*
 * Carries out the commands that switch, import, export, rename and delete data folders. Each one
 * parses its arguments, leaves the work on the folders to the store functions, and turns their
 * result into a message and an exit status. The choice of current folder in Config.ini is the
 * state they share: Remember_Current_Folder writes it and may throw TDatabase_Error, which use and
 * delete catch through Reporting and import catches itself. Rename and delete must ask whether the
 * folder is current before they touch it, because afterwards its old name is no longer listed.
 */
#include "cli/cli_commands_folder.h"

#include "cli/cli_desktop.h"
#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "core/shown_text.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/settings_file.h"
#include "store/stored_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <functional>

#include <cerrno>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// `folder` and the folders above it that do not exist yet, the topmost first.
QStringList Missing_Folders(const QString& folder)
{
    // Climbs from the folder towards the root until something exists. With only /a present, /a/b/c
    // gives "/a/b", "/a/b/c"; a folder that exists gives an empty list.
    QStringList missing;
    // exists() follows links, so a link whose target is gone counts as not existing. The isSymLink
    // test stops the climb there, which keeps the link itself out of the list of folders to make
    // and later remove.
    for (QString path = folder; !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        // The top of a path is its own parent; without this test the loop would not end there.
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

// Removes those of `folders` (the topmost first) that are empty, the deepest first.
void Remove_Empty_Folders(const QStringList& folders)
{
    // rmdir takes only empty folders, so a parent can go only after its child, and a folder that
    // holds something stays. The results are ignored on purpose of that: what cannot go is simply
    // left.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder)
        QDir().rmdir(*folder);
}

// Why a data folder could not be renamed or deleted, where the file system tells: a disk
// mounted read-only, or a data root this account may not change. Empty otherwise; the
// details then still list what is left where.
QString Root_Refusal(const QString& root)
{
    // Renaming or deleting a folder changes an entry of the data root, so the root's rights are
    // asked about and not those of the folder. The system calls need the name in the file system's
    // own encoding; the messages use the shown form.
    const QByteArray native = QFile::encodeName(root);
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(root));
    struct statvfs disk {};
    // Asked before the permission: on a read-only disk access() fails with EROFS, not EACCES, and
    // the test below would find nothing to say. When statvfs itself fails, the permission is still
    // tried.
    if (::statvfs(native.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0)
        return Lang_Text(QStringLiteral(u"القرص الذي يحمل \"%1\" للقراءة فقط."),
                         QStringLiteral("The disk that holds \"%1\" can only be read."))
            .arg(shown);
    // errno must be read straight after access(), before another call can change it. Other errors,
    // such as a root that is not there, give the empty text.
    if (::access(native.constData(), W_OK) != 0 && errno == EACCES)
        return Lang_Text(QStringLiteral(u"لا يُسمح للبرنامج بالتغيير في \"%1\" (لا توجد صلاحية)."),
                         QStringLiteral("The program may not make changes in \"%1\" (no permission)."))
            .arg(shown);
    return {};
}

// The details of a failed rename or delete, with its cause first where it is known.
QString With_Refusal(const QString& root, const QString& details)
{
    // Called after the failure, so it tells how the disk stands now. A known cause goes on a line
    // of its own above the details; otherwise they pass through unchanged.
    const QString refusal = Root_Refusal(root);
    return refusal.isEmpty() ? details : refusal + QLatin1Char('\n') + details;
}

}  // namespace

QList<TCli_Command> Folder_Management_Commands()
{
    // The arguments shown for each command must agree with the counts its handler gives to
    // Parse_Command_Arguments: two for rename, one for the others, with --name accepted by import
    // alone.
    return {
        {QStringLiteral("folder use"), QStringLiteral("NAME"), QStringLiteral("make NAME the current data folder"),
         QStringLiteral("Writes NAME (letter case ignored, stored as listed) as the current data folder in\n"
                        "Config.ini, keeping its language line, as choosing it in the window does.\n"),
         &Run_Folder_Use},
        {QStringLiteral("folder import"), QStringLiteral("PATH [--name NAME]"),
         QStringLiteral("copy the data folder PATH into the data root and make it current"),
         QStringLiteral("Copies the data, Profiles and (when present) Songs folders of PATH into a new data\n"
                        "folder NAME (default: PATH's own name) and makes it current. Refuses a PATH that is\n"
                        "not a data folder (data/Bell_Periods.mdb, data/port.mp3, Profiles) and a NAME that\n"
                        "exists, is empty, holds a path separator, begins with \".\" or is Config.ini;\n"
                        "nothing is created then. The copy is built under a hidden name and appears only\n"
                        "when whole: a file that cannot be copied (disk full, no permission) is named with\n"
                        "the reason, nothing is added, and the status is 1. Prints the new folder's path.\n"),
         &Run_Folder_Import},
        {QStringLiteral("folder export"), QStringLiteral("DEST"),
         QStringLiteral("copy the current data folder into the folder DEST"),
         QStringLiteral("Copies the current data folder (--folder, else Config.ini's) with everything in it\n"
                        "into DEST, created when missing. When DEST already holds a folder of that name, asks\n"
                        "first, then before each file it replaces: without --yes nothing is touched and the\n"
                        "status is 1. The copy is built under a hidden name in DEST and put in place only when\n"
                        "whole and written out; a file that cannot be copied (disk full, no permission) is\n"
                        "named with the reason, the unfinished copy is removed, and the status is 1.\n"),
         &Run_Folder_Export},
        {QStringLiteral("folder rename"), QStringLiteral("OLD NEW"), QStringLiteral("rename the data folder OLD to NEW"),
         QStringLiteral("Renames the data folder OLD in place; Config.ini follows when OLD was current. The\n"
                        "same name changes nothing. Refuses a NEW that is empty, holds a path separator,\n"
                        "begins with \".\" or is Config.ini. Fails, changing nothing, when a folder or file NEW exists. When\n"
                        "Config.ini cannot follow (a full disk), OLD gets its name back and the status is 1.\n"),
         &Run_Folder_Rename},
        {QStringLiteral("folder delete"), QStringLiteral("NAME"), QStringLiteral("delete the data folder NAME for good"),
         QStringLiteral("Deletes the data folder NAME with everything in it, for good; asks, so it needs\n"
                        "--yes. The last data folder is never deleted. When NAME was current, the first\n"
                        "remaining folder becomes current in Config.ini. A failed deletion says what is left.\n"),
         &Run_Folder_Delete},
    };
}

QString Find_Listed_Folder(TCli_Context& context, const QString& name)
{
    // Returns the name as listed, not as typed: "school" finds "School", and callers can then
    // compare and store it exactly. If two names differ only in letter case, the first in listing
    // order is taken.
    for (const QString& folder : List_Data_Folders(context.Options.Root)) {
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return folder;
    }
    // The message is shown here, so a caller that gets the empty name only has to return
    // Exit_Failed.
    context.Prompts.Show_Message(TMessage_Kind::Error,
                                 Lang_Text(QStringLiteral(u"مجلد البيانات \"%1\" غير موجود في \"%2\""),
                                           QStringLiteral("There is no data folder \"%1\" in \"%2\""))
                                     .arg(name, QDir::toNativeSeparators(context.Options.Root)));
    return {};
}

namespace {

// The folder that Config.ini names, as start-up would choose it; empty when none.
QString Config_Folder(const QStringList& folders)
{
    // With no folder listed there is nothing to choose from, and Config.ini is not read.
    if (folders.isEmpty())
        return {};
    // Config.ini alone is asked, against the folders given; a --folder option plays no part in
    // what counts as current here.
    return Choose_Settings(Read_Config_Lines(Config_File_Path()), folders).Folder;
}

// Runs `work`; a settings file that cannot be written ends the command with its message.
int Reporting(TCli_Context& context, const std::function<int()>& work)
{
    // Only TDatabase_Error is turned into a message and status 1; other exceptions pass through.
    // Otherwise the status is the one that work returns.
    try {
        return work();
    } catch (const TDatabase_Error& error) {
        context.Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
        return Exit_Failed;
    }
}

}  // namespace

// Nothing is moved or copied: the command only checks that the folder is listed and writes its
// name to the settings.
int Run_Folder_Use(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString folder = Find_Listed_Folder(context, parsed.Positionals.first());
    if (folder.isEmpty())
        return Exit_Failed;
    return Reporting(context, [&] {
        // The listed spelling is written, so Config.ini holds "School" even when "school" was
        // typed.
        Remember_Current_Folder(folder);
        return int(Exit_Done);
    });
}

int Run_Folder_Import(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error, {QStringLiteral("--name")}))
        return context.Usage_Error(error);
    // The path is made absolute and cleaned before a name is taken from it. "/mnt/School/" becomes
    // "/mnt/School", whose last part is "School"; with the slash left on, the default name would
    // be empty.
    const QString source = QDir::cleanPath(QFileInfo(parsed.Positionals.first()).absoluteFilePath());
    // contains() decides, not the value: an empty --name stays empty and is refused as a bad name
    // instead of quietly becoming the default.
    const QString name = parsed.Values.contains(QStringLiteral("--name")) ? parsed.Values.value(QStringLiteral("--name"))
                                                                           : QFileInfo(source).fileName();
    TCli_Desktop desktop(context.Prompts);
    TCopy_Outcome failure;
    const TFolder_Result result = Import_Data_Folder(context.Options.Root, source, name, desktop, nullptr, &failure);
    // Each refusal with a text of its own has its case. Other failures fall to default, where the
    // step and file noted in failure explain them; only Done goes on below the switch.
    switch (result) {
    case TFolder_Result::Done:
        break;
    case TFolder_Result::Not_Data_Folder:
        context.Prompts.Show_Message(TMessage_Kind::Error, Not_Data_Folder_Message());
        return Exit_Failed;
    case TFolder_Result::Name_Taken:
        context.Prompts.Show_Message(TMessage_Kind::Error, Name_Taken_Message());
        return Exit_Failed;
    case TFolder_Result::Bad_Name:
        // Words the refusal as the creation of a folder does, so both commands explain a bad name
        // alike.
        context.Prompts.Show_Message(TMessage_Kind::Error, Describe_Create_Folder_Result(TCreate_Folder_Result::Bad_Name,
                                                                                         name, context.Options.Root));
        return Exit_Failed;
    default:
        context.Prompts.Show_Message(TMessage_Kind::Error, Import_Failed_Message(name, failure));
        return Exit_Failed;
    }
    // Nothing is put between the two parts, so Root has to end with a separator.
    const QString imported = QDir::toNativeSeparators(context.Options.Root + name);
    // Reporting would show only the settings error. The catch here has to say first that the
    // import itself succeeded, and where the folder is.
    try {
        Remember_Current_Folder(name);
    } catch (const TDatabase_Error& not_remembered) {
        // The folder is whole and listed; only the choice of it as current is lost.
        context.Prompts.Show_Message(TMessage_Kind::Error,
                                     Lang_Text(QStringLiteral(u"استُورد مجلد البيانات إلى \"%1\"، لكنه لم يصبح المجلد "
                                                              u"الحالي:"),
                                               QStringLiteral("The data folder was imported to \"%1\", but it could not "
                                                              "be made the current one:"))
                                             .arg(imported)
                                         + QLatin1Char('\n') + not_remembered.Text,
                                     not_remembered.Details);
        // Status 1 although the folder stays: the command promised to make it current as well. Its
        // path is in the message and not on the output stream.
        return Exit_Failed;
    }
    context.Out << Field_Text(imported) << '\n';
    context.Out.flush();
    return Exit_Done;
}

int Run_Folder_Export(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    // Must come before Data_Folder_Path and Data_Folder_Name are used below, as it settles which
    // folder they stand for.
    if (!context.Select_Current_Folder())
        return Exit_Failed;
    const QString destination = QDir::cleanPath(QFileInfo(parsed.Positionals.first()).absoluteFilePath());
    // Refused before the destination is made: a refusal leaves nothing behind.
    if (Export_Goes_Inside_Source(Data_Folder_Path, destination)) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Export_Inside_Source_Message(Data_Folder_Path));
        return Exit_Failed;
    }
    // The folders made for DEST go again when the export fails: a failure leaves the
    // disk as it found it.
    const QStringList made = Missing_Folders(destination);
    // Make_Folder may have made the upper folders before it failed on a lower one, so the clean-up
    // is needed here too.
    if (const TFile_Outcome folder = Make_Folder(destination); !folder.Ok()) {
        Remove_Empty_Folders(made);
        // Names the nearest folder that was there before. For /a/b/c with only /a present, made
        // starts with /a/b and its parent is /a. When nothing was missing, the parent of DEST
        // itself is named.
        const QString existing = made.isEmpty() ? QFileInfo(destination).path() : QFileInfo(made.first()).path();
        context.Prompts.Show_Message(
            TMessage_Kind::Error,
            Describe_Copy_Failure({TCopy_Outcome::TStep::Make_Folder, destination, existing, folder.Error}));
        return Exit_Failed;
    }
    TCli_Desktop desktop(context.Prompts);
    TCopy_Outcome failure;
    const TFolder_Result result
        = Export_Data_Folder(Data_Folder_Path, destination, context.Prompts, desktop, nullptr, &failure);
    // Covers each result but Done, before any message is shown. A DEST that existed beforehand
    // leaves made empty, so it is not removed.
    if (result != TFolder_Result::Done)
        Remove_Empty_Folders(made);
    // The export can give this refusal as well as the check above, and both use the same message.
    if (result == TFolder_Result::Inside_Source) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Export_Inside_Source_Message(Data_Folder_Path));
        return Exit_Failed;
    }
    if (result == TFolder_Result::Failed) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Export_Failed_Message(Data_Folder_Path, destination, failure));
        return Exit_Failed;
    }
    // Results other than the two above end with status 1 and no further message from here.
    if (result != TFolder_Result::Done)
        return Exit_Failed;
    // The copy lies under the folder's own name inside DEST: School exported to /mnt/usb prints
    // /mnt/usb/School. filePath puts the separator in.
    context.Out << Field_Text(QDir::toNativeSeparators(QDir(destination).filePath(Data_Folder_Name))) << '\n';
    context.Out.flush();
    return Exit_Done;
}

int Run_Folder_Rename(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 2, 2, parsed, error))
        return context.Usage_Error(error);
    const QString old_name = Find_Listed_Folder(context, parsed.Positionals.at(0));
    if (old_name.isEmpty())
        return Exit_Failed;
    const QString new_name = parsed.Positionals.at(1);
    // Compared with the listed spelling and with letter case, so "School" to "SCHOOL" is still a
    // rename, while the same name ends with success before anything is touched.
    if (new_name == old_name)
        return Exit_Done;
    // Read before the rename, while the old name is still listed for Config_Folder to choose.
    const QStringList before = List_Data_Folders(context.Options.Root);
    const bool was_current = Config_Folder(before) == old_name;

    // Config.ini follows a rename of the current folder; when it cannot, the folder keeps
    // its old name rather than leave the settings naming a folder that is gone.
    const TFolder_Outcome outcome = Rename_Data_Folder_Remembered(
        context.Options.Root, old_name, new_name,
        [was_current](const QString& renamed) {
            // For a folder that is not current the callback does nothing, and Config.ini keeps its
            // choice.
            if (was_current)
                Remember_Current_Folder(renamed);
        });
    const TFolder_Result result = outcome.Kind;
    if (result == TFolder_Result::Bad_Name) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Describe_Create_Folder_Result(TCreate_Folder_Result::Bad_Name,
                                                                                         new_name, context.Options.Root));
        return Exit_Failed;
    }
    // Both results come with their own text about the settings, so the general message below is
    // not used for them.
    if (result == TFolder_Result::Undone || result == TFolder_Result::Not_Remembered) {
        context.Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return Exit_Failed;
    }
    // What is left is a rename that did not take place; the cause found in the data root, if any,
    // goes above the outcome's details.
    if (result != TFolder_Result::Done) {
        context.Prompts.Show_Message(TMessage_Kind::Error,
                                     Folder_Not_Renamed_Message(context.Options.Root, old_name, new_name),
                                     With_Refusal(context.Options.Root, outcome.Details));
        // As the window does: the folder to finish by hand is named.
        TCli_Desktop(context.Prompts).Open_Path(context.Options.Root);
        return Exit_Failed;
    }
    return Exit_Done;
}

int Run_Folder_Delete(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString name = Find_Listed_Folder(context, parsed.Positionals.first());
    if (name.isEmpty())
        return Exit_Failed;
    // Asked before the question, so the operator does not confirm a deletion that is then refused.
    if (Is_Last_Data_Folder(context.Options.Root)) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Last_Folder_Message());
        return Exit_Failed;
    }
    // The negative button is the default, and a refusal counts as failure: status 1 with the
    // folder untouched.
    if (!context.Prompts.Ask_Yes_No(Delete_Folder_Question(name), TMessage_Kind::Warning, TDefault_Button::Negative))
        return Exit_Failed;
    // Has to be settled before the deletion, since a deleted folder is no longer among those
    // Config_Folder can choose from.
    const bool was_current = Config_Folder(List_Data_Folders(context.Options.Root)) == name;

    TCli_Desktop desktop(context.Prompts);
    const TFolder_Outcome outcome = Delete_Data_Folder(context.Options.Root, name, desktop);
    const TFolder_Result result = outcome.Kind;
    if (result == TFolder_Result::Last_Folder) {
        // Another program deleted the others meanwhile.
        context.Prompts.Show_Message(TMessage_Kind::Error, Last_Folder_Message());
        return Exit_Failed;
    }
    if (result != TFolder_Result::Done) {
        context.Prompts.Show_Message(TMessage_Kind::Error, Folder_Not_Deleted_Message(name),
                                     With_Refusal(context.Options.Root, outcome.Details));
        desktop.Open_Path(context.Options.Root);
        return Exit_Failed;
    }
    // Config.ini still names a folder that exists, so it is not rewritten.
    if (!was_current)
        return Exit_Done;
    return Reporting(context, [&] {
        // The successor is picked after the deletion, from what remains: with A, B and C listed
        // and A current, deleting A makes B current. If the settings cannot be written, the status
        // is 1 but the folder stays deleted.
        Remember_Current_Folder(Folder_After_Delete(context.Options.Root));
        return int(Exit_Done);
    });
}
