#include "window_fixture.h"

#include "support/fixtures.h"
#include "core/program_values.h"
#include "ui/panel_number.h"

#include <stdexcept>

QDateTime Saturday_Morning()
{
    return QDateTime(QDate(2024, 1, 6), QTime(10, 34, 56, 500));
}

void Use_Data_Root(const QString& root)
{
    qputenv("JARAS_DATA_ROOT", root.toUtf8());
    Reset_Program_Values();
    Panel_Number = 0;
}

TWindow_Fixture::TWindow_Fixture(bool arabic, bool show)
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder");
    Root = Make_Data_Root(Dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
    Write_File(Root + QStringLiteral("Config.ini"), arabic ? "ar\r\nDefault\r\n" : "en\r\nDefault\r\n");
    Use_Data_Root(Root);
    Time.Time = Saturday_Morning();
    Window = std::make_unique<TForm_Alarm>(Data_Module, Prompts, Desktop, Time);
    Window->Clock_Link.Dialer = &Dialer;
    Window->Form_Create();
    if (show)
        Window->show();
}

void TWindow_Fixture::Click(const char* name, QWidget* owner) const
{
    QWidget* control = Find<QWidget>(name, owner);
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    QTest::mouseClick(control, Qt::LeftButton);
}

int TWindow_Fixture::Add_Table(const QString& name)
{
    Window->db->AddNewConfiguration(name, TTable_Activation::Left_As_Is);
    return Window->db->Find_Profile_Id(name);
}

int TWindow_Fixture::Add_Alarm(int profile_id, const QTime& start)
{
    TAlarm alarm;
    alarm.Profile_Id = profile_id;
    alarm.Start = TAlarm_Time::Fixed(start);
    alarm.Days.fill(true);
    alarm.Outputs[0] = true;
    alarm.Sound_Path = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
    alarm.Description = QStringLiteral("bell");
    alarm.File_Duration = 1500;
    const TSave_Result result = Window->db->Insert_Into_DB_Lessons(alarm);
    if (!result.Stored())
        throw std::runtime_error("alarm not stored");
    return result.Id;
}

void TWindow_Fixture::Refresh()
{
    Window->Refresh_Alarm_Tables();
    Window->CheckBox1Click();
}
