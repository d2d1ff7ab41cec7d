// The alarm editor's seams in the window: opening it to add or change an alarm, and
// handing its alarm to the store with the checks' answers. What moves between an alarm
// and the editor's controls is the editor's own (alarm_editor_rules.cpp).

#include "ui/form_alarm.h"

#include "ui/media_player_bar.h"
#include "ui/panels.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QPushButton>

void TForm_Alarm::Connect_Editor_Handlers()
{
    Connect_Click(Button_Add, &TForm_Alarm::Button_AddClick);
    Connect_Click(Button_Edit, &TForm_Alarm::Button_EditClick);
    Connect_Signal(Alarm_Editor, &TAlarm_Editor::Ok_Clicked, &TForm_Alarm::Button_OkClick);
    Connect_Signal(Alarm_Editor, &TAlarm_Editor::Cancel_Clicked, &TForm_Alarm::Button_CancelClick);
}

// ---- Opening and closing ----

void TForm_Alarm::Button_AddClick()
{
    if (ComboBox_Groups->count() == 0) {
        Prompts.Show_Message(TMessage_Kind::Warning, Lang_Text(QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل"),
                                                               QStringLiteral("Create at least one alarm table")));
        Drop_Down_Groups();
        Button_NewGroupClick();
    }
    if (ComboBox_Groups->count() == 0)
        return;
    Is_In_Edit_Mode = false;
    Clear_Editor();
    Open_Editor();
}

void TForm_Alarm::Button_EditClick()
{
    if (!db || !db->Query_Time->Active() || db->Query_Time->Is_Empty())
        return;
    Is_In_Edit_Mode = true;
    Replace_File = false;
    Release_Sound_File(db->Sound_File());
    Load_Alarm_To_Editor();
    Open_Editor();
}

void TForm_Alarm::Button_CancelClick()
{
    Close_Editor();
}

void TForm_Alarm::Clear_Editor()
{
    // The new alarm is proposed a minute after the table's last one ends.
    Alarm_Editor->Clear(db->Get_Max_FinishTime(Group_ID));
}

void TForm_Alarm::Load_Alarm_To_Editor()
{
    db->Get_Values_From_DB_Lessons();
    // The stored sound, ready for the editor's own player; a missing file is no reason to stop.
    Alarm_Editor->Player()->Open(db->Sound_File());
    Alarm_Editor->Show_Alarm(db->Current_Alarm());
}

void TForm_Alarm::Open_Editor()
{
    Alarm_Editor->setEnabled(true);
    Alarm_Editor->show();
    Panel_View->hide();
    Clock_Bars->Language_Buttons()->hide();
    Alarm_Editor->raise();
    Alarm_Editor->Prepare_For_Opening();
}

void TForm_Alarm::Close_Editor()
{
    Alarm_Editor->Player()->Close();
    // Qt panels are see-through, so the closed editor is hidden as well as disabled:
    // covering it with the list view would leave it showing through.
    Panel_View->show();
    Clock_Bars->Language_Buttons()->show();
    Alarm_Editor->setEnabled(false);
    Alarm_Editor->hide();
    Panel_View->raise();
    if (Panel_Main->isVisible())
        Button_Add->setFocus();
}

// ---- Storing ----

void TForm_Alarm::Button_OkClick()
{
    TAlarm alarm = Alarm_Editor->Alarm();
    alarm.Profile_Id = Group_ID;
    TAlarm_Check_Context context;
    context.End_Check_Start = Alarm_Editor->Fixed_Start();
    // The sound being stored or replaced must not be held open by the editor's player;
    // the dropped weekdays are told before the overlap question.
    const auto release_player = [this](const TNotices& dropped_days) {
        Alarm_Editor->Player()->Stop();
        Alarm_Editor->Player()->Close();
        Show(Prompts, dropped_days);
    };
    const TSave_Result result = Is_In_Edit_Mode ? db->Check_And_Change_Alarm(Replace_File, alarm, context, release_player)
                                                : db->Check_And_Add_Alarm(alarm, context, release_player);
    Show(Prompts, result.Notices);
    if (result.Check != TAlarm_Check::End_After_Midnight && !Is_In_Edit_Mode && alarm.Alarm_Type == TAlarm_Type::Control) {
        // The placeholder the store put in for a control-only alarm, shown as if chosen.
        Alarm_Editor->Show_Placeholder_Sound(alarm);
    }
    if (result.Outcome == TSave_Outcome::Refused) {
        Prompts.Show_Message(TMessage_Kind::Information, Alarm_Check_Message(result.Check));
        // A missing sound is chosen rather than typed: the file chooser opens.
        if (result.Check == TAlarm_Check::No_Sound_File)
            Button_BrowseClick();
        else
            Alarm_Editor->Focus_Refused_Field(result.Check);
        return;
    }

    if (!Is_In_Edit_Mode) {
        // The operator sees the alarm just added, wherever the list's order puts it.
        if (result.Stored())
            db->Query_Time->Locate(QStringLiteral("id"), result.Id);
        Show_Files_Count();
    }
    if (result.Closes_Editor())
        Close_Editor();
}
