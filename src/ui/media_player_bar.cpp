/*
 * Puts three buttons in a row over one player and keeps them in step with it. Button clicks and
 * the window's calls go through the same methods to the player, whose mode signal comes back to
 * set which buttons are enabled. No mode is stored here; the player is asked whenever it is
 * needed.
 */
#include "ui/media_player_bar.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

TMedia_Player_Bar::TMedia_Player_Bar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // Object names join the bar's name and the role, so a bar named "Bar" gets "Bar_Play". The
    // expanding policy lets the buttons share the bar's whole area.
    const auto make_button = [&](const char* role, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(name + QLatin1Char('_') + QLatin1String(role));
        button->setIcon(style()->standardIcon(icon));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(button);
        return button;
    };
    Button_Play = make_button("Play", QStyle::SP_MediaPlay);
    Button_Pause = make_button("Pause", QStyle::SP_MediaPause);
    Button_Stop = make_button("Stop", QStyle::SP_MediaStop);

    // A false result becomes the signal here, because Play() itself just returns it to its caller.
    connect(Button_Play, &QToolButton::clicked, this, [this] {
        if (!Play())
            emit Play_Failed();
    });
    // One button pauses and resumes, as the list's Pause / Resume entry does.
    connect(Button_Pause, &QToolButton::clicked, this, [this] {
        if (Mode() == TPlayer_Mode::Paused)
            Resume();
        else
            Pause();
    });
    connect(Button_Stop, &QToolButton::clicked, this, &TMedia_Player_Bar::Stop);
    connect(&Player, &TMedia_Player::Mode_Changed, this, &TMedia_Player_Bar::Show_Mode);
    // Passes on failures that the player reports by its own signal, apart from the result of a
    // Play() call.
    connect(&Player, &TMedia_Player::Play_Failed, this, &TMedia_Player_Bar::Play_Failed);
    // No mode change has been signalled yet, so the buttons get their first state from the
    // player's present mode.
    Show_Mode(Player.Mode());
}

// Runs on the player's mode signal, so changes made through the window's calls reach the buttons
// too. Play stays enabled while paused and then calls Play(), not Resume(). A mode other than
// these three disables the whole row.
void TMedia_Player_Bar::Show_Mode(TPlayer_Mode mode)
{
    // Only the buttons that would do something can be pressed.
    Button_Play->setEnabled(mode == TPlayer_Mode::Stopped || mode == TPlayer_Mode::Paused);
    Button_Pause->setEnabled(mode == TPlayer_Mode::Playing || mode == TPlayer_Mode::Paused);
    Button_Stop->setEnabled(mode == TPlayer_Mode::Playing || mode == TPlayer_Mode::Paused);
}

bool TMedia_Player_Bar::Open(const QString& path)
{
    return Player.Open(path);
}

qint64 TMedia_Player_Bar::Length_Ms() const
{
    return Player.Length_Ms();
}

qint64 TMedia_Player_Bar::Position_Ms() const
{
    return Player.Position_Ms();
}

bool TMedia_Player_Bar::Play()
{
    return Player.Play();
}

void TMedia_Player_Bar::Pause()
{
    Player.Pause();
}

void TMedia_Player_Bar::Resume()
{
    Player.Resume();
}

void TMedia_Player_Bar::Stop()
{
    Player.Stop();
}

void TMedia_Player_Bar::Close()
{
    Player.Close();
}

QString TMedia_Player_Bar::File_Name() const
{
    return Player.File_Name();
}

TPlayer_Mode TMedia_Player_Bar::Mode() const
{
    return Player.Mode();
}
