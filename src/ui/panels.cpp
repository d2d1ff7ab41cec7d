/*
 * Supplies the main window's panels in two styles. Plain panels have no layout: the owner is
 * called back on a resize and places the children itself, with helpers for mirroring and rounding.
 * Category panels do use layouts: a caption click hides or shows the body, and the scrolling group
 * stacks the panels in one column.
 */
#include "ui/panels.h"

#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TPanel::TPanel(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The callback is optional, and it runs after the base class, when the panel already has its
    // new size.
    if (On_Resize)
        On_Resize();
}

void Mirror_Placed_Children(QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs are skipped, since their position is on the screen and not
        // inside the container. In a container 200 wide, a control at x 10 with width 50 moves to
        // 200 - 10 - 50 = 140; a second pass at the same widths moves it back, so call this once
        // per change of direction.
        if (control && !control->isWindow())
            control->move(container->width() - control->x() - control->width(), control->y());
    }
}

int Half_Rounded_To_Even(int difference)
{
    // Integer division drops the half, so an odd difference gives the lower neighbour: 9 gives 4,
    // which is even and stays, while 11 gives 5, which goes up to 6.
    const int half = difference / 2;
    if (difference % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1;
}

namespace {
constexpr int Header_Height = 24;
}

TCategory_Panel::TCategory_Panel(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    // The fixed vertical policy holds the panel at its layout's preferred height, so hiding the
    // body shrinks it to the caption bar.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Header = new QToolButton(this);
    Header->setObjectName(name + QStringLiteral("_Caption"));
    Header->setText(caption);
    Header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Header->setFixedHeight(Header_Height);
    Header->setAutoRaise(false);
    Header->setCursor(Qt::PointingHandCursor);
    Header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: #1d4f88; background: #dfe8f3;"
                                         " border: 1px solid #b9c9dc; padding: 0 6px; }"));
    layout->addWidget(Header);

    Body_Widget = new QWidget(this);
    Body_Widget->setObjectName(name + QStringLiteral("_Body"));
    layout->addWidget(Body_Widget, 1);

    connect(Header, &QToolButton::clicked, this, [this] { Set_Collapsed(!Is_Collapsed); });
    // Needs both the header and the body to exist; it also gives the header its first arrow.
    Set_Collapsed(false);
}

QString TCategory_Panel::Caption() const
{
    return Header->text();
}

void TCategory_Panel::Set_Caption(const QString& caption)
{
    Header->setText(caption);
}

void TCategory_Panel::Set_Collapsed(bool collapsed)
{
    Is_Collapsed = collapsed;
    Body_Widget->setVisible(!collapsed);
    Header->setIcon(style()->standardIcon(collapsed ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
}

TCategory_Panel_Group::TCategory_Panel_Group(const QString& name, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(name);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);

    // Made without a parent because setWidget below takes ownership; its layout must be in place
    // before that call.
    auto* inner = new QWidget;
    inner->setObjectName(name + QStringLiteral("_Column"));
    Column = new QVBoxLayout(inner);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(2);
    Column->addStretch(1);
    setWidget(inner);
}

void TCategory_Panel_Group::Add_Panel(TCategory_Panel* panel)
{
    // Before the closing stretch, so the panels stay at the top when collapsed.
    Column->insertWidget(Column->count() - 1, panel);
}
