#pragma once
// A simulated FTDI adapter: a list of attached devices, and behind the one that opens, a
// simulated clock on a serial line. The clock reads the line only at what it needs —
// 19200 baud, 8 data bits, 1 stop bit, no parity — so a link that sets the line up
// otherwise (or resets it after setting it up) gets no answer, as from a real clock. The
// adapter notes every set-up call in order. Its reads wait as the driver's do, at most
// the read timeout, on a simulated clock that moves only while something waits, so a
// silent clock's timeouts cost no real time.

#include "core/time_source.h"
#include "clock-sim/clock_simulator.h"
#include "device/ftdi_driver.h"

#include <QStringList>

#include <algorithm>
#include <deque>

// Time for the adapter's waits and the link's pauses: it moves only when they wait.
class TSimulated_Time : public TTime_Source
{
public:
    QDateTime Start = QDateTime(QDate(2025, 3, 7), QTime(8, 0));
    qint64 Elapsed_Ms = 0;
    QDateTime Now() const override { return Start.addMSecs(Elapsed_Ms); }
    void Wait_Ms(qint64 ms) { Elapsed_Ms += std::max<qint64>(0, ms); }
};

class TSimulated_Ftdi : public TFtdi_Driver
{
public:
    struct TDevice
    {
        QString Description;
        QString Serial;
        bool Opens = true;
    };
    QList<TDevice> Devices;
    // Faults of the answering clock.
    bool Silent = false;
    bool Flip_Checksum_Bit = false;
    // The clock's reply arrives this long after the frame was written.
    int Reply_Delay_Ms = 0;

    TClock_Simulator Clock{TSimulator_Options{}};
    TSimulated_Time Time;

    // Serial numbers in the order the link tried to open them, and the one open.
    QStringList Open_Attempts;
    QString Opened;
    // The set-up calls made on the open device, in their order: "reset",
    // "data 8 0 0" (word length, stop bits, parity), "baud 19200", "timeouts 2000 2000".
    QStringList Setup_Calls;
    // The open line's settings. A device opens at the driver's defaults (9600 baud 8N1),
    // with no timeouts: a read then waits until every byte wanted has come.
    int Word_Length = 8;
    int Stop_Bits = 0;
    int Parity = 0;
    int Baud = 9600;
    int Read_Timeout = 0;
    int Write_Timeout = 0;
    int Writes = 0;
    // Reads that would have waited for ever on a real adapter: bytes missing and no
    // read timeout set. The read returns at once here, so that the test can say so.
    int Endless_Reads = 0;

    // Whether the clock can read what is written on the line as it is set up now.
    bool Line_Suits_Clock() const;

    int Device_Count() override { return int(Devices.size()); }
    bool Description(int index, QString& text) override;
    bool Serial_Number(int index, QString& text) override;
    bool Open_By_Serial(const QString& serial) override;
    void Reset() override;
    void Set_Data_Characteristics(int word_length, int stop_bits, int parity) override;
    void Set_Baud_Rate(int baud) override;
    void Set_Timeouts(int read_ms, int write_ms) override;
    int Write(const QByteArray& bytes) override;
    QByteArray Read(int count) override;
    void Close() override;

private:
    // Replies on their way, each with the simulated time at which it has arrived.
    struct TArrival
    {
        qint64 At_Ms;
        QByteArray Bytes;
    };
    void Line_Defaults();
    // Takes up to `count` bytes of what has arrived by `time_ms`.
    QByteArray Take_Arrived(int count, qint64 time_ms);
    qint64 Arrived_By(qint64 time_ms) const;

    std::deque<TArrival> Arrivals;
};
