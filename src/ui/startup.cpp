/*
 * Brings the program from nothing to a built alarm window, or to a message and a failure code.
 * Run_Startup sets the data root first, because Ensure_Data_Folder looks there for a folder and
 * creates one there if none exists. Only then is the window built, and a database or other
 * standard exception on the way closes the database again.
 */
#include "ui/startup.h"

#include "ui/form_alarm.h"
#include "core/installation.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/settings_file.h"

#include <QDir>

namespace {
// Start-up failures end the program; the operator should not wait for a window.
QString Closing_Now()
{
    // The two carriage returns leave a blank line between the error's text and this sentence.
    return Lang_Text(QStringLiteral(u"\r\rسيتم إغلاق البرنامج الآن."), QStringLiteral("\r\rThe program will now close."));
}
}  // namespace

bool Ensure_Data_Folder(TPrompts& prompts)
{
    if (!List_Data_Folders(Data_Root_Path).isEmpty())
        return true;

    // The window has not read Config.ini yet; its language is the operator's all the same.
    const QStringList lines = Read_Config_Lines(Config_File_Path());
    // Set before the texts below are chosen. Only a first line of exactly "ar" gives Arabic; no
    // lines at all give English.
    Is_Arabic = !lines.isEmpty() && lines.first() == QStringLiteral("ar");

    const QString prompt
        = Lang_Text(QStringLiteral(u"لا يوجد مجلد بيانات في \"%1\".\rأدخل اسماً لمجلد بيانات جديد فارغ:"),
                    QStringLiteral("There is no data folder in \"%1\".\rEnter a name for a new, empty data folder:"))
              .arg(QDir::toNativeSeparators(Data_Root_Path));
    // Kept outside the loop so that, after a failed creation, the box offers the name just typed
    // for correction. The loop ends only with a folder created or the question cancelled.
    QString name = QStringLiteral("Default");
    for (;;) {
        if (!prompts.Input_Box(Application_Title(), prompt, name)) {
            prompts.Show_Message(
                TMessage_Kind::Error,
                Lang_Text(QStringLiteral(u"يحتاج البرنامج إلى مجلد بيانات واحد على الأقل ليعمل، وسيتم إغلاقه الآن."),
                          QStringLiteral("The program needs at least one data folder to work; it will close now.")));
            return false;
        }
        const TCreate_Folder_Outcome result = Create_Data_Folder(Data_Root_Path, name);
        if (result.Is(TCreate_Folder_Result::Created))
            return true;
        prompts.Show_Message(TMessage_Kind::Error, result.Text, result.Details);
    }
}

int Run_Startup(TForm_DataModule& data_module, TPrompts& prompts, TDesktop& desktop, const TTime_Source& time_source,
                std::unique_ptr<TForm_Alarm>& window)
{
    window.reset();
    Data_Root_Path = Default_Data_Root();
    if (!Ensure_Data_Folder(prompts))
        return Startup_Failed;

    try {
        window = std::make_unique<TForm_Alarm>(data_module, prompts, desktop, time_source);
        // Can throw with `window` already assigned, which is why both handlers reset it; on
        // failure the caller gets a null window. They do so before closing the database, so the
        // window is gone by the time its data is.
        window->Form_Create();
        return 0;
    } catch (const TDatabase_Error& error) {
        window.reset();
        // The connection may have opened before what failed after it.
        data_module.Close_Database();
        prompts.Show_Message(TMessage_Kind::Error, error.Text + Closing_Now(), error.Details);
    } catch (const std::exception& error) {
        window.reset();
        data_module.Close_Database();
        prompts.Show_Message(TMessage_Kind::Error, QString::fromLocal8Bit(error.what()) + Closing_Now());
    }
    return Startup_Failed;
}
