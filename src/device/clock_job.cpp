/*
 * Carries out one job with the clock: programming it, reading its status or setting its date and
 * time, over Wi-Fi or USB. Execute() picks the route; each route opens its own link, exchanges its
 * frames in order and returns false at the first step that fails. Routes leave their result in
 * Message, in both languages, while Broke_Off marks a job ended by an exception or a missing USB
 * driver, for which Execute() supplies a general text. Wireless frames are built with 0 where USB
 * frames take Input.Panel_Number.
 */
#include "device/clock_job.h"

#include "device/clock_texts.h"
#include "device/usb_link.h"
#include "device/wifi_link.h"
#include "core/texts.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <exception>
#include <memory>

namespace {

constexpr int Frame_Attempts = 3;
constexpr int Date_Time_Attempts = 2;
constexpr int Usb_Timeout_Ms = 2000;

}  // namespace

// Input is the job's own copy, so a missing Sleep_Ms can be filled in here and called later
// without a check. A negative wait counts as 0, because cast to ulong it would become a huge one.
TClock_Job::TClock_Job(const TClock_Job_Input& input, const TClock_Job_Events& events) : Input(input), Events(events)
{
    if (!Input.Sleep_Ms)
        Input.Sleep_Ms = [](int ms) { QThread::msleep(ms > 0 ? ulong(ms) : 0); };
}

TJob_Text TClock_Job::Text(QAnyStringView arabic, QAnyStringView english)
{
    return {arabic.toString(), english.toString()};
}

// Returns the connected link, or null with Message already saying why, so that a caller only has
// to return false. A dialer given in Input takes the place of the system's.
std::unique_ptr<TWiFi> TClock_Job::Connect_WiFi()
{
    auto link = std::make_unique<TWiFi>(Input.Address, Input.Read_Timeout_Ms, Input.Connect_Timeout_Ms, Input.Port,
                                        Input.Arabic, Input.Dialer ? *Input.Dialer : System_Dialer());
    link->Stop = Input.Stop;
    // The address is read back from the link after Connect() and reported whether or not the
    // connection came about; only a refused one is held back.
    const TLink_Outcome connection = link->Connect();
    // A refused address stays in the box for the operator to correct.
    if (Events.Address_Used && !link->Address_Refused)
        Events.Address_Used(link->Address);
    if (connection)
        return link;
    // The refusal comes first: it names the text the operator typed, while the other messages name
    // the address that was dialled.
    if (link->Address_Refused)
        Message = {Invalid_Address_Text(Input.Address, true), Invalid_Address_Text(Input.Address, false)};
    else if (Events.Address_Used)
        // The window's address box now shows the fallback address: say so, or the
        // operator sees their address replaced without a word.
        Message = {Connection_Fail_Text(true, link->Dialled_Address) + QLatin1Char('\r') + Address_Box_Reset_Text(true),
                   Connection_Fail_Text(false, link->Dialled_Address) + QLatin1Char('\r') + Address_Box_Reset_Text(false)};
    else
        Message = {Connection_Fail_Text(true, link->Dialled_Address), Connection_Fail_Text(false, link->Dialled_Address)};
    return nullptr;
}

// Leaves Message alone and returns false for the caller to pass on; Broke_Off makes Execute()
// choose the text.
bool TClock_Job::No_Usb_Driver()
{
    Broke_Off = true;
    return false;
}

// The stop flag is optional: without one the job cannot be asked to stop.
bool TClock_Job::Stop_Asked() const
{
    return Input.Stop && Input.Stop->load();
}

void TClock_Job::Progress(int position) const
{
    if (Events.Progress)
        Events.Progress(position);
}

QDateTime TClock_Job::Now() const
{
    return Input.Clock ? Input.Clock->Now() : QDateTime::currentDateTime();
}

// Milliseconds as seconds, with no more digits than needed and in the system's number style: 1234
// gives 1.234 where the decimal sign is a point, 2000 gives 2.
QString TClock_Job::Elapsed_Seconds(qint64 elapsed_ms) const
{
    return QLocale::system().toString(double(elapsed_ms) / 1000.0, 'g', QLocale::FloatingPointShortest);
}

