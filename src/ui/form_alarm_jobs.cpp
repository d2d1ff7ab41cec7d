// The clock jobs started from the main window: programming the clock, and reading and
// setting its date and time. Everything a job reads is taken here; the job runs on its
// own thread and its progress, status and end come back to this thread as signals, so
// the window never waits for the clock.

#include "ui/form_alarm.h"

#include "ui/busy_guard.h"
#include "ui/form_config.h"
#include "ui/form_date_config.h"
#include "ui/form_day_view.h"
#include "ui/form_location.h"
#include "core/time_source.h"
#include "ui/panel_number.h"
#include "ui/radio_group.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "device/clock_address.h"
#include "device/clock_job_runner.h"
#include "device/libftdi_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The programming type's item that selects the wireless link; the others select USB.
constexpr int Wireless_Item = 2;
}  // namespace

void TForm_Alarm::Connect_Clock_Handlers()
{
    Connect_Click(Button_CreatingFiles, &TForm_Alarm::Button_CreatingFilesClick);
    Connect_Click(Button_GenerateText, &TForm_Alarm::Button_GenerateTextClick);
    Connect_Click(BitBtn_Connect, &TForm_Alarm::BitBtn_ConnectClick);
    Connect_Click(Button_Programming, &TForm_Alarm::Button_ProgrammingClick);
    Connect_Click(Button_SetTimeDate, &TForm_Alarm::Button_SetTimeDateClick);
    Connect_Click(Button2, &TForm_Alarm::Button2Click);
    Connect_Click(Button_Location, &TForm_Alarm::Button_LocationClick);
    Connect_Click(Button_DayView, &TForm_Alarm::Button_DayViewClick);
    // The operator's choice only: filling and selecting the box at creation leaves the number at 0.
    connect(ComboBox_PanelNo, &QComboBox::activated, this, &TForm_Alarm::ComboBox_PanelNoChange);
    Connect_Clock_State_Handlers();
    Edit_Ip->installEventFilter(this);
    connect(Form_DateConfig, &QDialog::finished, this,
            [this] { Run_Reporting_Errors([this] { Date_Dialog_Closed(); }); });
    connect(Jobs, &TClock_Job_Runner::Progress, ProgressBar_Data, &QProgressBar::setValue);
    connect(Jobs, &TClock_Job_Runner::Address_Used, Edit_Ip, &QLineEdit::setText);
    connect(Jobs, &TClock_Job_Runner::Status_Read, Form_DateConfig, &TForm_DateConfig::Show_Status);
    connect(Jobs, &TClock_Job_Runner::Job_Ended, this, [this](const TClock_Job_Outcome& outcome, TJob_Kind kind) {
        if (kind == TJob_Kind::Read_Status && !outcome.Succeeded)
            Form_DateConfig->Status_Failed();
        On_Teminate_Thread(outcome);
    });
}

void TForm_Alarm::Use_Usb_Driver(TFtdi_Driver* driver)
{
    Usb_Driver = driver;
}

void TForm_Alarm::ComboBox_PanelNoChange(int index)
{
    Panel_Number = std::uint8_t(ComboBox_PanelNo->itemText(index).toInt());
}

void TForm_Alarm::Button2Click()
{
    if (!Form_Config)
        return;
    // Modal to the window without a nested event loop: OK does its work in its own
    // handler, so nothing waits for the dialog to close.
    Form_Config->open();
}

void TForm_Alarm::Button_LocationClick()
{
    if (!db)
        return;
    if (!Form_Location) {
        Form_Location = new TForm_Location(*db, Prompts, this);
        connect(Form_Location->Button_Ok, &QPushButton::clicked, Form_Location,
                [this] { Run_Reporting_Errors([this] { Form_Location->Button_OkClick(); }); });
    }
    Form_Location->FormShow();
    Form_Location->open();
}

void TForm_Alarm::Button_DayViewClick()
{
    if (!db)
        return;
    if (!Form_DayView)
        Form_DayView = new TForm_DayView(*db, this);
    Form_DayView->FormShow(Time_Source.Now().date(), Group_ID);
    Form_DayView->open();
}

