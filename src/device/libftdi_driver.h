/*
 * Declares a driver that owns a raw libftdi context and device list, both released in its
 * destructor; the library's types are only forward-declared, so users of this header do not need
 * ftdi.h.
 */
#pragma once
// The FTDI driver on libftdi1, for the running program.

#include "device/ftdi_driver.h"

#include <memory>

struct ftdi_context;
struct ftdi_device_list;

class TLibftdi_Driver : public TFtdi_Driver
{
public:
    TLibftdi_Driver();
    ~TLibftdi_Driver() override;

    int Device_Count() override;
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
    bool Strings(int index, QString* description, QString* serial);
    void Free_List();

    ftdi_context* Context = nullptr;
    // Null until the first Device_Count, which replaces it on every call.
    ftdi_device_list* Devices = nullptr;
    // Limits the whole of one Read, however many requests it makes.
    int Read_Timeout_Ms = 2000;
    bool Is_Open = false;
};