// The time taken appears only in the wireless texts, so a USB caller can pass any number for it.
// The English USB text also leaves out the data folder's name, which the Arabic one gives in both
// cases.
QString TClock_Job::Success_Text(bool arabic, bool wireless, qint64 elapsed_ms) const
{
    const QString flash = QStringLiteral("                    USB (Flash Memory)");
    if (arabic) {
        QString text = QStringLiteral(u"     تمت عملية البرمجة بنجاح لبيانات\r") + Input.Data_Folder_Name + QStringLiteral("\r")
            + QStringLiteral(u" يمكنك الآن نسخ الملفات الصوتية إلى ذاكرة") + QStringLiteral("\r") + flash;
        if (wireless)
            text += QStringLiteral(u"\r\rالزمن المستغرق: ") + Elapsed_Seconds(elapsed_ms) + QStringLiteral(u" ثانية");
        return text;
    }
    if (!wireless)
        return QStringLiteral("Process done successfully\rNow you can copy sound files into \r") + flash;
    return QStringLiteral("Process done successfully to the data of : \r") + Input.Data_Folder_Name
        + QStringLiteral("\rNow you can copy sound files into \r") + flash + QStringLiteral("\r\rTaken Time: ")
        + Elapsed_Seconds(elapsed_ms) + QStringLiteral(" Seconds");
}

// Runs the job from start to end on the calling thread. Message and Broke_Off are cleared first,
// so nothing of an earlier run shows in this outcome.
TClock_Job_Outcome TClock_Job::Execute()
{
    const bool wireless = Input.Wireless;
    Message = {};
    Broke_Off = false;
    bool succeeded = false;
    try {
        switch (Input.Pro_Type) {
        case TJob_Kind::Programming:
            succeeded = wireless ? Program_Clock_WiFi() : Program_Clock_USB();
            break;
        case TJob_Kind::Read_Status:
            succeeded = wireless ? Read_Status_WiFi() : Read_Status_USB();
            break;
        case TJob_Kind::Send_Date_Time:
            succeeded = wireless ? Send_Date_Time_WiFi() : Send_Date_Time_USB();
            break;
        }
        // A job asked to stop ends as a failure of its own, not as the failure of the
        // step it left: nothing went wrong with the clock.
        if (!succeeded && !Broke_Off && Stop_Asked())
            Message = Text(u"أوقفت العملية مع الساعة قبل أن تكتمل", "The job with the clock was stopped before it was complete");
    } catch (...) {
        // An exception from a route ends here and becomes a failed outcome like any other.
        Broke_Off = true;
    }
    if (Broke_Off) {
        // A job that fails must never end silently.
        succeeded = false;
        // Programming replaces whatever text was set before the break; the other jobs keep a text
        // that a step had already given and get the general one only when there is none.
        if (Input.Pro_Type == TJob_Kind::Programming)
            Message = Text(u"فشلت عملية البرمجة، تأكد من توصيل جهازك وحاول مرة ثانية",
                           "Programming failed!\rMake sure that the device is connected, then try again");
        else if (Message.Is_Empty())
            Message = Text(u"فشلت العملية. عادو المحاولة مرة أخرى", "Process failed. Try again later.");
    }
    // The single text follows the language given to the job; the pair goes along for a receiver
    // that needs the other one.
    return {succeeded, Message.In(Input.Arabic), Message};
}

// ---- Programming -------------------------------------------------------------------

