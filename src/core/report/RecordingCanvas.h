#pragma once
// A canvas that records what a report draws, with fixed metrics: every
// character is charWidth dots wide and every text lineHeight dots high, so
// every coordinate of a page can be worked out by hand. Its dialog answer,
// page size and failures are set by the test.

#include "ReportCanvas.h"

#include <QList>

namespace report {

class RecordingCanvas : public ReportCanvas {
public:
    struct Op {
        enum Kind { Text, ClippedText, Rectangle, Line, Picture };
        Kind kind = Text;
        int page = 0; // 1 for the first page of the job
        QPoint at;    // text: top-left; line: from
        QPoint to;    // line: to
        QRect rect;   // rectangle or picture target; clipped text: its clip
        QString text;
        bool bold = false;
        int points = 0;
        std::int32_t fontColor = 0;
        std::int32_t brush = 0;
        int penWidth = 0;
    };

    // What the test sets.
    QSize page{4960, 7016};
    bool acceptDialog = true;
    bool toFile = false; // the dialog chose a file
    bool failBegin = false;
    int failNewPageAt = 0; // the page whose start fails; 0 never
    int charWidth = 10;
    int lineHeight = 25;
    QString failure; // what failureText() says; printerFailedText() when empty

    // What the report did.
    QString title;
    bool portrait = false;
    int dialogs = 0;
    int dialogLastPage = 0; // the last page the dialog offered; 0 any
    int begun = 0;
    int ended = 0;
    int aborted = 0;
    int pages = 0;
    bool open = false;
    QList<Op> ops;

    QList<Op> onPage(int pageNumber) const;
    // The texts (plain and clipped) of a page, in the order drawn.
    QList<Op> textsOnPage(int pageNumber) const;
    int penWidth() const { return m_penWidth; }

    void setTitle(const QString &text) override { title = text; }
    void setPortrait() override { portrait = true; }
    bool choosePrinter() override;
    bool choosePrinterForPages(int lastPage) override;
    bool printsToFile() override { return toFile; }
    QSize pageSize() override { return page; }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    QString failureText() override;

    void setPenWidth(int width) override { m_penWidth = width; }
    void setFont(const settings::VclFont &font) override;
    void setBold(bool bold) override { m_bold = bold; }
    void setFontSize(int points) override { m_points = points; }
    void setFontColor(std::int32_t windowsColor) override { m_fontColor = windowsColor; }
    void setBrushColor(std::int32_t windowsColor) override { m_brush = windowsColor; }
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    void textRect(const QRect &clip, int x, int y, const QString &text) override;
    void rectangle(const QRect &rect) override;
    void line(QPoint from, QPoint to) override;
    void stretchDraw(const QRect &target, const report::Picture &picture) override;

private:
    Op op(Op::Kind kind) const;

    int m_penWidth = 1;
    bool m_bold = false;
    int m_points = 0;
    std::int32_t m_fontColor = 0;
    std::int32_t m_brush = White;
};

} // namespace report
