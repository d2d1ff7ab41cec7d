/*
 * Plays the clock's side of the link over TCP, with faults on request. Accept takes connections,
 * Read_From cuts the byte stream into frames, Answer checks a frame, updates the state and builds
 * the reply, and Reply sends it, damaged or late if Options ask for it. The frame count and the
 * unfinished bytes belong to each socket, while the received image and the section lengths belong
 * to the simulator and outlive a connection. A programming run goes inquiry, settings, data frames
 * from 1, confirmation: the inquiry empties the received image, and the confirmation cuts it to
 * the lengths the settings gave.
 */
#include "clock_simulator.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

int Byte_At(const TByte_Buffer& buffer, int index)
{
    // char may be signed, so without the cast a byte of 0xFF would come out as -1 instead of 255
    // and break the length and range arithmetic.
    return int(std::uint8_t(buffer[index]));
}

QString Hex(const TByte_Buffer& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

}  // namespace

TClock_Simulator::TClock_Simulator(const TSimulator_Options& options, QObject* parent)
    : QObject(parent), Options(options), Server(new QTcpServer(this))
{
    connect(Server, &QTcpServer::newConnection, this, &TClock_Simulator::Accept);
}

TClock_Simulator::~TClock_Simulator() = default;

bool TClock_Simulator::Listen(const QString& address, quint16 port)
{
    // Port 0 lets the system choose a free port, which Port() then reports.
    return Server->listen(QHostAddress(address), port);
}

quint16 TClock_Simulator::Port() const
{
    return Server->serverPort();
}

void TClock_Simulator::Note(const QString& line)
{
    // The signal goes out even when no log is kept, so listeners do not depend on Keep_Log.
    if (Options.Keep_Log)
        Log << line;
    emit Frame_Logged(line);
}

