/*
 * Paints a small printer on a transparent pixmap and returns it as an icon, drawn afresh on every
 * call. Later shapes cover earlier ones, so the drawing order makes the picture.
 */
#include "ui/printer_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon Printer_Icon()
{
    QPixmap picture(32, 32);
    // A new pixmap's contents are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9.5, 3.5, 13, 9));  // the sheet going in
    painter.setBrush(QColor(0x8f, 0xa5, 0xbd));
    QPainterPath body;
    body.addRoundedRect(QRectF(3.5, 11.5, 25, 12), 2.5, 2.5);
    // Covers the lower edge of the first sheet, which ends at 12.5 while the body starts at 11.5,
    // so the paper seems to enter it.
    painter.drawPath(body);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 19.5, 15, 9));  // the printed sheet
    painter.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1));
    painter.drawLine(QPointF(11, 23), QPointF(21, 23));
    painter.drawLine(QPointF(11, 26), QPointF(19, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4c, 0xc2, 0x4c));
    painter.drawEllipse(QPointF(24.5, 15), 1.5, 1.5);
    return QIcon(picture);
}
