#include "ReportPrinter.h"

#include "VclConv.h"

#include <QFontMetrics>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>

ReportPrinter::ReportPrinter() = default;

ReportPrinter::~ReportPrinter() {
    if (m_painter.isActive())
        abort();
}

QPrinter &ReportPrinter::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPrinter::setTitle(const QString &title) {
    printer().setDocName(title);
}

void ReportPrinter::setPortrait() {
    printer().setPageOrientation(QPageLayout::Portrait);
}

bool ReportPrinter::choosePrinter() {
    if (m_dialog)
        return m_dialog(printer());
    QPrintDialog dialog(&printer(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

QSize ReportPrinter::pageSize() {
    return QSize(printer().width(), printer().height());
}

bool ReportPrinter::beginDoc() {
    return m_painter.begin(&printer());
}

bool ReportPrinter::newPage() {
    return printer().newPage();
}

bool ReportPrinter::endDoc() {
    return m_painter.end();
}

void ReportPrinter::abort() {
    printer().abort();
    if (m_painter.isActive())
        m_painter.end();
}

void ReportPrinter::setFont(const settings::VclFont &font) {
    m_font = vcl::toQFont(font);
    // The painter on the printer turns points into the printer's dots.
    if (const int points = font.size(); points > 0)
        m_font.setPointSize(points);
}

void ReportPrinter::setBold(bool bold) {
    m_font.setBold(bold);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
}

void ReportPrinter::setFontSize(int points) {
    if (points > 0)
        m_font.setPointSize(points);
}

void ReportPrinter::setFontColor(std::int32_t windowsColor) {
    m_fontColor = vcl::toQColor(windowsColor);
}

void ReportPrinter::setBrushColor(std::int32_t windowsColor) {
    m_brush = vcl::toQColor(windowsColor);
}

int ReportPrinter::textWidth(const QString &text) {
    return QFontMetrics(m_font, &printer()).horizontalAdvance(text);
}

int ReportPrinter::textHeight(const QString &) {
    return QFontMetrics(m_font, &printer()).height();
}

void ReportPrinter::drawText(int x, int y, const QString &text) {
    const QFontMetrics metrics(m_font, &printer());
    m_painter.setFont(m_font);
    m_painter.setPen(m_fontColor);
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    m_painter.setBackground(m_brush);
    m_painter.drawText(x, y + metrics.ascent(), text);
}

void ReportPrinter::textOut(int x, int y, const QString &text) {
    drawText(x, y, text);
}

void ReportPrinter::textRect(const QRect &clip, int x, int y, const QString &text) {
    m_painter.save();
    m_painter.setClipRect(clip);
    drawText(x, y, text);
    m_painter.restore();
}

void ReportPrinter::rectangle(const QRect &rect) {
    m_painter.setPen(QPen(Qt::black, m_penWidth));
    m_painter.setBrush(m_brush);
    m_painter.drawRect(rect);
}

void ReportPrinter::line(QPoint from, QPoint to) {
    m_painter.setPen(QPen(Qt::black, m_penWidth));
    m_painter.drawLine(from, to);
}

void ReportPrinter::stretchDraw(const QRect &target, const report::Picture &picture) {
    const QImage image = picture.pixels.value<QImage>();
    if (!image.isNull())
        m_painter.drawImage(target, image);
}

report::Picture reportPicture(const QImage &image) {
    return report::Picture{image.size(), QVariant::fromValue(image)};
}
