/*
 * Records a report's drawing instead of printing it. Job calls only move counters, flags and the
 * current page number. Each drawing call appends an Op stamped with that page and with the pen,
 * font and brush set so far. onPage and textsOnPage pick a page's ops back out, in the order
 * drawn, for a test to compare.
 */
#include "RecordingCanvas.h"

#include "PageFrame.h"

namespace report {

QList<RecordingCanvas::Op> RecordingCanvas::onPage(int pageNumber) const {
    QList<Op> out;
    for (const Op &o : ops)
        if (o.page == pageNumber)
            out.append(o);
    return out;
}

QList<RecordingCanvas::Op> RecordingCanvas::textsOnPage(int pageNumber) const {
    QList<Op> out;
    for (const Op &o : ops)
        if (o.page == pageNumber && (o.kind == Op::Text || o.kind == Op::ClippedText))
            out.append(o);
    return out;
}

bool RecordingCanvas::choosePrinter() {
    ++dialogs;
    return acceptDialog;
}

bool RecordingCanvas::choosePrinterForPages(int lastPage) {
    dialogLastPage = lastPage;
    ++dialogs;
    return acceptDialog;
}

bool RecordingCanvas::beginDoc() {
    // A failed begin is not counted in begun and leaves the page count unchanged.
    if (failBegin)
        return false;
    ++begun;
    open = true;
    // Ops drawn after beginDoc carry page 1.
    pages = 1;
    return true;
}

bool RecordingCanvas::newPage() {
    // failNewPageAt names the page about to start; a failed call leaves the page count as it was.
    if (failNewPageAt == pages + 1)
        return false;
    ++pages;
    return true;
}

bool RecordingCanvas::endDoc() {
    // endDoc here always succeeds.
    ++ended;
    open = false;
    return true;
}

void RecordingCanvas::abort() {
    ++aborted;
    open = false;
}

QString RecordingCanvas::failureText() {
    return failure.isEmpty() ? printerFailedText() : failure;
}

void RecordingCanvas::setFont(const settings::VclFont &font) {
    // Only the size and the bold flag are taken from the font; the font colour keeps its last
    // setting.
    m_points = font.size();
    m_bold = font.bold;
}

int RecordingCanvas::textWidth(const QString &text) {
    // With the default charWidth of 10, "w" measures 10 dots and "www" measures 30.
    return static_cast<int>(text.size()) * charWidth;
}

int RecordingCanvas::textHeight(const QString &) {
    return lineHeight;
}

RecordingCanvas::Op RecordingCanvas::op(Op::Kind kind) const {
    Op o;
    o.kind = kind;
    // Each op is a snapshot of the state when it is drawn, so later setter calls do not change ops
    // already recorded.
    o.page = pages;
    o.bold = m_bold;
    o.points = m_points;
    o.fontColor = m_fontColor;
    o.brush = m_brush;
    o.penWidth = m_penWidth;
    return o;
}

void RecordingCanvas::textOut(int x, int y, const QString &text) {
    Op o = op(Op::Text);
    o.at = QPoint(x, y);
    o.text = text;
    ops.append(o);
}

void RecordingCanvas::textRect(const QRect &clip, int x, int y, const QString &text) {
    Op o = op(Op::ClippedText);
    o.at = QPoint(x, y);
    o.rect = clip;
    o.text = text;
    ops.append(o);
}

void RecordingCanvas::rectangle(const QRect &rect) {
    Op o = op(Op::Rectangle);
    o.rect = rect;
    ops.append(o);
}

void RecordingCanvas::line(QPoint from, QPoint to) {
    Op o = op(Op::Line);
    o.at = from;
    o.to = to;
    ops.append(o);
}

void RecordingCanvas::stretchDraw(const QRect &target, const report::Picture &) {
    // Only the target rectangle is recorded; the picture's content is not kept.
    Op o = op(Op::Picture);
    o.rect = target;
    ops.append(o);
}

} // namespace report
