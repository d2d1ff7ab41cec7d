/*
 * Finds, opens and talks to FTDI USB chips through one libftdi context. Device_Count builds the
 * list that the description and serial lookups and Open_By_Serial walk, so it has to run first. A
 * successful open sets Is_Open, which lets Write and Read through until Close clears it.
 */
#include "device/libftdi_driver.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <ftdi.h>

TLibftdi_Driver::TLibftdi_Driver() : Context(ftdi_new()) {}

TLibftdi_Driver::~TLibftdi_Driver()
{
    // The connection and the listed devices belong to the context's USB session, so both are
    // released before the context is.
    Close();
    Free_List();
    if (Context)
        ftdi_free(Context);
}

void TLibftdi_Driver::Free_List()
{
    if (Devices)
        ftdi_list_free(&Devices);
    Devices = nullptr;
}

int TLibftdi_Driver::Device_Count()
{
    if (!Context)
        return 0;
    // The old nodes go here, so an index from an earlier count may mean another device afterwards.
    Free_List();
    // Vendor and product 0 list every device of FTDI's known product ids.
    const int count = ftdi_usb_find_all(Context, &Devices, 0, 0);
    // A negative count is libftdi's error code; the caller sees it as no devices.
    return count < 0 ? 0 : count;
}

bool TLibftdi_Driver::Strings(int index, QString* description, QString* serial)
{
    ftdi_device_list* node = Devices;
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    if (!node)
        return false;
    char description_text[256] = {};
    char serial_text[256] = {};
    if (ftdi_usb_get_strings(Context, node->dev, nullptr, 0, description_text, sizeof description_text, serial_text,
                             sizeof serial_text) < 0)
        return false;
    if (description)
        *description = QString::fromLatin1(description_text);
    if (serial)
        *serial = QString::fromLatin1(serial_text);
    return true;
}

bool TLibftdi_Driver::Description(int index, QString& text)
{
    return Strings(index, &text, nullptr);
}

bool TLibftdi_Driver::Serial_Number(int index, QString& text)
{
    return Strings(index, nullptr, &text);
}

bool TLibftdi_Driver::Open_By_Serial(const QString& serial)
{
    int index = 0;
    for (ftdi_device_list* node = Devices; node; node = node->next, ++index) {
        QString candidate;
        // The index moves in step with the node, so Strings reads this same device. A match that
        // does not open is passed over and the search goes on.
        if (Strings(index, nullptr, &candidate) && candidate == serial && ftdi_usb_open_dev(Context, node->dev) == 0) {
            Is_Open = true;
            return true;
        }
    }
    return false;
}

void TLibftdi_Driver::Reset()
{
    ftdi_usb_reset(Context);
}

void TLibftdi_Driver::Set_Data_Characteristics(int word_length, int stop_bits, int parity)
{
    // Stop bits other than 2 give one, so 0 does too; parity is either none (0) or odd.
    ftdi_set_line_property(Context, word_length == 7 ? BITS_7 : BITS_8, stop_bits == 2 ? STOP_BIT_2 : STOP_BIT_1,
                           parity == 0 ? NONE : ODD);
}

void TLibftdi_Driver::Set_Baud_Rate(int baud)
{
    ftdi_set_baudrate(Context, baud);
}

void TLibftdi_Driver::Set_Timeouts(int read_ms, int write_ms)
{
    Read_Timeout_Ms = read_ms;
    Context->usb_read_timeout = read_ms;
    Context->usb_write_timeout = write_ms;
}

int TLibftdi_Driver::Write(const QByteArray& bytes)
{
    if (!Is_Open)
        return -1;
    return ftdi_write_data(Context, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
}

QByteArray TLibftdi_Driver::Read(int count)
{
    QByteArray data;
    if (!Is_Open)
        return data;
    // libftdi hands back what has arrived so far; the read timeout is the whole wait.
    QElapsedTimer timer;
    timer.start();
    unsigned char buffer[512];
    while (data.size() < count && timer.elapsed() < Read_Timeout_Ms) {
        // For 600 bytes the first request is for 512, the next for what is still missing.
        const int wanted = std::min<int>(count - int(data.size()), int(sizeof buffer));
        const int got = ftdi_read_data(Context, buffer, wanted);
        // An error keeps the bytes already received, so the caller has to check the size.
        if (got < 0)
            break;
        // Without this pause the loop would spin until the timeout.
        if (got == 0)
            QThread::msleep(1);
        data.append(reinterpret_cast<const char*>(buffer), got);
    }
    return data;
}

void TLibftdi_Driver::Close()
{
    if (Is_Open)
        ftdi_usb_close(Context);
    Is_Open = false;
}
