#pragma once
// The page frame every printed report shares: the measures of the page, the
// silver header bar, the rows with their page changes, the footer with its
// rule, the wrapping of long names and the heading block with the logo.
//
// All coordinates are device dots of the printable area, from its top-left
// corner. A row with counter J lies at y = J * h from the top of the page (not
// from the top margin). A printer that fails to begin the document or a page,
// or whose page gives no line unit, aborts the job: the report ends as
// PrinterFailed, never as printed.

#include "ReportCanvas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace report {

// The page's measures: m the margin on all four sides, o the line unit, h the
// row step, pa the height between the top and bottom margins.
struct PageMeasures {
    int pw = 0;
    int ph = 0;
    int m = 0;
    int o = 0;
    int h = 0;
    int pa = 0;

    // None for a page too small to give a line unit.
    static std::optional<PageMeasures> of(QSize page);
    // The page-break limits: Trunc(2 * PA / o) in floating point (pupil list,
    // class table), MulDiv(PA, 2, o) (school table).
    int truncLimit() const;
    int mulDivLimit() const;
};

enum class Outcome { Printed, Cancelled, PrinterFailed };

// The job title of every report.
QString jobTitle();
// What the error box says when the printer fails.
QString printerFailedText();
// What it says when the pages chosen in the print dialog hold no page of the
// report: nothing is printed.
QString noPagesChosenText();

struct HeaderCell {
    int x = 0;
    QString text;
};

// Told the number of each page as it begins (1 for the first).
using PageProgress = std::function<void(int page)>;

class PageFrame {
public:
    PageFrame(ReportCanvas &canvas, const settings::VclFont &printFont, PageProgress progress = {});

    // Title and portrait orientation, the print dialog, the page's measures.
    // Printed means: go on and begin.
    Outcome start();
    // Begins the document and sets the canvas up; false when the printer failed
    // (the job is aborted).
    bool begin();
    // Pen width 2, the print font in black, regular; t := TextWidth("w").
    void setUpCanvas();

    // Sets the header cells that open every page, and draws them at y0.
    void headerBar(int y0, const QList<HeaderCell> &cells);
    // J := J + 1; a new page when J > limit (the report lowers the limit for
    // a row that breaks earlier). False when the printer failed (the job is
    // aborted).
    bool nextRow(int limit);
    // A cell's text with its top-left corner at x on row J, never shortened.
    void cell(int x, const QString &text);
    // The text on rows J, J + 1, ... at x, cut before the last blank among the
    // characters 2..width (that blank dropped); a text with no such blank is cut
    // after its width-th character. No page test between the lines.
    void wrap(QString text, int width, int x);
    // The footer: a rule above it and the text flush with the right margin.
    void footer(const QString &text);
    // N := N + 1, the footer prefix + N, the end of the document. False when
    // the printer failed (the job is aborted).
    bool finish();
    // The same with N := number (a page number the user chose).
    bool finishAs(int number);
    // N := N + 1, the footer of the finished page, a new page. False when the
    // printer failed (the job is aborted).
    bool finishPage();

    // The pupil list's head: the title in a heading size, three lines under
    // it (an empty one leaves its place), the logo at the left, then the
    // header bar at T + 7 * o; J := 20.
    void headingBlock(const QString &title, const QStringList &lines, const Picture &logo,
                      const QList<HeaderCell> &cells);

    // The top of a text centred vertically in a line unit from `top`:
    // top + Round(o / 2) - Round(TextHeight / 2).
    int topOfCentred(int top, const QString &text);

    void setFooterPrefix(const QString &prefix) { m_footerPrefix = prefix; }
    const PageMeasures &measures() const { return m_measures; }
    int left() const { return m_measures.m; }
    int t() const { return m_t; }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int pageNumber() const { return m_page; }

private:
    bool fail();

    ReportCanvas &m_canvas;
    settings::VclFont m_font;
    PageProgress m_progress;
    PageMeasures m_measures;
    QList<HeaderCell> m_cells;
    QString m_footerPrefix;
    int m_t = 0;
    int m_row = 6;  // J
    int m_page = 0; // N
};

} // namespace report
