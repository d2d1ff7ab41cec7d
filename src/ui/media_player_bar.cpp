#include "media_player_bar.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

TMedia_Player_Bar::TMedia_Player_Bar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    Button_Play = new QToolButton(this);
    Button_Play->setObjectName(name + QStringLiteral("_Play"));
    Button_Play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Button_Pause = new QToolButton(this);
    Button_Pause->setObjectName(name + QStringLiteral("_Pause"));
    Button_Pause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    for (QToolButton* button : {Button_Play, Button_Pause}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(button);
    }
}
