#pragma once
// What the USB link needs of an FTDI USB-to-serial driver. The program uses libftdi1
// behind it; tests use a simulated adapter with the same contract.

#include <QByteArray>
#include <QString>

class TFtdi_Driver
{
public:
    virtual ~TFtdi_Driver() = default;

    // Number of attached FTDI devices; 0 when the driver cannot tell.
    virtual int Device_Count() = 0;
    // Description and serial number of device `index`; false when they cannot be read.
    virtual bool Description(int index, QString& text) = 0;
    virtual bool Serial_Number(int index, QString& text) = 0;
    // Opens the device with this serial number; false when it does not open.
    virtual bool Open_By_Serial(const QString& serial) = 0;
    // Line set-up of the open device; their outcome is not examined by the link.
    virtual void Reset() = 0;
    virtual void Set_Data_Characteristics(int word_length, int stop_bits, int parity) = 0;
    virtual void Set_Baud_Rate(int baud) = 0;
    virtual void Set_Timeouts(int read_ms, int write_ms) = 0;
    // Bytes written, or -1 on an error.
    virtual int Write(const QByteArray& bytes) = 0;
    // Up to `count` bytes, waiting at most the read timeout.
    virtual QByteArray Read(int count) = 0;
    virtual void Close() = 0;
};
