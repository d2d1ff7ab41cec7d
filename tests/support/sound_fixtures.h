#pragma once
// Sound for tests: a player that plays at real speed into nothing, and a sound file that
// libavformat reads but the player cannot decode.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

// GStreamer's automatic audio sink falls back to a fake sink that keeps time when no real
// sink ranks high enough to be tried. Demoting every real one makes a played sound run its
// length silently, on a machine with sound hardware or without. Call before the first
// player starts GStreamer: the ranks are read once per process.
inline void Use_Null_Audio_Sink()
{
    qputenv("GST_PLUGIN_FEATURE_RANK",
            "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,jackaudiosink:NONE,osssink:NONE,oss4sink:NONE,"
            "openalsink:NONE,pulsedeviceprovider:NONE,pipewiredeviceprovider:NONE,alsadeviceprovider:NONE");
    // Qt lists its audio devices through the sound server; with none reachable, the
    // player takes GStreamer's automatic sink instead of a device's own.
    qputenv("PULSE_SERVER", "unix:/nonexistent");
}

// Half a second of silence in Core Audio Format: libavformat measures it, GStreamer has
// no demuxer for it, so the player fails only once it is asked to play.
inline bool Write_Undecodable_Sound(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr quint32 Frames = 4000;
    QDataStream out(&file);  // big-endian, as the format wants
    out.writeRawData("caff", 4);
    out << quint16(1) << quint16(0);
    out.writeRawData("desc", 4);
    out << qint64(32) << double(8000);
    out.writeRawData("lpcm", 4);
    // flags (big-endian integers), bytes per packet, frames per packet, channels, bits
    out << quint32(0) << quint32(2) << quint32(1) << quint32(1) << quint32(16);
    out.writeRawData("data", 4);
    out << qint64(4 + Frames * 2) << quint32(0);
    out.writeRawData(QByteArray(Frames * 2, '\0').constData(), Frames * 2);
    return out.status() == QDataStream::Ok;
}
