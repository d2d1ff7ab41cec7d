#pragma once
// How the wireless link reaches the clock. The link asks a dialer for a connected socket
// rather than opening one itself, so that whoever builds the link decides where it may
// go: the program dials the network, tests hand in one that dials the loopback address
// only and notes every other address it was asked for without dialling it.

#include <QString>

class TClock_Dialer
{
public:
    virtual ~TClock_Dialer() = default;
    // A connected socket to `host`:`port` within `timeout_ms`, non-blocking; -1 when none.
    // Runs on the thread of the link's job, so it must be safe to call from any thread.
    virtual int Dial(const QString& host, quint16 port, int timeout_ms) const = 0;
};

// The network's own: a TCP connection to the host.
const TClock_Dialer& System_Dialer();

// A TCP connection to `host`:`port` within `timeout_ms`, non-blocking; -1 when none.
int Dial_Tcp(const QString& host, quint16 port, int timeout_ms);
