#pragma once
// The USB link to the clock: finds the clock's adapter among the attached FTDI devices,
// opens it at 19200 baud 8N1 and moves frames over it.

#include "device/frames.h"
#include "device/link_outcome.h"

#include <QString>

#include <atomic>
#include <functional>

class TFtdi_Driver;
class TPrompts;

// Identifiers of the clock's adapters; the first three letters once every "." is
// removed (KTM and RBN) must begin an adapter's serial number.
extern QString Device_Id_1;
extern QString Device_Id_2;
// While set, the link shows no message box of its own; its texts still come back in its
// outcomes. The window sets it at start and nothing clears it.
extern bool USB_Quiet_Mode;

// Both texts hold the Arabic and the English wording, whatever the interface language.
QString Usb_Not_Found_Text();

class TUsb_Link
{
public:
    // `prompts` shows the link's messages when quiet mode is off; may be null.
    explicit TUsb_Link(TFtdi_Driver& driver, TPrompts* prompts = nullptr);
    ~TUsb_Link();
    TUsb_Link(const TUsb_Link&) = delete;
    TUsb_Link& operator=(const TUsb_Link&) = delete;

    // Fails with the not-found text when no attached adapter is the clock's.
    TLink_Outcome Open_Clock_USB(int read_timeout_ms, int write_timeout_ms);
    void Close_Clock_USB();
    bool Write_Frame_USB(const TByte_Buffer& frame);
    // Reads `count` bytes into `reply`; true only when all came and their checksum is right.
    bool Read_Frame_USB(int count, TByte_Buffer& reply);
    // Fails with the exchange-failed text when no attempt got the expected reply.
    TLink_Outcome Send_Receive_USB(const TByte_Buffer& frame, const TByte_Buffer& expected, int attempts);
    bool Is_Open() const { return Open; }

    // The short pause before each attempt of an exchange; tests put a simulated clock here.
    std::function<void(int)> Pause_Ms;
    // Set once the job that owns the link is asked to stop: no further attempt of an
    // exchange starts, the one under way ends within its timeout. Null for never.
    const std::atomic<bool>* Stop = nullptr;

private:
    // The failed outcome, shown first when quiet mode is off.
    TLink_Outcome Failed(const QString& text);

    TFtdi_Driver& Driver;
    TPrompts* Prompts;
    bool Open = false;
};
