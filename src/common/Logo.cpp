/*
 * Paints the logo into a fresh 120 x 150 RGB image filled white, with antialiasing. It draws a
 * blue shield with a gold rim, a half sun with seven rays, a row of five boxes with one filled,
 * and a tick. Later shapes cover earlier ones, so the drawing order matters.
 */
#include "Logo.h"

#include <QPainter>
#include <QPainterPath>

QImage solvarLogo() {
    QImage image(120, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A shield in deep blue with a light rim.
    QPainterPath shield;
    shield.moveTo(10, 8);
    shield.lineTo(110, 8);
    shield.lineTo(110, 80);
    shield.cubicTo(110, 115, 75, 135, 60, 144);
    shield.cubicTo(45, 135, 10, 115, 10, 80);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0xd8, 0xa0, 0x20), 4));
    p.setBrush(QColor(0x1f, 0x3f, 0x8f));
    p.drawPath(shield);

    // A rising sun over the sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf5, 0xc0, 0x30));
    // drawPie angles are in sixteenths of a degree: 0 to 180*16 is the upper half of the disc
    // centred at (60, 52) with radius 30.
    p.drawPie(QRect(30, 22, 60, 60), 0, 180 * 16);
    p.setPen(QPen(QColor(0xf5, 0xc0, 0x30), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        QTransform turn;
        turn.translate(60, 52);
        // Rays at -15, -40, and so on to -165 degrees turn upward in y-down coordinates, symmetric
        // about -90; each runs from 34 to 44 pixels out, just clear of the 30-pixel disc.
        turn.rotate(-15 - i * 25);
        p.drawLine(turn.map(QPointF(34, 0)), turn.map(QPointF(44, 0)));
    }

    // Five answer boxes, one of them marked.
    p.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < 5; ++i) {
        // With i == 2 the filled box is the middle one of the five, which span x 20 to 100.
        p.setBrush(i == 2 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawRect(QRectF(20 + i * 17, 66, 12, 12));
    }
    // A tick below them.
    p.setPen(QPen(QColor(0xf5, 0xc0, 0x30), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(40, 100);
    tick.lineTo(55, 115);
    tick.lineTo(82, 88);
    p.drawPath(tick);
    p.end();
    return image;
}
