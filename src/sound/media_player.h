#pragma once
// A sound player for previewing alarm sounds: one file at a time, its length, play,
// pause, resume and stop. It plays through Qt Multimedia's GStreamer backend and does
// not block: the sound plays on while the program goes on working.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

enum class TPlayer_Mode : std::uint8_t { Not_Open, Stopped, Playing, Paused };

class TMedia_Player : public QObject
{
    Q_OBJECT
public:
    explicit TMedia_Player(QObject* parent = nullptr);
    ~TMedia_Player() override;

    // Opens `path` after closing the file held before. False, with no file held, when
    // the file does not exist or cannot be read as sound; decided here and now, not
    // later by the player.
    bool Open(const QString& path);
    // Lets go of the file; harmless when none is held.
    void Close();
    // Milliseconds of the file held; 0 with none.
    qint64 Length_Ms() const;
    qint64 Position_Ms() const;
    // Plays the file held, from where it was paused, else from its start. False when no
    // file is held or the player already failed on it.
    bool Play();
    // Each acts only in the mode it belongs to and does nothing in any other.
    void Pause();
    void Resume();
    void Stop();
    // The path given to Open; empty with no file held.
    QString File_Name() const;
    TPlayer_Mode Mode() const;

signals:
    void Mode_Changed(TPlayer_Mode mode);
    // The player failed on the file after it was asked to play it.
    void Play_Failed(const QString& detail);

private:
    void Create_Player();
    void Player_Error(const QString& detail);

    // Created at the first Open: starting the media framework costs a noticeable moment,
    // which a window that never plays a sound should not pay.
    std::unique_ptr<QAudioOutput> Output;
    std::unique_ptr<QMediaPlayer> Player;
    QString Path;
    qint64 Length = 0;
    // An error of the file held that came before it was played; it fails the next Play.
    QString Held_Error;
    bool Play_Asked = false;
};
