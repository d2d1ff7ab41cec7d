// The alarm tables in the main window: the table box with the active table, the list
// refresh that follows the chosen table and the filter boxes, and the four buttons
// that create, rename, delete and order tables.

#include "ui/form_alarm.h"

#include "ui/form_profile.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QString New_Name_Prompt()
{
    return Lang_Text(QStringLiteral(u"من فضلك أدخل اسم جدول التنبيهات"),
                     QStringLiteral("Please, Enter the name of the alarm table"));
}

QString Changed_Name_Prompt()
{
    return Lang_Text(QStringLiteral(u"أدخل الاسم الجديد لجدول التنبيهات"),
                     QStringLiteral("Enter the new name of the alarm table"));
}

}  // namespace

void TForm_Alarm::Connect_Table_Handlers()
{
    // Only the operator's choice refreshes: refilling the box from code must not.
    connect(ComboBox_Groups, &QComboBox::activated, this,
            [this] { Run_Reporting_Errors([this] { CheckBox1Click(); }); });
    Connect_Click(Button_NewGroup, &TForm_Alarm::Button_NewGroupClick);
    Connect_Click(Button_EditGroup, &TForm_Alarm::Button_EditGroupClick);
    Connect_Click(Button_DeleteGroup, &TForm_Alarm::Button_DeleteGroupClick);
    Connect_Click(Button_SortGroup, &TForm_Alarm::Button_SortGroupClick);
}

void TForm_Alarm::Drop_Down_Groups()
{
    // An empty box does not drop down in Qt; the focus still shows the operator where to look.
    ComboBox_Groups->setFocus();
    ComboBox_Groups->showPopup();
}

void TForm_Alarm::Refresh_Alarm_Tables()
{
    if (!db)
        return;
    const TRemarks::TProfile_List list = db->Fill_Profile_List(true);
    const QSignalBlocker blocker(ComboBox_Groups);
    ComboBox_Groups->clear();
    for (const TList_Entry& entry : list.Entries)
        ComboBox_Groups->addItem(entry.Text, entry.Id);
    ComboBox_Groups->setCurrentIndex(list.Selected);
}

void TForm_Alarm::Select_Group_Entry(int profile_id)
{
    ComboBox_Groups->setCurrentIndex(ComboBox_Groups->findData(profile_id));
}

void TForm_Alarm::CheckBox1Click()
{
    if (!Do_Search || !db)
        return;
    Group_ID = -1;
    if (ComboBox_Groups->currentIndex() >= 0) {
        Group_ID = ComboBox_Groups->currentData().toInt();
        db->Save_Group_ID(Group_ID);
    }
    db->Filter_Lessons(List_Filters->Days(), List_Filters->Outputs(), List_Filters->Lessons_Only(),
                       List_Filters->Priority_Only(), List_Filters->Display_Off_Only(), Group_ID);
    Show_Files_Count();
}

void TForm_Alarm::Button_NewGroupClick()
{
    for (;;) {
        QString name;
        if (!Prompts.Input_Box(New_Name_Prompt(), QString(), name))
            return;
        const TTable_Result added = db->AddNewConfiguration(name);
        if (added.Stored()) {
            // The new table is the active one now: the refilled box selects it.
            Refresh_Alarm_Tables();
            CheckBox1Click();
            return;
        }
        // A name that is empty, blank or holds control characters ends as an empty answer does.
        if (added.Check != TTable_Name_Check::Used)
            return;
        Prompts.Show_Message(TMessage_Kind::Warning, Table_Name_Check_Message(TTable_Name_Check::Used));
    }
}

// The selected entry's id says which table: a copied database may hold two names that
// differ only in letter case.
void TForm_Alarm::Button_EditGroupClick()
{
    if (Group_ID == -1) {
        Prompts.Show_Message(TMessage_Kind::Warning,
                             Lang_Text(QStringLiteral(u"اختر جدول تنبيهات"), QStringLiteral("choose alarm table")));
        Drop_Down_Groups();
        return;
    }
    const int profile_id = ComboBox_Groups->currentData().toInt();
    QString new_name = ComboBox_Groups->currentText();
    if (!Prompts.Input_Box(Changed_Name_Prompt(), QString(), new_name))
        return;
    // The table itself may take its own name in another letter case.
    const TTable_Result renamed = db->Update_AlarmGroup(profile_id, new_name);
    Show(Prompts, renamed.Notices);
    if (renamed.Check == TTable_Name_Check::Gone) {
        // Deleted by another program meanwhile (its notice said so): show what is left.
        Refresh_Alarm_Tables();
        CheckBox1Click();
        return;
    }
    if (renamed.Check == TTable_Name_Check::Used)
        Prompts.Show_Message(TMessage_Kind::Warning, Table_Name_Check_Message(TTable_Name_Check::Used));
    if (!renamed.Stored())
        return;
    Refresh_Alarm_Tables();
    Select_Group_Entry(profile_id);
}

void TForm_Alarm::Button_DeleteGroupClick()
{
    if (Group_ID == -1) {
        Prompts.Show_Message(TMessage_Kind::Warning,
                             Lang_Text(QStringLiteral(u"اختر جدول تنبيهات"), QStringLiteral("Choose alarm table")));
        Drop_Down_Groups();
        return;
    }
    const int profile_id = ComboBox_Groups->currentData().toInt();
    // A file that cannot be moved keeps the whole table; its notice says so.
    if (Prompts.Ask_Ok_Cancel(Delete_Table_Question(ComboBox_Groups->currentText()), TMessage_Kind::Warning,
                              TDefault_Button::Negative))
        Show(Prompts, db->Delete_AlarmGroup(profile_id).Notices);
    // The deleted table was the active one: the refilled box selects the first remaining.
    Refresh_Alarm_Tables();
    CheckBox1Click();
}

void TForm_Alarm::Button_SortGroupClick()
{
    Form_Profile->exec();
    Refresh_Alarm_Tables();
}
