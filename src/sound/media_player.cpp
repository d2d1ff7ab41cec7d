#include "sound/media_player.h"

#include "sound/sound_length.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

TMedia_Player::TMedia_Player(QObject* parent) : QObject(parent) {}

TMedia_Player::~TMedia_Player() = default;

void TMedia_Player::Create_Player()
{
    if (Player)
        return;
    // The FFmpeg backend, which later Qt versions pick by default, ends the program on a
    // computer without an audio device; GStreamer plays into nothing there. The choice
    // is read once, when the first player starts the media framework.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    Output = std::make_unique<QAudioOutput>();
    Player = std::make_unique<QMediaPlayer>();
    Player->setAudioOutput(Output.get());
    connect(Player.get(), &QMediaPlayer::playbackStateChanged, this, [this] { emit Mode_Changed(Mode()); });
    connect(Player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            Play_Asked = false;
    });
    connect(Player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& detail) { Player_Error(detail); });
}

void TMedia_Player::Player_Error(const QString& detail)
{
    if (Path.isEmpty())
        return;
    Held_Error = detail.isEmpty() ? QStringLiteral("player error") : detail;
    // An error while merely opening is kept for the next Play, so whoever asks to play
    // hears of it then, and whoever only opened the file to measure it never does.
    if (Play_Asked) {
        Play_Asked = false;
        emit Play_Failed(Held_Error);
    }
}

bool TMedia_Player::Open(const QString& path)
{
    Close();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    // The player itself would find out later and only by a signal; libavformat tells now.
    const int length = Measure_Sound_Length_Ms(path);
    if (length <= 0)
        return false;
    Create_Player();
    Path = path;
    Length = length;
    Held_Error.clear();
    Player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    emit Mode_Changed(Mode());
    return true;
}

void TMedia_Player::Close()
{
    if (Path.isEmpty())
        return;
    Play_Asked = false;
    Player->stop();
    // An empty source makes the player let go of the file, so it can be replaced or deleted.
    Player->setSource(QUrl());
    Path.clear();
    Length = 0;
    Held_Error.clear();
    emit Mode_Changed(Mode());
}

qint64 TMedia_Player::Length_Ms() const
{
    return Length;
}

qint64 TMedia_Player::Position_Ms() const
{
    return Path.isEmpty() ? 0 : Player->position();
}

bool TMedia_Player::Play()
{
    if (Path.isEmpty() || !Held_Error.isEmpty())
        return false;
    Play_Asked = true;
    Player->play();
    return true;
}

void TMedia_Player::Pause()
{
    if (Mode() == TPlayer_Mode::Playing)
        Player->pause();
}

void TMedia_Player::Resume()
{
    if (Mode() == TPlayer_Mode::Paused)
        Player->play();
}

void TMedia_Player::Stop()
{
    if (Path.isEmpty())
        return;
    Play_Asked = false;
    Player->stop();
}

QString TMedia_Player::File_Name() const
{
    return Path;
}

TPlayer_Mode TMedia_Player::Mode() const
{
    if (Path.isEmpty())
        return TPlayer_Mode::Not_Open;
    switch (Player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return TPlayer_Mode::Playing;
    case QMediaPlayer::PausedState:
        return TPlayer_Mode::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return TPlayer_Mode::Stopped;
}
