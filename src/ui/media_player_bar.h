#pragma once
// A sound player with its Play, Pause and Stop buttons, as the windows show it. It holds
// at most one file; the buttons work on that file, and the window drives the same player
// through the calls below.

#include "sound/media_player.h"

#include <QWidget>

class QToolButton;

class TMedia_Player_Bar : public QWidget
{
    Q_OBJECT
public:
    explicit TMedia_Player_Bar(const QString& name, QWidget* parent = nullptr);

    // False when the file does not exist or cannot be read as sound.
    bool Open(const QString& path);
    qint64 Length_Ms() const;
    qint64 Position_Ms() const;
    // False when no file is held or it cannot be played.
    bool Play();
    void Pause();
    void Resume();
    void Stop();
    void Close();
    QString File_Name() const;
    TPlayer_Mode Mode() const;

    QToolButton* Button_Play = nullptr;
    QToolButton* Button_Pause = nullptr;
    QToolButton* Button_Stop = nullptr;

signals:
    // The file held could not be played, whether the window or a button asked for it.
    void Play_Failed();

private:
    void Show_Mode(TPlayer_Mode mode);

    TMedia_Player Player;
};
