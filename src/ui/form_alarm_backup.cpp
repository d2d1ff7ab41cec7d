// The data folder box's Backup… and Restore…: the current folder into one .zip, and a
// backup back as a new data folder that then becomes current. The archive work and its
// checks are the store's (folder_backup.h); this file asks the operator and switches over.

#include "ui/form_alarm.h"

#include "core/output_file.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "core/time_source.h"
#include "store/data_folders.h"
#include "store/folder_backup.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Zip_Filter()
{
    return Lang_Text(QStringLiteral(u"ملفات zip (*.zip)"), QStringLiteral("Zip archives (*.zip)"));
}

}  // namespace

void TForm_Alarm::Button_DataBackupClick()
{
    if (Data_Folder_Name.isEmpty())
        return;
    const QString title = Lang_Text(QStringLiteral(u"نسخ احتياطي لمجلد البيانات"), QStringLiteral("Back up the data folder"));
    QString archive = Prompts.Save_File(title, Zip_Filter(),
                                        Proposed_Backup_Name(Data_Folder_Name, Time_Source.Now().date()));
    if (archive.isEmpty())
        return;
    // The picker asked before it let a chosen file be replaced; not for a name the
    // extension was added to.
    if (!archive.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        archive += QStringLiteral(".zip");
        if (QFileInfo::exists(archive)
            && !Prompts.Ask_Yes_No(Replace_Archive_Question(archive), TMessage_Kind::Warning, TDefault_Button::Negative))
            return;
    }
    // Only a regular file is written or replaced (a link is followed to one).
    const TOutput_Target target = Check_Output_File(archive);
    if (!target.Ok()) {
        Prompts.Show_Message(TMessage_Kind::Error, target.Refusal);
        return;
    }
    archive = target.Path;
    TBackup_Outcome outcome;
    Run_With_Progress(Count_Tree_Files(Data_Folder_Path), title, [&](TProgress_Indicator* progress) {
        outcome = Backup_Data_Folder(Data_Folder_Path, archive, progress);
    });
    if (!outcome.Is(TBackup_Result::Done)) {
        Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return;
    }
    if (const QString warning = Backup_Warnings(outcome.Manifest); !warning.isEmpty())
        Prompts.Show_Message(TMessage_Kind::Warning, warning);
    Prompts.Show_Message(TMessage_Kind::Information, Backup_Done_Message(archive, outcome.Manifest));
}

void TForm_Alarm::Button_DataRestoreClick()
{
    // A restore ends in the new folder: not under a running job.
    if (Refused_While_Job_Runs())
        return;
    const QString title = Lang_Text(QStringLiteral(u"استعادة مجلد بيانات من نسخة احتياطية"),
                                    QStringLiteral("Restore a data folder from a backup"));
    const QString archive = Prompts.Open_File(title, Zip_Filter());
    if (archive.isEmpty())
        return;
    // The archive is looked at before anything is asked: a file that is no backup is
    // refused at once, and the name it was backed up under is proposed.
    const TRestore_Outcome inspected = Inspect_Backup(archive);
    if (!inspected.Is(TRestore_Result::Done)) {
        Prompts.Show_Message(TMessage_Kind::Error, inspected.Text, inspected.Details);
        return;
    }
    // Named as an import is: the name it was backed up under is proposed.
    QString name = inspected.Manifest.Folder_Name;
    if (!Ask_New_Folder_Name(name))
        return;
    TRestore_Outcome outcome;
    Run_With_Progress(int(inspected.Manifest.Members.size()), title, [&](TProgress_Indicator* progress) {
        outcome = Restore_Data_Folder(Data_Root_Path, archive, name, progress);
    });
    if (outcome.Is(TRestore_Result::Name_Taken)) {
        Prompts.Show_Message(TMessage_Kind::Warning, Name_Taken_Message());
        return;
    }
    if (!outcome.Is(TRestore_Result::Done)) {
        Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return;
    }
    Switch_To_New_Folder(outcome.Name);
}
