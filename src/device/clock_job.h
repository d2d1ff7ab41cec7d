#pragma once
// The jobs that talk to the clock: programming it, reading its status and setting its
// date and time, over the wireless or the USB link. A job gets everything it needs in
// TClock_Job_Input, taken on the window thread; it touches no database, no window and no
// program-wide value, reports progress through TClock_Job_Events and returns its outcome,
// which the window thread turns into Device_Message.

#include "device/frames.h"
#include "device/clock_dialer.h"
#include "store/programming_run.h"
#include "core/time_source.h"

#include <QMetaType>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class TFtdi_Driver;
class TUsb_Link;
class TWiFi;

enum class TJob_Kind : std::uint8_t { Programming = 1, Read_Status = 2, Send_Date_Time = 3 };

struct TClock_Job_Input
{
    TJob_Kind Pro_Type = TJob_Kind::Programming;
    bool Wireless = true;
    // Wireless link.
    QString Address;
    // What dials the clock's address; null means the network's own.
    const TClock_Dialer* Dialer = nullptr;
    quint16 Port = 5566;
    int Connect_Timeout_Ms = 3000;
    int Read_Timeout_Ms = 2000;
    // USB link: the clock's address byte and the driver to reach it through.
    std::uint8_t Panel_Number = 0;
    TFtdi_Driver* Usb_Driver = nullptr;
    QString Data_Folder_Name;
    bool Arabic = false;
    // Programming: the image, counts, sound delay and table order compiled for this run.
    TProgramming_Run Programming;
    // Date and time: the calendar list's item (0 both, 1 Gregorian, 2 Hijri), the
    // 12-hour system and the Hijri shift byte.
    int Calendar_Item = 0;
    bool Twelve_Hours = false;
    std::uint8_t Time_Shift = 0;
    // The computer's clock, and the pause before the next whole second.
    const TTime_Source* Clock = nullptr;
    std::function<void(int)> Sleep_Ms;
    // Set from another thread to ask the job to stop: its link starts no further frame
    // or attempt, so the job ends within the exchange under way, as a failure. Null for
    // never. The operator cannot stop a run; the window asks when it closes.
    const std::atomic<bool>* Stop = nullptr;
};

struct TClock_Job_Events
{
    std::function<void(int)> Progress;
    // The address the wireless link ended up using, for the address box.
    std::function<void(const QString&)> Address_Used;
    // A status read: the reply's values and the clock's time of day minus the computer's, in seconds.
    std::function<void(const TClock_Status&, int)> Status_Read;
};

// A text for the operator in both languages. A job's outcome is shown when the job ends,
// in the language in force then, which may not be the one the job started in.
struct TJob_Text
{
    QString Arabic;
    QString English;
    QString In(bool arabic) const { return arabic ? Arabic : English; }
    bool Is_Empty() const { return Arabic.isEmpty() && English.isEmpty(); }
};

// How a job ended: its result, and the text the operator is to read (empty for none):
// Message in the language the job started in, Text in both.
struct TClock_Job_Outcome
{
    bool Succeeded = false;
    QString Message;
    TJob_Text Text;
};

class TClock_Job
{
public:
    TClock_Job(const TClock_Job_Input& input, const TClock_Job_Events& events);

    // Runs the job of Pro_Type on the link chosen. Nothing escapes.
    TClock_Job_Outcome Execute();

    bool Program_Clock_WiFi();
    bool Program_Clock_USB();
    bool Read_Status_WiFi();
    bool Read_Status_USB();
    bool Send_Date_Time_WiFi();
    bool Send_Date_Time_USB();

    // The USB programming frames, each with 3 attempts.
    bool SendInquiryFrame(TUsb_Link& link);
    bool SendSettingsFrame(TUsb_Link& link);
    bool SendDataFrames(TUsb_Link& link);
    bool SendConfirmationFrame(TUsb_Link& link);

private:
    static TJob_Text Text(QAnyStringView arabic, QAnyStringView english);
    void Progress(int position) const;
    QString Success_Text(bool arabic, bool with_elapsed, qint64 elapsed_ms) const;
    QString Elapsed_Seconds(qint64 elapsed_ms) const;
    QString Date_Time_Done_Text(bool arabic) const;
    // The wireless link to the job's address through the job's dialer, connected; null,
    // with the job's text for it, when it did not connect.
    std::unique_ptr<TWiFi> Connect_WiFi();
    // A USB job given no driver to reach the clock through: it ends as a job that broke
    // off does, with the same text. Returns false, for the job to return.
    bool No_Usb_Driver();
    // Whether the job has been asked to stop.
    bool Stop_Asked() const;
    QDateTime Now() const;
    // Hands the status on; false, with nothing handed on, when the reply is not the
    // clock's answer to `address` or its fields are no date or time.
    bool Report_Status(const TByte_Buffer& reply, std::uint8_t address) const;

    TClock_Job_Input Input;
    TClock_Job_Events Events;
    // The outcome text as the job builds it; only Execute hands it out.
    TJob_Text Message;
    // The job broke off (an exception, or no USB driver): its text is the general failure's.
    bool Broke_Off = false;
};

// Carried by queued signals from a job's thread.
Q_DECLARE_METATYPE(TClock_Status)
Q_DECLARE_METATYPE(TClock_Job_Outcome)
