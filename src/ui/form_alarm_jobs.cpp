// The clock jobs started from the main window: programming the clock, and reading and
// setting its date and time. Everything a job reads is taken here; the job runs on its
// own thread and its progress, status and end come back to this thread as signals, so
// the window never waits for the clock.

#include "form_alarm.h"

#include "busy_guard.h"
#include "form_config.h"
#include "form_date_config.h"
#include "form_day_view.h"
#include "form_location.h"
#include "core/time_source.h"
#include "panel_number.h"
#include "radio_group.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "device/libftdi_driver.h"
#include "device/my_thread.h"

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
    Edit_Ip->installEventFilter(this);
    connect(Form_DateConfig, &QDialog::finished, this,
            [this] { Run_Reporting_Errors([this] { Date_Dialog_Closed(); }); });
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

void TForm_Alarm::Start_Job(const TClock_Job_Input& input)
{
    auto* job = new TMyThread(input);
    Running_Job = job;
    // The job's signals come from its thread; with these receivers they are queued here.
    connect(job, &TMyThread::Progress, ProgressBar_Data, &QProgressBar::setValue);
    connect(job, &TMyThread::Address_Used, Edit_Ip, &QLineEdit::setText);
    connect(job, &TMyThread::Status_Read, Form_DateConfig, &TForm_DateConfig::Show_Status);
    const bool reads_status = input.Pro_Type == TJob_Kind::Read_Status;
    connect(job, &TMyThread::Job_Ended, this, [this, reads_status](const TClock_Job_Outcome& outcome) {
        if (reads_status && !outcome.Succeeded)
            Form_DateConfig->Status_Failed();
        On_Teminate_Thread(outcome);
    });
    job->start();
}

void TForm_Alarm::On_Teminate_Thread(const TClock_Job_Outcome& outcome)
{
    // The end signal is the job's last act: what is left of its thread ends at once.
    if (Running_Job)
        Running_Job->wait();
    Running_Job = nullptr;
    Send_Succeded = outcome.Succeeded;
    Device_Message = outcome.Message;
    After_Programming();
    Form_DateConfig->Button_Ok->setEnabled(true);
    if (Device_Message.isEmpty())
        return;
    // Emptied before the box is shown: nothing may show the same outcome twice.
    const QString shown = Device_Message;
    Device_Message.clear();
    Prompts.Show_Message(TMessage_Kind::Information, shown);
}

void TForm_Alarm::Button_ProgrammingClick()
{
    if (!Has_Alarm_Table())
        return;
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    // Every table goes into the image, not only the one shown.
    TProgramming_Run run = db->Compile_Programming_Run(Sound_Delay);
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
    if (!Form_DateConfig->Can_Send)
        return;
    TClock_Job_Input input = Job_Input(TJob_Kind::Send_Date_Time);
    input.Calendar_Item = Form_DateConfig->ComboBox_Time->currentIndex();
    input.Twelve_Hours = Form_DateConfig->CheckBox_TimeType->isChecked();
    input.Time_Shift = Form_DateConfig->Time_Shift;
    const TLeave_Busy_On_Error guard(*this);
    Before_Programming();
    Start_Job(input);
}
