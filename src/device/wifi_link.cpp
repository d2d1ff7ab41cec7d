#include "wifi_link.h"

#include "../core/program_values.h"
#include "../core/texts.h"

#include <QElapsedTimer>
#include <QTcpSocket>

QString Exchange_Failed_Text()
{
    return QStringLiteral(u"حدث خطأ في الإرسال. عاود المحاولة مرة أخرى\r\rAn error occured while sending data. Please try again later");
}

TWiFi::TWiFi(const QString& address, int read_timeout, int connection_timeout, quint16 port)
    : TWiFi(address, read_timeout, connection_timeout, port, Is_Arabic)
{
}

TWiFi::TWiFi(const QString& address, int read_timeout, int connection_timeout, quint16 port, bool arabic)
    : ReadTimeOut(read_timeout),
      Msg_Connection_Success(Lang_Text(arabic, u"نجحت عملية الاتصال مع المنتج", "Connection done successfully")),
      Msg_Connection_Fail(Lang_Text(arabic, u"لم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي",
                                    "Connection failed. Make sure of the right IP")),
      Msg_Success(Lang_Text(arabic, u"تمت العملية بنجاح", "Process done successfully")),
      Msg_Fail(Lang_Text(arabic, u"فشلت العملية. عادو المحاولة مرة أخرى", "Process failed. Try again later.")),
      Address(address.isEmpty() ? Fallback_Clock_Address() : address),
      IdTCPClient1(std::make_unique<QTcpSocket>())
{
    IdTCPClient1->connectToHost(Address, port);
    Connected = IdTCPClient1->waitForConnected(connection_timeout);
    if (Connected) {
        Message = Msg_Connection_Success;
    } else {
        IdTCPClient1->abort();
        Message = Msg_Connection_Fail;
        Address = Fallback_Clock_Address();
    }
}

TWiFi::~TWiFi()
{
    IdTCPClient1->abort();
}

bool TWiFi::Send(const TByte_Buffer& S_Frame)
{
    if (IdTCPClient1->state() != QAbstractSocket::ConnectedState)
        return false;
    if (IdTCPClient1->write(S_Frame) != S_Frame.size())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (IdTCPClient1->bytesToWrite() > 0) {
        const int left = ReadTimeOut - int(timer.elapsed());
        if (left <= 0 || !IdTCPClient1->waitForBytesWritten(left))
            return false;
    }
    return true;
}

bool TWiFi::Receive(TByte_Buffer& R_Frame, int R_Frame_Count)
{
    R_Frame.clear();
    QElapsedTimer timer;
    timer.start();
    while (R_Frame.size() < R_Frame_Count) {
        R_Frame.append(IdTCPClient1->read(R_Frame_Count - R_Frame.size()));
        if (R_Frame.size() >= R_Frame_Count)
            break;
        const int left = ReadTimeOut - int(timer.elapsed());
        if (left <= 0 || !IdTCPClient1->waitForReadyRead(left))
            return false;
    }
    return R_Frame.size() == R_Frame_Count;
}

bool TWiFi::Send_Receive(const TByte_Buffer& S_Frame, const TByte_Buffer& R_Frame, int Repeat_Count)
{
    for (int attempt = 0; attempt < std::max(1, Repeat_Count); ++attempt) {
        // A late reply of an earlier attempt must not be taken for this one's.
        IdTCPClient1->readAll();
        TByte_Buffer reply;
        if (Send(S_Frame) && Receive(reply, int(R_Frame.size())) && Same_Frame(R_Frame, reply))
            return true;
    }
    if (Message.isEmpty())
        Message = Exchange_Failed_Text();
    return false;
}