void TClock_Simulator::Accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = Server->nextPendingConnection()) {
        // The connection is already established at this point, so the other side sees it open and
        // then break off, not a failed connect.
        if (Options.Refuse) {
            Note(QStringLiteral("connection refused"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setProperty("frames", 0);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read_From(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Returns the full length of the frame at the start of the buffer, 0 when too few bytes are there
// to tell, and -1 when they cannot begin a known frame. Four bytes are needed because the length
// of a clock command depends on its fourth byte.
int TClock_Simulator::Frame_Length(const TByte_Buffer& buffer)
{
    if (buffer.size() < 4)
        return 0;
    if (Byte_At(buffer, 0) != Frame_Start)
        return -1;
    switch (Byte_At(buffer, 2)) {
    case Command_Inquiry:
    case Command_Confirmation:
        return 9;
    case Command_Settings:
        return 24;
    case Command_Data:
        return 136;
    case Command_Clock:
        return Byte_At(buffer, 3) == 3 ? 18 : 10;
    default:
        return -1;
    }
}

void TClock_Simulator::Read_From(QTcpSocket* socket)
{
    // TCP keeps no frame borders. A settings frame of 24 bytes may arrive as 10 and then 14: the
    // 10 wait in the socket's property and are joined here. Several frames in one read are handled
    // by the loop.
    TByte_Buffer buffer = socket->property("buffer").toByteArray() + socket->readAll();
    while (!buffer.isEmpty()) {
        const int length = Frame_Length(buffer);
        if (length < 0) {
            Note(QStringLiteral("unknown bytes dropped: %1").arg(Hex(buffer)));
            // No attempt is made to find the next frame start: everything buffered is dropped,
            // including any good frame behind the unknown bytes.
            buffer.clear();
            break;
        }
        if (length == 0 || buffer.size() < length)
            break;
        const TByte_Buffer frame = buffer.left(length);
        buffer.remove(0, length);
        // Counts from 1 on each connection and includes frames with a bad checksum. The fault
        // options refer to this number, so 0 switches them off; Frames_Seen runs on across
        // connections.
        const int number = socket->property("frames").toInt() + 1;
        socket->setProperty("frames", number);
        ++Frames_Seen;
        QString verdict;
        const TByte_Buffer reply = Answer(frame, verdict);
        Note(QStringLiteral("frame %1: %2").arg(number).arg(verdict));
        // Answer has already run, so a silent clock still takes in the frame and only its reply is
        // missing.
        if (!reply.isEmpty() && !(Options.Silent_From > 0 && number >= Options.Silent_From))
            Reply(socket, reply, number);
        if (Options.Drop_After > 0 && number >= Options.Drop_After) {
            Note(QStringLiteral("connection dropped"));
            // A reply written without delay still goes out, because disconnectFromHost waits for
            // pending data before closing.
            socket->disconnectFromHost();
            return;
        }
    }
    socket->setProperty("buffer", buffer);
}

void TClock_Simulator::Reply(QTcpSocket* socket, TByte_Buffer reply, int frame_number)
{
    // Flips the lowest bit of the middle byte and leaves the length alone: in a reply of 9 bytes
    // that is index 4.
    if (frame_number == Options.Corrupt_Reply)
        reply[reply.size() / 2] = char(reply[reply.size() / 2] ^ 0x01);
    if (frame_number == Options.Short_Reply)
        reply.chop(1);
    if (Options.Delay_Ms <= 0) {
        socket->write(reply);
        return;
    }
    // The socket may be deleted during the delay. The guarded pointer then becomes null and the
    // reply is dropped; with the simulator as context, the timer does not fire after its end
    // either.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(Options.Delay_Ms, this, [guarded, reply] {
        if (guarded)
            guarded->write(reply);
    });
}

// An empty result means no reply, and verdict says why. The address is taken from the frame and
// used in the reply, so the simulator answers for whatever address it is called by.
TByte_Buffer TClock_Simulator::Answer(const TByte_Buffer& frame, QString& verdict)
{
    if (!Has_Valid_CRC(frame)) {
        verdict = QStringLiteral("bad checksum, no reply: %1").arg(Hex(frame));
        return {};
    }
    const std::uint8_t address = std::uint8_t(frame[1]);
    // Compares the whole frame with the one the protocol's own builder makes for this address, so
    // a single different byte counts as malformed.
    const auto expect = [&](const TByte_Buffer& proper, const QString& name) -> bool {
        if (frame == proper)
            return true;
        verdict = QStringLiteral("malformed %1, no reply: %2").arg(name, Hex(frame));
        return false;
    };
    switch (Byte_At(frame, 2)) {
    case Command_Inquiry:
        if (!expect(Inquiry_Frame(address), QStringLiteral("inquiry")))
            return {};
        Received_Image.clear();
        verdict = QStringLiteral("inquiry ok");
        return Inquiry_Reply(address);
    case Command_Settings: {
        if (Byte_At(frame, 3) != 16 || Byte_At(frame, 4) != 255 || Byte_At(frame, 5) != 255) {
            verdict = QStringLiteral("malformed settings, no reply: %1").arg(Hex(frame));
            return {};
        }
        // Two bytes a day, high byte first, from index 6 to 19: bytes 1 and 44 give 1 * 256 + 44 =
        // 300.
        for (int day = 0; day < 7; ++day)
            Section_Lengths[day] = Byte_At(frame, 6 + 2 * day) * 256 + Byte_At(frame, 7 + 2 * day);
        Sound_Delay = Byte_At(frame, 20);
        Max_Table_Order = Byte_At(frame, 21);
        verdict = QStringLiteral("settings ok: sections %1 %2 %3 %4 %5 %6 %7, delay %8, tables %9")
                      .arg(Section_Lengths[0]).arg(Section_Lengths[1]).arg(Section_Lengths[2]).arg(Section_Lengths[3])
                      .arg(Section_Lengths[4]).arg(Section_Lengths[5]).arg(Section_Lengths[6]).arg(Sound_Delay)
                      .arg(Max_Table_Order);
        return Settings_Reply(address);
    }
    case Command_Data: {
        const int k = Byte_At(frame, 4) * 256 + Byte_At(frame, 5);
        if (Byte_At(frame, 3) != 0 || k < 1) {
            verdict = QStringLiteral("malformed data frame, no reply: %1").arg(Hex(frame.left(8)));
            return {};
        }
        // Frame k should find k - 1 full payloads already received. A repeated or skipped frame is
        // only noted; it is still appended and answered.
        if (Received_Image.size() != Data_Frame_Payload * (k - 1))
            Note(QStringLiteral("data frame %1 out of order").arg(k));
        Received_Image.append(frame.mid(6, Data_Frame_Payload));
        verdict = QStringLiteral("data frame %1 ok").arg(k);
        return Data_Reply(address, k);
    }
    case Command_Confirmation: {
        if (!expect(Confirmation_Frame(address), QStringLiteral("confirmation")))
            return {};
        int total = 0;
        for (int length : Section_Lengths)
            total += length;
        // The last data frame is filled up to full size, so the image is cut to the sum of the
        // seven sections. If fewer bytes came in, left() returns what there is and the image stays
        // shorter.
        Image = Received_Image.left(total);
        verdict = QStringLiteral("confirmation ok: image of %1 bytes").arg(Image.size());
        // Directly connected listeners run before the reply is sent, and Image is already complete
        // for them.
        emit Programming_Finished();
        return Confirmation_Reply(address);
    }
    case Command_Clock:
        if (Byte_At(frame, 3) == 1) {
            if (!expect(Status_Request_Frame(address), QStringLiteral("status request")))
                return {};
            verdict = QStringLiteral("status request ok");
            return Status_Reply(address);
        } else {
            TDate_Time_Fields& fields = Last_Date_Time;
            fields.Year = 2000 + Byte_At(frame, 7);
            fields.Month = Byte_At(frame, 8);
            fields.Day = Byte_At(frame, 9);
            fields.Hour = Byte_At(frame, 10);
            fields.Minute = Byte_At(frame, 11);
            fields.Second = Byte_At(frame, 12);
            fields.Calendar_Mode = Byte_At(frame, 13);
            fields.Hour_System = Byte_At(frame, 14);
            const int shift = Byte_At(frame, 15);
            // The top bit is the sign and the other seven the amount: 0x82 gives -2 and 0x02 gives
            // 2.
            fields.Hijri_Shift = (shift & 0x80) ? -(shift & 0x7F) : shift;
            // Building the frame again from the decoded fields also checks the bytes that were not
            // decoded.
            if (!expect(Date_Time_Frame(address, fields), QStringLiteral("date-time")))
                return {};
            verdict = QStringLiteral("date-time ok: %1-%2-%3 %4:%5:%6, calendar %7, %8 hours, Hijri shift %9")
                          .arg(fields.Year).arg(fields.Month, 2, 10, QLatin1Char('0')).arg(fields.Day, 2, 10, QLatin1Char('0'))
                          .arg(fields.Hour, 2, 10, QLatin1Char('0')).arg(fields.Minute, 2, 10, QLatin1Char('0'))
                          .arg(fields.Second, 2, 10, QLatin1Char('0')).arg(fields.Calendar_Mode).arg(fields.Hour_System)
                          .arg(fields.Hijri_Shift);
            return Date_Time_Reply(address);
        }
    default:
        verdict = QStringLiteral("unknown command, no reply: %1").arg(Hex(frame));
        return {};
    }
}

TByte_Buffer TClock_Simulator::Status_Reply(std::uint8_t address) const
{
    const QDateTime now = Options.Clock.isValid() ? Options.Clock : QDateTime::currentDateTime();
    // Sent exactly as given: the address, the replaced bytes and the checksum options below have
    // no effect on it.
    if (!Options.Status_Raw.isEmpty())
        return Options.Status_Raw;
    TByte_Buffer reply;
    for (int value : std::initializer_list<int>{Frame_Start, int(address), int(Command_Clock), 2, 1, 255, 255})
        Append_Byte(reply, value);
    // Years travel as offsets in one byte: 2024 goes out as 24 and Hijri 1445 as 45. These values
    // take indexes 7 to 18, after the seven bytes above.
    for (int value : std::initializer_list<int>{now.date().year() - 2000, now.date().month(), now.date().day(), now.time().hour(),
                      now.time().minute(), now.time().second(), Options.Hijri_Year - 1400, Options.Hijri_Month,
                      Options.Hijri_Day, Options.Calendar_Mode, Options.Hour_System, 0})
        Append_Byte(reply, value);
    // Replaced before the checksum is added, so a wrong value, such as 13 for the month at index
    // 8, arrives in a frame whose checksum fits. Indexes outside 0 to 18 are ignored.
    for (auto bogus = Options.Status_Bytes.cbegin(); bogus != Options.Status_Bytes.cend(); ++bogus) {
        if (bogus.key() >= 0 && bogus.key() < reply.size())
            reply[bogus.key()] = char(std::uint8_t(bogus.value()));
    }
    Append_CRC(reply);
    if (Options.Status_Bad_Checksum)
        reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0x01);
    return reply;
}
