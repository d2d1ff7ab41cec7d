#include "simulated_ftdi.h"

bool TSimulated_Ftdi::Description(int index, QString& text)
{
    if (index < 0 || index >= Devices.size())
        return false;
    text = Devices[index].Description;
    return true;
}

bool TSimulated_Ftdi::Serial_Number(int index, QString& text)
{
    if (index < 0 || index >= Devices.size())
        return false;
    text = Devices[index].Serial;
    return true;
}

bool TSimulated_Ftdi::Open_By_Serial(const QString& serial)
{
    Open_Attempts << serial;
    for (const TDevice& device : Devices) {
        if (device.Serial == serial && device.Opens) {
            Opened = serial;
            return true;
        }
    }
    return false;
}

int TSimulated_Ftdi::Write(const QByteArray& bytes)
{
    ++Writes;
    QString verdict;
    QByteArray reply = Clock.Answer(bytes, verdict);
    if (Silent)
        reply.clear();
    if (Flip_Checksum_Bit && !reply.isEmpty())
        reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0x01);
    Pending += reply;
    return int(bytes.size());
}

QByteArray TSimulated_Ftdi::Read(int count)
{
    const QByteArray data = Pending.left(count);
    Pending.remove(0, int(data.size()));
    return data;
}
