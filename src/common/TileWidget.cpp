/*
 * Implements the clickable tile. Setters change state and repaint only on a real change, and a
 * caption change also updates geometry because the size hint is measured from the caption.
 * Painting fills the background from the Windows colour, lets QFrame draw its raised one-pixel
 * border over the fill, then centres the caption. A click is a left press followed by a left
 * release inside the tile while it is enabled.
 */
#include "TileWidget.h"

#include "VclConv.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TileWidget::TileWidget(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

TileWidget::TileWidget(const QString &caption, int tag, QWidget *parent) : TileWidget(parent) {
    m_caption = caption;
    m_tag = tag;
}

void TileWidget::setCaption(const QString &caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    // sizeHint depends on the caption, so layouts must re-query it.
    updateGeometry();
    update();
}

void TileWidget::setColorValue(qint32 value) {
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void TileWidget::setFontColorValue(qint32 value) {
    if (value == m_fontColor)
        return;
    m_fontColor = value;
    update();
}

void TileWidget::setLook(qint32 color, qint32 fontColor) {
    setColorValue(color);
    setFontColorValue(fontColor);
}

void TileWidget::setBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

static QString displayText(const QString &caption) {
    QString text = caption;
    // "\r\n" is replaced first so that it becomes one line break, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QSize TileWidget::sizeHint() const {
    const QSize text = fontMetrics().size(0, displayText(m_caption));
    // Padding of 8 by 6 pixels: a caption measuring 20×14 hints 28×20.
    return text + QSize(8, 6);
}

void TileWidget::paintEvent(QPaintEvent *event) {
    {
        // The fill uses its own painter, closed before QFrame::paintEvent opens one to draw the
        // border on top.
        QPainter p(this);
        p.fillRect(rect(), vcl::toQColor(m_color));
    }
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(vcl::toQColor(m_fontColor));
    p.drawText(contentsRect(), Qt::AlignCenter, displayText(m_caption));
}

void TileWidget::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TileWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Releasing outside the tile cancels the click; m_pressed is set only by a left press on
        // this tile.
        if (rect().contains(event->position().toPoint()) && isEnabled())
            emit clicked(this);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
