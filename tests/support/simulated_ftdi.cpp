/*
 * Simulates a serial adapter with a clock at its far end, using the simulated time in Time. Write
 * passes the bytes to Clock and queues the reply in Arrivals with the time it lands; Read waits on
 * Time until enough bytes are due or the timeout ends, then takes them. The clock answers only
 * after a successful open and with the line set as Line_Suits_Clock demands. Opening, resetting
 * and closing all drop replies not yet read.
 */
#include "simulated_ftdi.h"

#include <algorithm>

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
        // A device with the right serial that does not open is passed over. If none opens, an
        // earlier opening and its settings stay as they were.
        if (device.Serial == serial && device.Opens) {
            Opened = serial;
            Setup_Calls.clear();
            Line_Defaults();
            return true;
        }
    }
    return false;
}

void TSimulated_Ftdi::Line_Defaults()
{
    Word_Length = 8;
    Stop_Bits = 0;
    Parity = 0;
    // 9600 does not suit the clock, so the baud rate must be set again after each opening or
    // reset.
    Baud = 9600;
    Read_Timeout = 0;
    Write_Timeout = 0;
    Arrivals.clear();
}

bool TSimulated_Ftdi::Line_Suits_Clock() const
{
    return !Opened.isEmpty() && Baud == 19200 && Word_Length == 8 && Stop_Bits == 0 && Parity == 0;
}

void TSimulated_Ftdi::Reset()
{
    Setup_Calls << QStringLiteral("reset");
    // A reset puts the device back as it opened: settings made before it are lost.
    Line_Defaults();
}

void TSimulated_Ftdi::Set_Data_Characteristics(int word_length, int stop_bits, int parity)
{
    Setup_Calls << QStringLiteral("data %1 %2 %3").arg(word_length).arg(stop_bits).arg(parity);
    Word_Length = word_length;
    Stop_Bits = stop_bits;
    Parity = parity;
}

void TSimulated_Ftdi::Set_Baud_Rate(int baud)
{
    Setup_Calls << QStringLiteral("baud %1").arg(baud);
    Baud = baud;
}

void TSimulated_Ftdi::Set_Timeouts(int read_ms, int write_ms)
{
    Setup_Calls << QStringLiteral("timeouts %1 %2").arg(read_ms).arg(write_ms);
    Read_Timeout = read_ms;
    Write_Timeout = write_ms;
}

int TSimulated_Ftdi::Write(const QByteArray& bytes)
{
    if (Opened.isEmpty())
        return -1;
    ++Writes;
    // On a line set up otherwise the clock receives noise and says nothing.
    if (!Line_Suits_Clock())
        return int(bytes.size());
    QString verdict;
    QByteArray reply = Clock.Answer(bytes, verdict);
    if (Silent)
        reply.clear();
    if (Flip_Checksum_Bit && !reply.isEmpty())
        reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0x01);
    // A reply to a write at 1000 ms with a delay of 50 can be read from 1050 ms on.
    if (!reply.isEmpty())
        Arrivals.push_back({Time.Elapsed_Ms + Reply_Delay_Ms, reply});
    return int(bytes.size());
}

qint64 TSimulated_Ftdi::Arrived_By(qint64 time_ms) const
{
    qint64 bytes = 0;
    for (const TArrival& arrival : Arrivals) {
        if (arrival.At_Ms <= time_ms)
            bytes += arrival.Bytes.size();
    }
    return bytes;
}

QByteArray TSimulated_Ftdi::Take_Arrived(int count, qint64 time_ms)
{
    QByteArray taken;
    // Replies leave strictly in queue order, and a partly read one stays in front. With 3 and 5
    // bytes due, a count of 4 takes 3 + 1 and leaves 4.
    while (!Arrivals.empty() && Arrivals.front().At_Ms <= time_ms && taken.size() < count) {
        TArrival& first = Arrivals.front();
        const qsizetype wanted = count - taken.size();
        taken += first.Bytes.left(wanted);
        first.Bytes.remove(0, std::min(wanted, first.Bytes.size()));
        if (first.Bytes.isEmpty())
            Arrivals.pop_front();
    }
    return taken;
}

QByteArray TSimulated_Ftdi::Read(int count)
{
    if (Opened.isEmpty())
        return {};
    const qint64 now = Time.Elapsed_Ms;
    // Without a timeout a short read would never end, so it is counted in Endless_Reads and
    // returns at once with what is there.
    if (Read_Timeout <= 0) {
        if (Arrived_By(now) < count)
            ++Endless_Reads;
        return Take_Arrived(count, now);
    }
    // The read returns as soon as every byte wanted has come, else when the timeout ends.
    const qint64 deadline = now + Read_Timeout;
    qint64 complete_at = -1;
    qint64 bytes = 0;
    // With now 1000, timeout 100 and count 4, arrivals of 3 bytes at 1020 and 5 at 1060 complete
    // the read at 1060. Were the second due at 1150, the read would last until 1100 and return 3
    // bytes.
    for (const TArrival& arrival : Arrivals) {
        if (arrival.At_Ms > deadline)
            break;
        bytes += arrival.Bytes.size();
        if (bytes >= count) {
            // Bytes that landed before now give a wait of zero, not a negative one.
            complete_at = std::max(now, arrival.At_Ms);
            break;
        }
    }
    Time.Wait_Ms((complete_at >= 0 ? complete_at : deadline) - now);
    return Take_Arrived(count, Time.Elapsed_Ms);
}

void TSimulated_Ftdi::Close()
{
    // An empty Opened is what Write and Read take as closed.
    Opened.clear();
    Arrivals.clear();
}
