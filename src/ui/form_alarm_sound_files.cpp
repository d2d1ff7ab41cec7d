// Getting the clock's flash memory ready from the main window: the numbered sound
// files, and the hidden command that writes the schedule image as text.

#include "ui/form_alarm.h"

#include "ui/busy_guard.h"
#include "core/desktop.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "device/dump_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>


bool TForm_Alarm::Has_Alarm_Table()
{
    if (Group_ID != -1)
        return true;
    Prompts.Show_Message(TMessage_Kind::Warning, Lang_Text(QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل"),
                                                           QStringLiteral("Create at least one alarm table")));
    ComboBox_Groups->setFocus();
    return false;
}

void TForm_Alarm::Button_CreatingFilesClick()
{
    // A running programming job's prepared folder must not be rebuilt under it.
    if (Refused_While_Job_Runs() || !Has_Alarm_Table())
        return;
    ProgressBar_files->show();
    Label_ProgressFiles->show();
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    // Only the files' progress belongs to this work.
    ProgressBar_Data->hide();
    Label_ProgressData->hide();
    QString prepared;
    bool opened = false;
    const TPrepared_Sounds sounds = db->Copy_Files_Lessons();
    Show(Prompts, sounds.Notices);
    if (sounds.Ready) {
        prepared = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles/Sounds"));
        opened = Desktop.Open_Path(prepared);
    }
    After_Programming();
    // The operator still has to find the folder to copy it to the clock's flash memory.
    if (!prepared.isEmpty() && !opened) {
        const QString shown = QDir::toNativeSeparators(prepared);
        Prompts.Show_Path_Message(
            TMessage_Kind::Warning,
            Lang_Text(QStringLiteral(u"تم تشكيل الملفات الصوتية، ولكن لا يوجد على هذا الجهاز برنامج يفتح مجلدها:\r%1"),
                      QStringLiteral("The sound files are ready, but no program on this computer opens their folder:\r%1"))
                .arg(shown),
            shown);
    }
}

void TForm_Alarm::Button_GenerateTextClick()
{
    // It prepares the sound files again, as programming does.
    if (Refused_While_Job_Runs())
        return;
    TProgramming_Run run;
    {
        const TLeave_Busy_On_Error guard(*this);
        Before_Programming();
        // The image is compiled whatever the preparation gave: its file numbers show what
        // the clock would be sent, missing sounds included.
        run = db->Compile_Programming_Run(Sound_Delay, true);
        Show(Prompts, run.Notices);
        After_Programming();
    }
    // A schedule the clock cannot take has no image worth reading; its notice said why.
    if (!run.Limits.Fits())
        return;
    const QString written = Write_Data_Text(run.Alarm_Array);
    if (written.isEmpty())
        return;
    // Said only once the file is whole: written, synced and under its name.
    if (run.Sounds_Ready)
        Prompts.Show_Message(TMessage_Kind::Information,
                             Lang_Text(QStringLiteral(u"تمت العملية بنجاح"), QStringLiteral("Process done successfully")));
    Desktop.Open_Path(written);
}

QString TForm_Alarm::Write_Data_Text(const QByteArray& image)
{
    const TDump_Written written = Write_Dump_To_Default_Place(image, Dump_Folder, Data_Root_Path);
    Show(Prompts, written.Notices);
    return written.Path;
}