bool TClock_Job::Program_Clock_WiFi()
{
    // The frames go out in a fixed order: inquiry, settings, data frames from 1 up, confirmation.
    // Each has to be answered by its expected reply before the next is sent.
    Progress(0);
    const std::unique_ptr<TWiFi> opened = Connect_WiFi();
    if (!opened)
        return false;
    TWiFi& link = *opened;
    // Started once the link is connected, so the time shown to the operator leaves out the
    // connecting.
    QElapsedTimer elapsed;
    elapsed.start();
    const TProgramming_Run& run = Input.Programming;
    const int total = run.Frame_Total();
    // Sends one frame and waits for its reply; when all attempts fail it sets the message for that
    // step, and the route only has to return.
    const auto step = [&](const TByte_Buffer& frame, const TByte_Buffer& reply, const char16_t* arabic,
                          const char* english) {
        if (link.Send_Receive(frame, reply, Frame_Attempts))
            return true;
        Message = Text(arabic, english);
        return false;
    };
    if (!step(Inquiry_Frame(0), Inquiry_Reply(0), u"فشل في إرسال إطار التهيئة", "Error in the init frame"))
        return false;
    // Whole percents of the frames done, rounded down: with a total of 13 the inquiry gives 7, the
    // settings 15 and the first data frame 23.
    Progress(100 / total);
    if (!step(Settings_Frame(0, run.Counts, run.Sound_Delay, int(run.Max_Table_Order)), Settings_Reply(0),
              u"فشل في إطار الإعدادات", "Error in configuration frame"))
        return false;
    Progress(200 / total);
    const int frames = Data_Frame_Count(int(run.Alarm_Array.size()));
    // Data frames are numbered from 1, and the same number picks the reply expected for each. The
    // 2 added for the progress stands for the inquiry and settings frames already sent.
    for (int k = 1; k <= frames; ++k) {
        if (!step(Data_Frame(0, run.Alarm_Array, k), Data_Reply(0, k), u"فشل في إرسال إطارات البيانات",
                  "Error in sending data frames"))
            return false;
        Progress((k + 2) * 100 / total);
    }
    if (!step(Confirmation_Frame(0), Confirmation_Reply(0), u"فشل في إطار الاستلام النهائي", "Error in receiving final frame"))
        return false;
    Progress(100);
    const qint64 taken = elapsed.elapsed();
    Message = {Success_Text(true, true, taken), Success_Text(false, true, taken)};
    return true;
}

// An exception closes the link and is thrown on, so that Execute() counts it as a job that broke
// off and not as a refused inquiry.
bool TClock_Job::SendInquiryFrame(TUsb_Link& link)
{
    try {
        return link.Send_Receive_USB(Inquiry_Frame(Input.Panel_Number), Inquiry_Reply(Input.Panel_Number), Frame_Attempts)
            .Done;
    } catch (...) {
        link.Close_Clock_USB();
        throw;
    }
}

bool TClock_Job::SendSettingsFrame(TUsb_Link& link)
{
    const TProgramming_Run& run = Input.Programming;
    return link.Send_Receive_USB(Settings_Frame(Input.Panel_Number, run.Counts, run.Sound_Delay, int(run.Max_Table_Order)),
                                 Settings_Reply(Input.Panel_Number), Frame_Attempts)
        .Done;
}

// Stops at the first data frame without its reply, leaving the message to the caller. Progress
// counts as in the wireless route, with the two earlier frames included.
bool TClock_Job::SendDataFrames(TUsb_Link& link)
{
    const TProgramming_Run& run = Input.Programming;
    const int frames = Data_Frame_Count(int(run.Alarm_Array.size()));
    for (int k = 1; k <= frames; ++k) {
        if (!link.Send_Receive_USB(Data_Frame(Input.Panel_Number, run.Alarm_Array, k), Data_Reply(Input.Panel_Number, k),
                                   Frame_Attempts))
            return false;
        Progress((k + 2) * 100 / run.Frame_Total());
    }
    return true;
}

// Closes the link whatever the answer was, so this has to be the last exchange of a programming
// run.
bool TClock_Job::SendConfirmationFrame(TUsb_Link& link)
{
    const bool accepted = link.Send_Receive_USB(Confirmation_Frame(Input.Panel_Number),
                                                Confirmation_Reply(Input.Panel_Number), Frame_Attempts)
                              .Done;
    link.Close_Clock_USB();
    return accepted;
}

