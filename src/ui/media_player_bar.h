#pragma once
// The buttons of a media player control (play, pause). Playing itself lives in the
// sound part of the program; this is only the control the windows show.

#include <QWidget>

class QToolButton;

class TMedia_Player_Bar : public QWidget
{
    Q_OBJECT
public:
    explicit TMedia_Player_Bar(const QString& name, QWidget* parent = nullptr);

    QToolButton* Button_Play = nullptr;
    QToolButton* Button_Pause = nullptr;
};
