// The main window in the current language: mirrored for English, and every part's
// captions in that language (each part holds its own Arabic/English pairs).

#include "ui/form_alarm.h"

#include "ui/qt_language.h"
#include "ui/status_bar.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "core/prompts.h"
#include "store/database_error.h"
#include "store/settings_file.h"

void TForm_Alarm::Apply_Language()
{
    // The window is designed in Arabic; it is mirrored only when its current layout and
    // the language disagree, so applying the same language twice moves nothing.
    if (Is_Form_English == Is_Arabic)
        Mirror_Placed_Children();
    Apply_Qt_Language(Is_Arabic);
    if (Is_Arabic)
        Set_Arabic_Captions();
    else
        Set_English_Captions();
    Clock_Bars->Status_Bar()->Set_Panel_Text(0, Application_Version);
    Show_Clock_State();
    Is_Form_English = !Is_Arabic;
    // The captions above are those of the idle window; a running job keeps its own.
    Keep_Busy_State();
    // The anchor and alarm-type words of the list are computed in the language of the
    // refresh; a store that fails here is told and the window stays usable.
    Run_Reporting_Errors([this] { CheckBox1Click(); });
    Form_Resize();
}

void TForm_Alarm::ButtonGroup_LanguageItems0Click()
{
    Switch_Language(true);
}

void TForm_Alarm::ButtonGroup_LanguageItems1Click()
{
    Switch_Language(false);
}

void TForm_Alarm::Switch_Language(bool arabic)
{
    // Hidden while it changes, so the operator never sees it half mirrored; showing it
    // again runs the window's full refresh in the new language.
    const bool shown = isVisible();
    if (shown)
        hide();
    try {
        Save_Settings(arabic);
    } catch (const TDatabase_Error& error) {
        // The flag is already set: the message is in the new language, and the window
        // switches all the same; only the next start falls back to the stored choice.
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
    }
    Is_Arabic = arabic;
    Apply_Language();
    if (shown)
        show();
}

void TForm_Alarm::Set_Arabic_Captions()
{
    Set_Captions(true);
}

void TForm_Alarm::Set_English_Captions()
{
    Set_Captions(false);
}

void TForm_Alarm::Set_Captions(bool arabic)
{
    setWindowTitle(Application_Title());
    setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    Clock_Bars->Set_Captions(arabic, Application_Version);
    Side_Panel->Set_Captions(arabic);
    Alarm_List->Set_Captions(arabic);
    Alarm_Editor->Set_Captions(arabic);
    Set_Key_Tips(arabic);
}
