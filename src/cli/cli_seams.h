#pragma once
// What the clock commands reach outside the process: the network, the USB adapter, the
// computer's clock and the pause before a whole second. The program leaves them all
// empty; tests hand in a loopback-only dialer, a simulated adapter, a fixed clock and a
// pause that only records.

#include "device/wifi_link.h"

#include <functional>

class TClock_Dialer;
class TFtdi_Driver;
class TTime_Source;

struct TCli_Seams
{
    // What dials the clock's address; null means the network's own. Tests hand in one
    // that dials the loopback address only.
    const TClock_Dialer* Dialer = nullptr;
    // The FTDI driver behind --usb; null means libftdi1.
    TFtdi_Driver* Usb_Driver = nullptr;
    // The computer's clock; null means the system's.
    const TTime_Source* Clock = nullptr;
    // The pause before the date-time frame; empty means a real sleep.
    std::function<void(int)> Sleep_Ms;
    // How long the clock may take to answer a frame. Tests shorten it so that a silent
    // clock fails quickly; the program keeps the link's own value.
    int Read_Timeout_Ms = Clock_Read_Timeout_Ms;
};