TClock_Job_Input TForm_Alarm::Job_Input(TJob_Kind kind)
{
    TClock_Job_Input input;
    input.Pro_Type = kind;
    input.Wireless = RadioGroup_Type->Item_Index() == Wireless_Item;
    input.Address = Edit_Ip->text();
    input.Dialer = Clock_Link.Dialer;
    input.Port = Clock_Link.Port;
    input.Connect_Timeout_Ms = Clock_Link.Connect_Timeout_Ms;
    input.Read_Timeout_Ms = Clock_Link.Read_Timeout_Ms;
    input.Panel_Number = Panel_Number;
    if (!input.Wireless) {
        if (!Usb_Driver) {
            Own_Usb_Driver = std::make_unique<TLibftdi_Driver>();
            Usb_Driver = Own_Usb_Driver.get();
        }
        input.Usb_Driver = Usb_Driver;
    }
    input.Data_Folder_Name = Data_Folder_Name;
    input.Arabic = Is_Arabic;
    input.Clock = &Time_Source;
    return input;
}

bool TForm_Alarm::May_Start_Job()
{
    if (Refused_While_Job_Runs())
        return false;
    if (RadioGroup_Type->Item_Index() == Wireless_Item && !Is_Clock_Address(Edit_Ip->text())) {
        Prompts.Show_Message(TMessage_Kind::Warning, Invalid_Address_Text(Edit_Ip->text(), Is_Arabic));
        Edit_Ip->setFocus();
        return false;
    }
    return true;
}

bool TForm_Alarm::Refused_While_Job_Runs()
{
    if (!Jobs->Is_Running())
        return false;
    Prompts.Show_Message(TMessage_Kind::Warning, Job_Running_Text(Is_Arabic));
    return true;
}

void TForm_Alarm::Start_Job(const TClock_Job_Input& input)
{
    // The busy state shown now is the running job's: it stays.
    if (!Jobs->Start(input)) {
        Prompts.Show_Message(TMessage_Kind::Warning, Job_Running_Text(Is_Arabic));
        return;
    }
    // Kept for the record at the job's end: what was sent, to where.
    Running_Job = std::make_unique<TClock_Job_Input>(input);
}

void TForm_Alarm::On_Teminate_Thread(const TClock_Job_Outcome& outcome)
{
    Send_Succeded = outcome.Succeeded;
    // In the language in force now: the operator may have switched while the job ran.
    Device_Message = outcome.Text.Is_Empty() ? outcome.Message : outcome.Text.In(Is_Arabic);
    // Recorded as the operator reads it; the run's outcome stands whatever the record
    // does, and a record that could not be written is said in the same box.
    const QString record_problem = Record_Job(outcome, Device_Message);
    Refresh_Clock_State_Later();
    After_Programming();
    Form_DateConfig->Button_Ok->setEnabled(true);
    if (Device_Message.isEmpty()) {
        if (!record_problem.isEmpty())
            Prompts.Show_Message(TMessage_Kind::Warning, record_problem);
        return;
    }
    // Emptied before the box is shown: nothing may show the same outcome twice.
    QString shown = Device_Message;
    Device_Message.clear();
    if (!record_problem.isEmpty())
        shown += QStringLiteral("\r\r") + record_problem;
    Prompts.Show_Message(TMessage_Kind::Information, shown);
}

void TForm_Alarm::Button_ProgrammingClick()
{
    if (!Has_Alarm_Table() || !May_Start_Job())
        return;
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    // Every table goes into the image, not only the one shown.
    TProgramming_Run run = db->Compile_Programming_Run(Sound_Delay);
    Show(Prompts, run.Notices);
    if (!run.Ready_To_Send()) {
        After_Programming();
        return;
    }
    TClock_Job_Input input = Job_Input(TJob_Kind::Programming);
    input.Programming = std::move(run);
    Frame_Total = input.Programming.Frame_Total();
    ProgressBar_Data->setValue(0);
    Start_Job(input);
}

void TForm_Alarm::Button_SetTimeDateClick()
{
    if (!May_Start_Job())
        return;
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    Form_DateConfig->Expect_Status();
    // Sending needs the clock's status first: OK waits for the status job's end.
    Form_DateConfig->Button_Ok->setEnabled(false);
    Start_Job(Job_Input(TJob_Kind::Read_Status));
    // Modal, but without a loop of its own here: the work goes on in Date_Dialog_Closed.
    Form_DateConfig->show();
}

void TForm_Alarm::Date_Dialog_Closed()
{
    if (!Form_DateConfig->Can_Send || !May_Start_Job())
        return;
    TClock_Job_Input input = Job_Input(TJob_Kind::Send_Date_Time);
    input.Calendar_Item = Form_DateConfig->ComboBox_Time->currentIndex();
    input.Twelve_Hours = Form_DateConfig->CheckBox_TimeType->isChecked();
    input.Time_Shift = Form_DateConfig->Time_Shift;
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    Start_Job(input);
}
