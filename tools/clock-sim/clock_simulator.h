#pragma once
// A simulated clock on TCP: it answers every frame as the real clock does, checks each
// frame's checksum and layout, and keeps the schedule image it received. Operators use
// it to try the program without a clock; tests use its faults to make failures real.

#include "device/frames.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

struct TSimulator_Options
{
    // Clock reported by the status reply; invalid means the computer's clock.
    QDateTime Clock;
    int Hijri_Year = 1448;
    int Hijri_Month = 6;
    int Hijri_Day = 24;
    int Calendar_Mode = 3;
    int Hour_System = 24;
    // Faults, counted over the frames of one connection from 1; 0 means off.
    int Silent_From = 0;    // no reply to this frame and every later one
    int Delay_Ms = 0;       // every reply comes this late
    int Corrupt_Reply = 0;  // this frame's reply has one wrong byte
    int Short_Reply = 0;    // this frame's reply lacks its last byte
    int Drop_After = 0;     // the connection is closed after this many frames
    bool Refuse = false;    // connections are closed at once
    // Bytes of the status reply (by position, 0-18) replaced before its checksum is
    // made: a reply of the right checksum whose fields no clock would send (a month of
    // 32, another command byte ...).
    QMap<int, int> Status_Bytes;
    // The status reply's checksum with one bit wrong.
    bool Status_Bad_Checksum = false;
    // When not empty, the status reply is these bytes as they are, whatever their form.
    TByte_Buffer Status_Raw;
    // Whether Log keeps a line per frame; a long benchmark turns it off, so that the
    // simulator's memory does not grow for the whole run.
    bool Keep_Log = true;
};

class TClock_Simulator : public QObject
{
    Q_OBJECT
public:
    explicit TClock_Simulator(const TSimulator_Options& options, QObject* parent = nullptr);
    ~TClock_Simulator() override;

    // Changes how it answers from the next frame on (a simulated adapter's clock is made
    // with the defaults).
    void Set_Options(const TSimulator_Options& options) { Options = options; }
    // Listens on `address`:`port` (0 picks a free port); false when it cannot.
    bool Listen(const QString& address, quint16 port);
    quint16 Port() const;

    // One line per frame with its verdict, and the image of the last complete
    // programming run (the day sections as the settings frame announced them).
    QStringList Log;
    TByte_Buffer Image;
    std::array<int, 7> Section_Lengths{};
    int Sound_Delay = 0;
    int Max_Table_Order = 0;
    TDate_Time_Fields Last_Date_Time;
    int Frames_Seen = 0;

    // The clock's answer to one whole frame (empty when it does not answer) and the
    // verdict line; other links than TCP (the simulated USB adapter) use it directly.
    TByte_Buffer Answer(const TByte_Buffer& frame, QString& verdict);
    // Length of the frame at the start of `buffer`: 0 when more bytes are needed, -1 when unknown.
    static int Frame_Length(const TByte_Buffer& buffer);

signals:
    void Frame_Logged(const QString& line);
    void Programming_Finished();

private:
    void Accept();
    void Read_From(QTcpSocket* socket);
    TByte_Buffer Status_Reply(std::uint8_t address) const;
    void Reply(QTcpSocket* socket, TByte_Buffer reply, int frame_number);
    void Note(const QString& line);

    TSimulator_Options Options;
    QTcpServer* Server;
    TByte_Buffer Received_Image;
};
