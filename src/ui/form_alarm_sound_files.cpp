// Getting the clock's flash memory ready from the main window: the numbered sound
// files, and the hidden command that writes the schedule image as text.

#include "form_alarm.h"

#include "busy_guard.h"
#include "core/desktop.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "device/image_dump.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Writes the dump to `path`, creating its folder; empty text when written, else why not.
QString Try_Write_Dump(const QString& path, const QByteArray& image)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Lang_Text(QStringLiteral(u"تعذر إنشاء المجلد \"%1\""), QStringLiteral("the folder \"%1\" cannot be created"))
            .arg(Shown(QFileInfo(path).absolutePath()));
    QString error;
    if (Write_Image_Dump(path, image, &error))
        return {};
    return error.isEmpty() ? Lang_Text(QStringLiteral(u"تعذرت الكتابة"), QStringLiteral("it cannot be written")) : error;
}

}  // namespace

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
    if (!Has_Alarm_Table())
        return;
    ProgressBar_files->show();
    Label_ProgressFiles->show();
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    // Only the files' progress belongs to this work.
    ProgressBar_Data->hide();
    Label_ProgressData->hide();
    if (db->Copy_Files_Lessons())
        Desktop.Open_Path(Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles/Sounds")));
    After_Programming();
}

void TForm_Alarm::Button_GenerateTextClick()
{
    {
        const TLeave_Busy_On_Error guard(*this);
        Before_Programming();
        if (db->Copy_Files_Lessons())
            Prompts.Show_Message(TMessage_Kind::Information,
                                 Lang_Text(QStringLiteral(u"تمت العملية بنجاح"), QStringLiteral("Process done successfully")));
        After_Programming();
    }
    // The image is written whatever the preparation gave: its file numbers show what is missing.
    const QString written = Write_Data_Text(db->Generate_Alarm_Data_Lessons());
    if (!written.isEmpty())
        Desktop.Open_Path(written);
}

QString TForm_Alarm::Write_Data_Text(const QByteArray& image)
{
    const QString first = QDir(Program_Folder).filePath(QStringLiteral("Profiles/Data.txt"));
    const QString first_why = Try_Write_Dump(first, image);
    if (first_why.isEmpty())
        return first;

    // An installed program's folder is often not the operator's to write; the data root is.
    const QString second = Find_Path_Ignoring_Case(Data_Root_Path, QStringLiteral("Profiles/Data.txt"));
    const QString second_why = Try_Write_Dump(second, image);
    if (second_why.isEmpty()) {
        Prompts.Show_Message(TMessage_Kind::Warning,
                             Lang_Text(QStringLiteral(u"تعذرت كتابة الملف \"%1\" (%2)، فكُتب في \"%3\""),
                                       QStringLiteral("Cannot write the file \"%1\" (%2); it was written to \"%3\" instead"))
                                 .arg(Shown(first), first_why, Shown(second)));
        return second;
    }
    const QString cannot = Lang_Text(QStringLiteral(u"تعذرت كتابة الملف \"%1\": %2"),
                                     QStringLiteral("Cannot write the file \"%1\": %2"));
    Prompts.Show_Message(TMessage_Kind::Error,
                         cannot.arg(Shown(first), first_why) + QLatin1Char('\r') + cannot.arg(Shown(second), second_why));
    return {};
}
