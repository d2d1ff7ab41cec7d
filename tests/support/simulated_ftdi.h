#pragma once
// A simulated FTDI adapter: a list of attached devices, and behind the one that opens, a
// simulated clock that answers each frame written, with faults for the failure paths.

#include "device/clock_simulator.h"
#include "device/ftdi_driver.h"

#include <QStringList>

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

    TClock_Simulator Clock{TSimulator_Options{}};
    // Serial numbers in the order the link tried to open them, and the line settings.
    QStringList Open_Attempts;
    QString Opened;
    int Baud = 0;
    int Read_Timeout = 0;
    int Writes = 0;

    int Device_Count() override { return int(Devices.size()); }
    bool Description(int index, QString& text) override;
    bool Serial_Number(int index, QString& text) override;
    bool Open_By_Serial(const QString& serial) override;
    void Reset() override {}
    void Set_Data_Characteristics(int, int, int) override {}
    void Set_Baud_Rate(int baud) override { Baud = baud; }
    void Set_Timeouts(int read_ms, int) override { Read_Timeout = read_ms; }
    int Write(const QByteArray& bytes) override;
    QByteArray Read(int count) override;
    void Close() override { Opened.clear(); }

private:
    QByteArray Pending;
};
