#include "device/wifi_link.h"

#include "device/clock_address.h"
#include "device/clock_dialer.h"

#include "core/program_values.h"
#include "core/texts.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

QString Exchange_Failed_Text()
{
    return QStringLiteral(u"حدث خطأ في الإرسال. عاود المحاولة مرة أخرى\r\rAn error occured while sending data. Please try again later");
}

QString Connection_Fail_Text(bool arabic)
{
    return Lang_Text(arabic, u"لم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي", "Connection failed. Make sure of the right IP");
}

QString Connection_Fail_Text(bool arabic, const QString& dialled_address)
{
    // The operator sees the box change after a failure; naming what was dialled lets them
    // tell a mistyped address from a clock that is switched off.
    return Connection_Fail_Text(arabic) + QLatin1Char('\r')
        + Lang_Text(arabic, u"جرت محاولة الاتصال بالعنوان %1.", "The address tried was %1.").arg(dialled_address);
}

QString Address_Box_Reset_Text(bool arabic)
{
    return Lang_Text(arabic, u"أعيد مربع العنوان إلى العنوان الافتراضي %1.",
                     "The address box was set back to the default, %1.")
        .arg(Fallback_Clock_Address());
}

QString Process_Fail_Text(bool arabic)
{
    return Lang_Text(arabic, u"فشلت العملية. عادو المحاولة مرة أخرى", "Process failed. Try again later.");
}

TWiFi::TWiFi(const QString& address, int read_timeout, int connection_timeout, quint16 port)
    : TWiFi(address, read_timeout, connection_timeout, port, Is_Arabic)
{
}

TWiFi::TWiFi(const QString& address, int read_timeout, int connection_timeout, quint16 port, bool arabic)
    : TWiFi(address, read_timeout, connection_timeout, port, arabic, System_Dialer())
{
}

namespace {

// Milliseconds left of `timeout` since `timer` started; 0 when it has run out.
int Left_Ms(const QElapsedTimer& timer, int timeout)
{
    return std::max(0, timeout - int(timer.elapsed()));
}

}  // namespace

TWiFi::TWiFi(const QString& address, int read_timeout, int connection_timeout, quint16 port, bool arabic,
             const TClock_Dialer& dialer)
    : ReadTimeOut(read_timeout),
      Msg_Connection_Success(Lang_Text(arabic, u"نجحت عملية الاتصال مع المنتج", "Connection done successfully")),
      Msg_Connection_Fail(Connection_Fail_Text(arabic)),
      Msg_Success(Lang_Text(arabic, u"تمت العملية بنجاح", "Process done successfully")),
      Msg_Fail(Process_Fail_Text(arabic)),
      Address(address.isEmpty() ? Fallback_Clock_Address() : address),
      Requested_Address(address),
      Connect_Timeout_Ms(connection_timeout),
      Port(port),
      Arabic(arabic),
      Dialer(dialer)
{
}

TLink_Outcome TWiFi::Connect()
{
    const std::optional<QString> host = Clock_Host(Requested_Address);
    if (!host) {
        // Refused before anything is dialled; the operator's text stays to be corrected.
        Address_Refused = true;
        return {false, Invalid_Address_Text(Requested_Address, Arabic)};
    }
    Socket = Dialer.Dial(*host, Port, Connect_Timeout_Ms);
    Connected = Socket >= 0;
    if (!Connected) {
        Address = Fallback_Clock_Address();
        Dialled_Address = *host;
        Msg_Connection_Fail = Connection_Fail_Text(Arabic, Dialled_Address);
        return {false, Msg_Connection_Fail};
    }
    // Blocking from here, each call bounded by a timeout: one system call per frame and
    // per reply, as a bare client makes.
    ::fcntl(Socket, F_SETFL, ::fcntl(Socket, F_GETFL) & ~O_NONBLOCK);
    const timeval send_timeout{ReadTimeOut / 1000, (ReadTimeOut % 1000) * 1000};
    ::setsockopt(Socket, SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof send_timeout);
    return {true, Msg_Connection_Success};
}

TWiFi::~TWiFi()
{
    if (Socket >= 0)
        ::close(Socket);
}

void TWiFi::Set_Receive_Timeout(int milliseconds)
{
    if (milliseconds == Receive_Timeout_Ms)
        return;
    const timeval timeout{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    Receive_Timeout_Ms = milliseconds;
}

bool TWiFi::Send(const TByte_Buffer& S_Frame)
{
    if (Socket < 0)
        return false;
    for (qsizetype done = 0; done < S_Frame.size();) {
        const ssize_t put = ::send(Socket, S_Frame.constData() + done, std::size_t(S_Frame.size() - done), MSG_NOSIGNAL);
        if (put > 0)
            done += put;
        else if (put < 0 && errno == EINTR)
            continue;
        else
            return false;  // failed, or not taken within the timeout
    }
    return true;
}

bool TWiFi::Receive(TByte_Buffer& R_Frame, int R_Frame_Count)
{
    R_Frame.clear();
    if (Socket < 0)
        return R_Frame_Count <= 0;
    R_Frame.resize(R_Frame_Count);
    QElapsedTimer timer;
    timer.start();
    qsizetype got = 0;
    while (got < R_Frame_Count) {
        // The read timeout counts for the whole reply.
        const int left = Left_Ms(timer, ReadTimeOut);
        if (left <= 0)
            break;
        Set_Receive_Timeout(left);
        // Only the bytes of this reply: a later one stays for the next exchange to drop.
        const ssize_t read = ::recv(Socket, R_Frame.data() + got, std::size_t(R_Frame_Count - got), 0);
        if (read > 0)
            got += read;
        else if (read < 0 && errno == EINTR)
            continue;
        else
            break;  // timed out, closed by the clock, or failed
    }
    R_Frame.resize(got);
    return got == R_Frame_Count;
}

TLink_Outcome TWiFi::Send_Receive(const TByte_Buffer& S_Frame, const TByte_Buffer& R_Frame, int Repeat_Count)
{
    for (int attempt = 0; attempt < std::max(1, Repeat_Count); ++attempt) {
        if (Stop && Stop->load())
            break;
        // A late reply of an earlier attempt must not be taken for this one's.
        if (Socket >= 0) {
            char discard[512];
            while (::recv(Socket, discard, sizeof discard, MSG_DONTWAIT) > 0) {
            }
        }
        TByte_Buffer reply;
        if (Send(S_Frame) && Receive(reply, int(R_Frame.size())) && Same_Frame(R_Frame, reply))
            return {true};
    }
    return {false, Exchange_Failed_Text()};
}
