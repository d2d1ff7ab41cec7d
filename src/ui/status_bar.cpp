/*
 * Paints a row of text panels and reports which one a left click lands on. Panels holds them in
 * the order added, and each change to it schedules a repaint. Painting and click lookup both take
 * their positions from Panel_Rect, so the drawn and the clickable areas agree in either layout
 * direction.
 */
#include "ui/status_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

TStatus_Bar::TStatus_Bar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
}

int TStatus_Bar::Add_Panel(int width, const QString& text, Qt::LayoutDirection reading_order)
{
    Panels.append({width, text, reading_order});
    update();
    // The index stays good for the bar's life, as panels are only ever appended.
    return int(Panels.size()) - 1;
}

void TStatus_Bar::Set_Panel_Width(int index, int width)
{
    if (index < 0 || index >= Panels.size())
        return;
    Panels[index].Width = width;
    update();
}

void TStatus_Bar::Set_Panel_Text(int index, const QString& text)
{
    // Setting the text already shown costs no repaint.
    if (index < 0 || index >= Panels.size() || Panels[index].Text == text)
        return;
    Panels[index].Text = text;
    update();
}

QRect TStatus_Bar::Panel_Rect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Panels[i].Width;
    // With widths 100 and 50 in a bar 400 wide, panel 1 starts at x = 100, or at 250 once
    // mirrored.
    const QRect logical(left, 0, Panels.value(index).Width, height());
    return QStyle::visualRect(layoutDirection(), rect(), logical);
}

void TStatus_Bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    painter.setPen(line);
    painter.drawLine(0, 0, width(), 0);
    for (int i = 0; i < Panels.size(); ++i) {
        const QRect box = Panel_Rect(i);
        QTextOption option(Qt::AlignCenter);
        const Qt::LayoutDirection order
            = Panels[i].Reading_Order == Qt::LayoutDirectionAuto ? layoutDirection() : Panels[i].Reading_Order;
        option.setTextDirection(order);
        option.setWrapMode(QTextOption::NoWrap);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(box.adjusted(4, 1, -4, 0), Panels[i].Text, option);
        if (i + 1 < Panels.size()) {
            painter.setPen(line);
            // The separator goes on the side facing the next panel, which is the left one in a
            // right-to-left bar.
            const int edge = layoutDirection() == Qt::RightToLeft ? box.left() : box.right();
            painter.drawLine(edge, 3, edge, height() - 3);
        }
    }
}

void TStatus_Bar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release beyond the last panel matches none and emits nothing.
    for (int i = 0; i < Panels.size(); ++i) {
        if (Panel_Rect(i).contains(event->position().toPoint())) {
            emit Panel_Clicked(i);
            return;
        }
    }
}
