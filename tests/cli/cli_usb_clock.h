#pragma once
// The clock's USB adapter, simulated, for jaras-cli --usb: attached and answering, and
// noting the address byte of every frame written, which is where --panel shows.

#include "support/simulated_ftdi.h"

class TCli_Usb_Clock : public TSimulated_Ftdi
{
public:
    explicit TCli_Usb_Clock(bool attached = true)
    {
        if (attached)
            Devices = {{QStringLiteral("ve-toris clock"), QStringLiteral("KTM0001"), true}};
    }

    QList<int> Addresses;

    int Write(const QByteArray& bytes) override
    {
        if (bytes.size() > 1)
            Addresses << int(std::uint8_t(bytes[1]));
        return TSimulated_Ftdi::Write(bytes);
    }
};