bool TClock_Job::Program_Clock_USB()
{
    Progress(0);
    if (!Input.Usb_Driver)
        return No_Usb_Driver();
    TUsb_Link link(*Input.Usb_Driver);  // closed by its destructor on every path
    link.Stop = Input.Stop;
    // Both timeouts of the link take the same value. The text equals the one Execute() gives when
    // a programming run breaks off.
    if (!link.Open_Clock_USB(Usb_Timeout_Ms, Usb_Timeout_Ms)) {
        Message = Text(u"فشلت عملية البرمجة، تأكد من توصيل جهازك وحاول مرة ثانية",
                       "Programming failed!\rMake sure that the device is connected, then try again");
        return false;
    }
    const int total = Input.Programming.Frame_Total();
    // From here each step that fails has its own text, the same as in the wireless route, so the
    // operator can tell how far the programming came.
    if (!SendInquiryFrame(link)) {
        Message = Text(u"فشل في إرسال إطار التهيئة", "Error in the init frame");
        return false;
    }
    Progress(100 / total);
    if (!SendSettingsFrame(link)) {
        Message = Text(u"فشل في إطار الإعدادات", "Error in configuration frame");
        return false;
    }
    Progress(200 / total);
    if (!SendDataFrames(link)) {
        Message = Text(u"فشل في إرسال إطارات البيانات", "Error in sending data frames");
        return false;
    }
    if (!SendConfirmationFrame(link)) {
        Message = Text(u"فشل في إطار الاستلام النهائي", "Error in receiving final frame");
        return false;
    }
    Progress(100);
    // The 0 is never shown, as the USB texts carry no time.
    Message = {Success_Text(true, false, 0), Success_Text(false, false, 0)};
    return true;
}

// ---- Status ------------------------------------------------------------------------

bool TClock_Job::Report_Status(const TByte_Buffer& reply, std::uint8_t address) const
{
    // The check comes before anything is reported, so Status_Read is never called for a reply that
    // fails it; the caller then sets the failure text.
    const std::optional<TClock_Status> checked = Checked_Status_Reply(reply, address);
    if (!checked)
        return false;
    const TClock_Status& status = *checked;
    const QTime computer = Now().time();
    // Seconds the clock is ahead of the computer, negative when it is behind: 10:00:05 on the
    // clock against 09:59:58 gives 7. Only the times of day are compared, not the dates.
    const int difference = status.Hour * 3600 + status.Minute * 60 + status.Second
        - (computer.hour() * 3600 + computer.minute() * 60 + computer.second());
    if (Events.Status_Read)
        Events.Status_Read(status, difference);
    return true;
}

bool TClock_Job::Read_Status_WiFi()
{
    const std::unique_ptr<TWiFi> opened = Connect_WiFi();
    if (!opened)
        return false;
    TWiFi& link = *opened;
    // A request that cannot be sent ends without a text of its own.
    if (!link.Send(Status_Request_Frame(0)))
        return false;
    // Filled by Receive() and checked only if that succeeded; a short reply and a wrong one end in
    // the same message.
    TByte_Buffer reply;
    // A reply that is not the clock's whole answer, or whose fields are no date or time,
    // fails as a reply that did not come.
    if (!link.Receive(reply, Status_Reply_Length) || !Report_Status(reply, 0)) {
        Message = {Process_Fail_Text(true), Process_Fail_Text(false)};
        return false;
    }
    return true;
}

bool TClock_Job::Read_Status_USB()
{
    if (!Input.Usb_Driver)
        return No_Usb_Driver();
    TUsb_Link link(*Input.Usb_Driver);
    link.Stop = Input.Stop;
    // The link gives its reason as one text, which therefore stands for both languages.
    if (const TLink_Outcome opened = link.Open_Clock_USB(Usb_Timeout_Ms, Usb_Timeout_Ms); !opened) {
        Message = {opened.Text, opened.Text};
        return false;
    }
    TByte_Buffer reply;
    // The reply is awaited only when the request went out.
    if (!link.Write_Frame_USB(Status_Request_Frame(Input.Panel_Number)) || !link.Read_Frame_USB(Status_Reply_Length, reply))
        return false;
    // Its checksum was right, so the line carried it whole; but it is not the clock's
    // answer, or no date or time, and a failure with no word would leave the operator guessing.
    if (!Report_Status(reply, Input.Panel_Number)) {
        Message = {Process_Fail_Text(true), Process_Fail_Text(false)};
        return false;
    }
    return true;
}

// ---- Date and time -----------------------------------------------------------------

