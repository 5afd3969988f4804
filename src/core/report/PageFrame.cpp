/*
 * Measures the page and drives the frame every report shares. start runs the dialog and works out
 * the measures, and begin opens the document and sets up the canvas. The report then draws its
 * heading, header bar and cells while nextRow moves the row counter J and starts new pages. finish
 * or finishAs writes the last footer and ends the document. The cells given to headerBar are kept
 * so each new page opens with the same bar. Any failing printer call goes through fail, which
 * aborts the job and returns false for the caller to pass on.
 */
#include "PageFrame.h"

#include "text/Numbers.h"

namespace report {

namespace {

int roundHalf(double v) {
    return static_cast<int>(num::roundHalfEven(v));
}

} // namespace

std::optional<PageMeasures> PageMeasures::of(QSize page) {
    PageMeasures p;
    p.pw = page.width();
    p.ph = page.height();
    if (p.pw <= 0 || p.ph <= 0)
        return std::nullopt;
    // Round is half to even; a page 4960 dots wide gives m = Round(354.3) = 354.
    p.m = roundHalf(p.pw / 14.0);
    p.o = num::mulDiv(p.ph, 21, 710);
    // A zero line unit would divide by zero in both page-break limits, so such a page gives no
    // measures.
    if (p.o <= 0)
        return std::nullopt;
    // Rows step half a line unit; an odd o such as 207 gives h = Round(103.5) = 104.
    p.h = roundHalf(p.o / 2.0);
    p.pa = p.ph - 2 * p.m;
    return p;
}

int PageMeasures::truncLimit() const {
    // Rows lie about o / 2 apart, so 2 * pa / o counts the rows between the margins; pa = 6308 and
    // o = 207 give 60.9, cut to 60.
    return static_cast<int>(num::trunc(2.0 * pa / o));
}

int PageMeasures::mulDivLimit() const {
    return num::mulDiv(pa, 2, o);
}

QString jobTitle() {
    return QStringLiteral("Solvar Stats");
}

QString printerFailedText() {
    return QStringLiteral("Printer selected is not valid");
}

QString noPagesChosenText() {
    return QStringLiteral("Жодної сторінки звіту не вибрано.");
}

PageFrame::PageFrame(ReportCanvas &canvas, const settings::VclFont &printFont,
                     PageProgress progress)
    : m_canvas(canvas), m_font(printFont), m_progress(std::move(progress)) {}

Outcome PageFrame::start() {
    // Title and orientation are set before the dialog; a cancelled dialog or a page without
    // measures returns before any document is begun, so nothing is aborted.
    m_canvas.setTitle(jobTitle());
    m_canvas.setPortrait();
    if (!m_canvas.choosePrinter())
        return Outcome::Cancelled;
    const std::optional<PageMeasures> measures = PageMeasures::of(m_canvas.pageSize());
    if (!measures)
        return Outcome::PrinterFailed;
    m_measures = *measures;
    return Outcome::Printed;
}

bool PageFrame::fail() {
    m_canvas.abort();
    return false;
}

bool PageFrame::begin() {
    if (!m_canvas.beginDoc())
        return fail();
    // The first page is page 1, announced only once the document exists.
    if (m_progress)
        m_progress(1);
    setUpCanvas();
    return true;
}

void PageFrame::setUpCanvas() {
    m_canvas.setPenWidth(2);
    m_canvas.setFont(m_font);
    m_canvas.setBold(false);
    m_canvas.setFontColor(Black);
    // The width of "w" is the column unit by which the reports place their columns.
    m_t = m_canvas.textWidth(QStringLiteral("w"));
}

int PageFrame::topOfCentred(int top, const QString &text) {
    // With o = 207 and a text 25 high, this gives top + 104 - 12 = top + 92.
    return top + roundHalf(m_measures.o / 2.0) - roundHalf(m_canvas.textHeight(text) / 2.0);
}

void PageFrame::headerBar(int y0, const QList<HeaderCell> &cells) {
    m_cells = cells;
    const PageMeasures &p = m_measures;
    m_canvas.setBold(true);
    m_canvas.setBrushColor(Silver);
    m_canvas.rectangle(QRect(p.m, y0, p.pw - p.m - p.m, p.o));
    for (const HeaderCell &c : cells) {
        // The clip is exactly as wide as the text, so a cell is never shortened; it only keeps the
        // text 2 dots inside the bar's top and bottom.
        const QRect clip(c.x, y0 + 2, m_canvas.textWidth(c.text), p.o - 4);
        m_canvas.textRect(clip, c.x, topOfCentred(y0, c.text), c.text);
    }
    // Brush and weight go back to white and regular, so rows drawn after the bar do not take its
    // style.
    m_canvas.setBrushColor(White);
    m_canvas.setBold(false);
}

bool PageFrame::finishPage() {
    // The number is raised before the footer is drawn, so the footer carries the number of the
    // page it closes and progress hears the number of the next page.
    ++m_page;
    footer(m_footerPrefix + QString::number(m_page));
    if (!m_canvas.newPage())
        return fail();
    if (m_progress)
        m_progress(m_page + 1);
    return true;
}

bool PageFrame::nextRow(int limit) {
    ++m_row;
    if (m_row <= limit)
        return true;
    if (!finishPage())
        return false;
    // A page break redraws the kept header cells at the top margin, and the next row prints at J =
    // 6.
    headerBar(m_measures.m, m_cells);
    m_row = 6;
    return true;
}

void PageFrame::cell(int x, const QString &text) {
    if (!text.isEmpty())
        m_canvas.textOut(x, m_row * m_measures.h, text);
}

void PageFrame::wrap(QString text, int width, int x) {
    while (text.size() > width) {
        // The last blank among the characters 2..width (1-based).
        qsizetype blank = -1;
        // Index 0 is never taken, so a leading blank cannot give an empty line; "ab cd ef" at
        // width 5 is cut at index 2 into "ab" and "cd ef".
        for (qsizetype i = width - 1; i >= 1; --i)
            if (text[i] == QLatin1Char(' ')) {
                blank = i;
                break;
            }
        if (blank < 0) {
            // No blank to cut at: the line takes the first width characters.
            cell(x, text.left(width));
            text = text.mid(width);
        } else {
            cell(x, text.left(blank));
            text = text.mid(blank + 1);
        }
        ++m_row;
    }
    // The last piece stays on the current row; J moves past only the lines before it.
    cell(x, text);
}

void PageFrame::footer(const QString &text) {
    const PageMeasures &p = m_measures;
    const int right = p.pw - p.m;
    // The rule lies one text height above the bottom margin and reaches left by the width of the
    // text plus "www"; the text sits 5 dots below it, flush with the right margin.
    const int yf = p.ph - p.m - m_canvas.textHeight(text);
    m_canvas.line(QPoint(right, yf),
                  QPoint(right - m_canvas.textWidth(text + QStringLiteral("www")), yf));
    m_canvas.textOut(right - m_canvas.textWidth(text), yf + 5, text);
}

bool PageFrame::finish() {
    return finishAs(m_page + 1);
}

bool PageFrame::finishAs(int number) {
    // The given number is kept as it is, even when it repeats or skips a number.
    m_page = number;
    footer(m_footerPrefix + QString::number(m_page));
    if (!m_canvas.endDoc())
        return fail();
    return true;
}

void PageFrame::headingBlock(const QString &title, const QStringList &lines, const Picture &logo,
                             const QList<HeaderCell> &cells) {
    const PageMeasures &p = m_measures;
    const int points = m_font.size();
    m_canvas.setBold(true);
    m_canvas.setFontColor(Black);
    // A 12-point print font gives an 18-point title; 11 points gives Round(16.5) = 16.
    m_canvas.setFontSize(roundHalf(1.5 * points));
    // The logo is scaled to six line units high with its proportions kept; a logo of zero height
    // gives e = 0, is not drawn, and the texts are then centred from the page's left edge.
    const int e =
        logo.size.height() > 0 ? num::mulDiv(logo.size.width(), 6 * p.o, logo.size.height()) : 0;
    // Centred between the logo's right edge and the right margin's, as the
    // heading has always been placed: not from the left margin.
    auto centredX = [&](const QString &text) {
        return roundHalf((p.pw - p.m + e - m_canvas.textWidth(text)) / 2.0);
    };
    m_canvas.textOut(centredX(title), p.m + 2 * p.o - roundHalf(m_canvas.textHeight(title) / 2.0),
                     title);
    m_canvas.setFontSize(points);
    for (int i = 0; i < 3 && i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            m_canvas.textOut(centredX(lines[i]), p.m + (3 + i) * p.o, lines[i]);
    if (e > 0)
        m_canvas.stretchDraw(QRect(p.m, p.m, e, 6 * p.o), logo);
    headerBar(p.m + 7 * p.o, cells);
    m_row = 20;
}

} // namespace report
