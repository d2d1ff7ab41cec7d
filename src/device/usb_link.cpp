/*
 * Finds the clock among the FTDI devices, opens it and exchanges checked frames with it.
 * Open_Clock_USB must succeed before frames can pass; Send_Receive_USB then repeats a write and
 * read until the expected reply comes, the attempts run out or a stop is asked for. Failures go
 * through Failed, which hands the text back and may also show it.
 */
#include "device/usb_link.h"

#include "device/ftdi_driver.h"
#include "device/wifi_link.h"
#include "core/prompts.h"

#include <QThread>

#include <algorithm>

QString Device_Id_1 = QStringLiteral("KT.M.VE-TORIS.01");
QString Device_Id_2 = QStringLiteral("RB.N.VE-TORIS.01");
bool USB_Quiet_Mode = false;

namespace {

const QString Description_Prefix = QStringLiteral("ve-toris");

QString Serial_Prefix(QString text)
{
    // "KT.M.VE-TORIS.01" becomes "ktm", so only the first three characters without points decide a
    // match, in either case.
    return text.remove(QLatin1Char('.')).left(3).toLower();
}

}  // namespace

QString Usb_Not_Found_Text()
{
    return QStringLiteral(u"تأكد من توصيل الجهاز بشكل جيد\r\rMake sure that the device is connected");
}

TUsb_Link::TUsb_Link(TFtdi_Driver& driver, TPrompts* prompts)
    : Pause_Ms([](int ms) { QThread::msleep(ulong(std::max(0, ms))); }), Driver(driver), Prompts(prompts)
{
}

TUsb_Link::~TUsb_Link()
{
    Close_Clock_USB();
}

TLink_Outcome TUsb_Link::Failed(const QString& text)
{
    if (!USB_Quiet_Mode && Prompts)
        Prompts->Show_Message(TMessage_Kind::Error, text);
    return {false, text};
}

TLink_Outcome TUsb_Link::Open_Clock_USB(int read_timeout_ms, int write_timeout_ms)
{
    Close_Clock_USB();
    const int count = std::max(0, Driver.Device_Count());
    for (int index = 0; index < count; ++index) {
        QString description;
        if (!Driver.Description(index, description) || description.left(8).toLower() != Description_Prefix)
            continue;
        QString serial;
        if (!Driver.Serial_Number(index, serial))
            continue;
        const QString prefix = Serial_Prefix(serial);
        if (prefix != Serial_Prefix(Device_Id_1) && prefix != Serial_Prefix(Device_Id_2))
            continue;
        // A clock that cannot be opened does not end the search; a later one may still answer.
        if (!Driver.Open_By_Serial(serial))
            continue;
        Driver.Reset();
        Driver.Set_Data_Characteristics(8, 0, 0);
        Driver.Set_Baud_Rate(19200);
        Driver.Set_Timeouts(read_timeout_ms, write_timeout_ms);
        Open = true;
        return {true};
    }
    return Failed(Usb_Not_Found_Text());
}

void TUsb_Link::Close_Clock_USB()
{
    if (Open)
        Driver.Close();
    Open = false;
}

bool TUsb_Link::Write_Frame_USB(const TByte_Buffer& frame)
{
    // A partly written frame counts as failed.
    return Open && Driver.Write(frame) == frame.size();
}

bool TUsb_Link::Read_Frame_USB(int count, TByte_Buffer& reply)
{
    // Cleared first, so a closed link leaves no earlier reply behind.
    reply.clear();
    if (!Open)
        return false;
    reply = Driver.Read(count);
    return reply.size() == count && Has_Valid_CRC(reply);
}

TLink_Outcome TUsb_Link::Send_Receive_USB(const TByte_Buffer& frame, const TByte_Buffer& expected, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Checked before each attempt, so a stop lets the current exchange finish; it then ends in
        // the same failure text as running out of attempts.
        if (Stop && Stop->load())
            break;
        Pause_Ms(1);
        TByte_Buffer reply;
        if (Write_Frame_USB(frame) && Read_Frame_USB(int(expected.size()), reply) && Same_Frame(expected, reply))
            return {true};
    }
    return Failed(Exchange_Failed_Text());
}
