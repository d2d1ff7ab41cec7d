#pragma once
// The TCP link to the clock's Wi-Fi module: one connection for one job, frames out,
// replies of an exact length back, and the send-and-await-reply exchange.

#include "device/clock_address.h"
#include "device/frames.h"
#include "device/link_outcome.h"

#include <QString>

#include <atomic>
#include <memory>

constexpr quint16 Clock_Port = 5566;
constexpr int Clock_Connect_Timeout_Ms = 3000;
constexpr int Clock_Read_Timeout_Ms = 2000;

class TClock_Dialer;

class TWiFi
{
public:
    // A link to `address` (the fallback when empty) through `dialer` (the network's own
    // unless given); Connect dials it. The four texts take the language given: a job
    // passes the one taken on the window thread when it started.
    TWiFi(const QString& address, int ReadTimeOut, int ConnectionTimeOut, quint16 Port);
    TWiFi(const QString& address, int ReadTimeOut, int ConnectionTimeOut, quint16 Port, bool arabic);
    TWiFi(const QString& address, int ReadTimeOut, int ConnectionTimeOut, quint16 Port, bool arabic,
          const TClock_Dialer& dialer);
    virtual ~TWiFi();
    TWiFi(const TWiFi&) = delete;
    TWiFi& operator=(const TWiFi&) = delete;

    int ReadTimeOut = Clock_Read_Timeout_Ms;
    QString Msg_Connection_Success;
    QString Msg_Connection_Fail;
    QString Msg_Success;
    QString Msg_Fail;
    bool Connected = false;
    // The address text was not an address: nothing was dialled.
    bool Address_Refused = false;
    // The address used, as the address box must show it afterwards.
    QString Address;
    // The host a failed connection dialled (the fallback for an empty address).
    QString Dialled_Address;

    // Connects; the outcome's text is the connection's success or failure text, the
    // failure naming the address dialled (and Msg_Connection_Fail becomes it). When the
    // connection fails, `Address` becomes the fallback address, which the window then
    // shows. A text that is no address is refused without dialling (Address_Refused,
    // with its own text) and stays in `Address`. Blocks for up to the connect timeout.
    TLink_Outcome Connect();
    bool Send(const TByte_Buffer& S_Frame);
    // Reads exactly R_Frame_Count bytes into R_Frame within the read timeout.
    bool Receive(TByte_Buffer& R_Frame, int R_Frame_Count);
    // Sends and awaits the expected reply, up to Repeat_Count attempts (at least one).
    // When all fail, the outcome carries the exchange-failed text.
    TLink_Outcome Send_Receive(const TByte_Buffer& S_Frame, const TByte_Buffer& R_Frame, int Repeat_Count);

    // Set once the job that owns the link is asked to stop: no further attempt of an
    // exchange starts, the one under way ends within its timeout. Null for never.
    const std::atomic<bool>* Stop = nullptr;

private:
    QString Requested_Address;
    int Connect_Timeout_Ms = Clock_Connect_Timeout_Ms;
    quint16 Port = Clock_Port;
    bool Arabic = false;
    const TClock_Dialer& Dialer;
    // A blocking POSIX TCP socket whose calls time out (SO_RCVTIMEO, SO_SNDTIMEO); -1
    // when not connected.
    int Socket = -1;
    // The receive timeout the socket has now, in milliseconds.
    int Receive_Timeout_Ms = -1;
    void Set_Receive_Timeout(int milliseconds);
};

// The link's texts of a failed connection and of a failed request, in the language given.
QString Connection_Fail_Text(bool arabic);
// The failure text followed by the address that was dialled.
QString Connection_Fail_Text(bool arabic, const QString& dialled_address);
// Said after a failure in the window, whose address box then shows the fallback address.
QString Address_Box_Reset_Text(bool arabic);
QString Process_Fail_Text(bool arabic);

// The text a link leaves when every attempt of an exchange failed; it holds both
// languages, since it comes from the link rather than from a window.
QString Exchange_Failed_Text();