static TDate_Time_Fields Fields_Of(const QDateTime& now, int calendar, int hours, std::uint8_t shift)
{
    // All fields come from the one moment passed in: reading the time twice around midnight could
    // join the old date to the new time.
    TDate_Time_Fields fields;
    fields.Year = now.date().year();
    fields.Month = now.date().month();
    fields.Day = now.date().day();
    fields.Hour = now.time().hour();
    fields.Minute = now.time().minute();
    fields.Second = now.time().second();
    fields.Calendar_Mode = calendar;
    fields.Hour_System = hours;
    // The top bit is the sign and the lower seven the size, not two's complement: 0x02 gives 2 and
    // 0x82 gives -2.
    fields.Hijri_Shift = (shift & 0x80) ? -(shift & 0x7F) : (shift & 0x7F);
    return fields;
}

// The success text names the hour system the clock now shows, as the description of the
// product words it; the calendar is not named.
QString TClock_Job::Date_Time_Done_Text(bool arabic) const
{
    return Lang_Text(arabic, u"تم الانتهاء من عملية ضبظ التاريخ والوقت بنظام ",
                     "Date & Time adjustment done successfully with a system of ")
        + QLatin1Char(' ') + Hour_System_Text(Input.Twelve_Hours ? 12 : 24, arabic);
}

bool TClock_Job::Send_Date_Time_WiFi()
{
    const std::unique_ptr<TWiFi> opened = Connect_WiFi();
    if (!opened)
        return false;
    TWiFi& link = *opened;
    // Runs from the finished connection, so the time shown includes the wait for the whole second.
    QElapsedTimer elapsed;
    elapsed.start();
    const int calendar = Calendar_Code_Of_Item(Input.Calendar_Item);
    const int hours = Input.Twelve_Hours ? 12 : 24;
    // The clock takes the frame's second as it arrives: send just after a whole second.
    Input.Sleep_Ms(1001 - Now().time().msec());
    // The time is read anew after the wait, since the frame has to carry the second just begun. At
    // 250 ms past a second the wait is 751 ms, which ends 1 ms into the next one; the wait lies
    // between 2 and 1001 ms.
    const TByte_Buffer frame = Date_Time_Frame(0, Fields_Of(Now(), calendar, hours, Input.Time_Shift));
    if (!link.Send_Receive(frame, Date_Time_Reply(0), Date_Time_Attempts)) {
        Message = {Process_Fail_Text(true), Process_Fail_Text(false)};
        return false;
    }
    const QString taken = Elapsed_Seconds(elapsed.elapsed());
    // Builds the text once for each language around the same measured time.
    const auto done = [&](bool arabic) {
        return Date_Time_Done_Text(arabic) + QStringLiteral("\r\r") + Lang_Text(arabic, u"الزمن المستغرق: ", "Elapsed Time: ")
            + taken + Lang_Text(arabic, u" ثانية", " Seconds");
    };
    Message = {done(true), done(false)};
    return true;
}

bool TClock_Job::Send_Date_Time_USB()
{
    // Serves both for a link that does not open and for a frame that is not accepted.
    const TJob_Text not_connected = Text(u"تأكد من توصيل الجهاز بشكل جيد", "Make sure that the device is connected");
    if (!Input.Usb_Driver)
        return No_Usb_Driver();
    TUsb_Link link(*Input.Usb_Driver);
    link.Stop = Input.Stop;
    if (!link.Open_Clock_USB(Usb_Timeout_Ms, Usb_Timeout_Ms)) {
        Message = not_connected;
        return false;
    }
    const int calendar = Calendar_Code_Of_Item(Input.Calendar_Item);
    const int hours = Input.Twelve_Hours ? 12 : 24;
    bool accepted = false;
    try {
        accepted = link.Send_Receive_USB(Date_Time_Frame(Input.Panel_Number, Fields_Of(Now(), calendar, hours, Input.Time_Shift)),
                                         Date_Time_Reply(Input.Panel_Number), Date_Time_Attempts)
                       .Done;
    } catch (const std::exception&) {
        // A standard exception counts as a frame not accepted, so the operator is told to check
        // the connection. Left to Execute(), it would give the general failure text.
        accepted = false;
    }
    // Reached after an accepted frame, a refused one and a caught exception alike, so the link is
    // closed before the outcome is worded.
    link.Close_Clock_USB();
    Message = accepted ? TJob_Text{Date_Time_Done_Text(true), Date_Time_Done_Text(false)} : not_connected;
    return accepted;
}
