#include "PupilReport.h"

#include "text/Messages.h"
#include "text/Numbers.h"

#include <array>

namespace report {

namespace {

int roundHalf(double v) {
    return static_cast<int>(num::roundHalfEven(v));
}

// The list's columns and where they print, in column units from x0.
struct ListColumn {
    int column;
    int k;
};
constexpr std::array<ListColumn, 5> ListColumns{{{stats::PupilList::PupilCodeColumn, 1},
                                                 {stats::PupilList::SurnameColumn, 9},
                                                 {stats::PupilList::FirstNameColumn, 25},
                                                 {stats::PupilList::ClassColumn, 40},
                                                 {stats::PupilList::ScoreColumn, 45}}};

// The list's pages: heading block and header bar on the first, the header bar
// on the others, one row per row of the list. False when the printer failed.
bool printList(PageFrame &frame, const PupilReport &r) {
    const int left = frame.left();
    const int t = frame.t();
    const int x0 = left + 8 * (t - 4);
    const QStringList headings = stats::PupilList::headings();
    QList<HeaderCell> cells;
    for (const ListColumn &c : ListColumns)
        cells.append({x0 + c.k * t, headings[c.column]});

    const QString title = QStringLiteral("СОЛВАР-") + r.contestYear;
    const QStringList lines{QStringLiteral("Код місця проведення:  ") + r.place, r.institution,
                            filterLine(r.choice)};
    frame.headingBlock(title, lines, r.logo, cells);

    const stats::PupilList &list = *r.list;
    const int limit = frame.measures().truncLimit();
    for (int row = 1; row < list.rowCount(); ++row) {
        if (!frame.nextRow(limit))
            return false;
        // The marks anew from the pupil's class and score; group headings and
        // empty rows have none, and the page's "!" is not printed.
        if (const contest::TUchInfo *pupil = list.pupil(row)) {
            if (contest::IsExcellent(pupil->Klas.view(), pupil->Score, r.limits))
                frame.cell(left + 2 * t, QStringLiteral("**"));
            else if (contest::IsGood(pupil->Klas.view(), pupil->Score, r.limits))
                frame.cell(left + 2 * t, QStringLiteral("*"));
        }
        for (const ListColumn &c : ListColumns)
            frame.cell(x0 + c.k * t, list.cell(row, c.column));
    }
    return true;
}

// The summary page's three tables, below the top margin and between a tenth of
// the page's width in from each margin.
void printSummary(ReportCanvas &canvas, PageFrame &frame, const PupilReport &r) {
    const PageMeasures &p = frame.measures();
    const int o = p.o;
    const int tenth = roundHalf(p.pw / 10.0);
    const int x1 = tenth + p.m;
    const int x2 = p.pw - p.m - tenth;
    const int xm = roundHalf((p.pw - p.m + p.m) / 2.0);
    // Left edge and width of the tables as fractions, for the certificate
    // columns, each rounded once.
    const double xl = p.pw / 10.0 + p.m;
    const double wt = p.pw - p.m - p.m - p.pw / 5.0;

    const auto centred = [&](int centre, int top, const QString &text) {
        canvas.textOut(centre - roundHalf(canvas.textWidth(text) / 2.0),
                       frame.topOfCentred(top, text), text);
    };
    // Row 0 silver, the other rows white.
    const auto rows = [&](int top, int count) {
        for (int k = 0; k < count; ++k) {
            canvas.setBrushColor(k == 0 ? Silver : White);
            canvas.rectangle(QRect(x1, top + k * o, x2 - x1, o));
        }
    };
    // A table's title, bold on the silver of row 0.
    const auto title = [&](int top, const QString &text) {
        canvas.setBold(true);
        canvas.setBrushColor(Silver);
        centred(xm, top, text);
        canvas.setBold(false);
        canvas.setBrushColor(White);
    };
    const auto vertical = [&](int x, int from, int to) {
        canvas.line(QPoint(x, from), QPoint(x, to));
    };

    // Participants per class stream.
    const int y0 = p.m;
    rows(y0, 11);
    vertical(xm, y0 + o, y0 + 11 * o);
    vertical(x1, y0, y0 + 11 * o);
    vertical(x2, y0, y0 + 11 * o);
    title(y0, QStringLiteral("Учасників по рівнях:"));
    const int labelCentre = roundHalf((p.pw + 2 * (tenth + p.m)) / 4.0);
    const int valueCentre = roundHalf((3 * p.pw - 2 * (tenth + p.m)) / 4.0);
    // The specialised streams with the Cyrillic es: "9с клас".
    static const std::array<const char16_t *, contest::ClassCount> classes{
        u"6 клас",  u"7 клас",       u"8 клас",        u"9 клас",       u"10 клас",
        u"11 клас", u"9\u0441 клас", u"10\u0441 клас", u"11\u0441 клас"};
    for (int c = 1; c <= contest::ClassCount + 1; ++c) {
        const bool total = c > contest::ClassCount;
        const int top = y0 + c * o;
        centred(labelCentre, top,
                total ? QStringLiteral("Всього учасників")
                      : QString::fromUtf16(classes[static_cast<size_t>(c - 1)]));
        centred(valueCentre, top,
                QString::number(total ? r.record->PupilsTotal : r.record->Pupils[c]));
    }

    // Certificates: the counts the page shows.
    const int y1 = y0 + 11 * o;
    rows(y1, 3);
    vertical(roundHalf(wt / 3 + xl), y1 + o, y1 + 3 * o);
    vertical(roundHalf(2 * wt / 3 + xl), y1 + o, y1 + 3 * o);
    title(y1, QStringLiteral("Сертифікати"));
    const stats::PupilCounters &n = r.list->counters();
    const int centres[] = {roundHalf(wt / 6 + xl), xm, roundHalf(5 * wt / 6 + xl)};
    const QString labels[] = {QStringLiteral("Відмінний"), QStringLiteral("Добрий"),
                              QStringLiteral("Учасника")};
    const int values[] = {n.excellent, n.good, n.participants - n.excellent - n.good};
    for (int i = 0; i < 3; ++i) {
        centred(centres[i], y1 + o, labels[i]);
        centred(centres[i], y1 + 2 * o, QString::number(values[i]));
    }

    // Books, filled in by hand.
    const int y2 = y1 + 4 * o;
    rows(y2, 5);
    vertical(x2 - 8 * frame.t(), y2 + o, y2 + 5 * o);
    title(y2, QStringLiteral("К н и г и"));
}

} // namespace

QString filterLine(const stats::PupilChoice &choice) {
    QString line = QStringLiteral("( ");
    const std::pair<bool, QString> filters[] = {{choice.specialsOnly, stats::specialsCaption()},
                                                {choice.winnersOnly, stats::winnersCaption()},
                                                {choice.grouped, stats::groupedCaption()}};
    for (const auto &[ticked, caption] : filters) {
        if (!ticked)
            continue;
        if (line.size() > 2)
            line += QStringLiteral(", ");
        line += caption.toLower();
    }
    return line.size() > 2 ? line + QStringLiteral(" )") : QString();
}

PupilReportResult printPupilReport(ReportCanvas &canvas, const settings::VclFont &printFont,
                                   const PupilReport &r, const PageProgress &progress) {
    PupilReportResult result;
    canvas.setTitle(jobTitle());
    canvas.setPortrait();
    if (r.place.size() != 5 || !r.list)
        return result;
    PageFrame frame(canvas, printFont, progress);
    result.outcome = frame.start();
    if (result.outcome != Outcome::Printed)
        return result;
    frame.setFooterPrefix(r.place + QStringLiteral(", стор. "));
    const auto failed = [&result] {
        result.outcome = Outcome::PrinterFailed;
        return result;
    };

    const bool summary = r.printSummary && r.record;
    if (r.printList) {
        if (!frame.begin() || !printList(frame, r))
            return failed();
        // The list ends as its own document when no summary follows.
        if (!(summary ? frame.finishPage() : frame.finish()))
            return failed();
    }
    if (!summary)
        return result;

    if (!r.printList && !frame.begin())
        return failed();
    // t in the print font, regular, whatever the list left on the canvas.
    frame.setUpCanvas();
    printSummary(canvas, frame, r);

    int number = frame.pageNumber() + 1;
    if (!r.summaryPage.isEmpty()) {
        if (const std::optional<std::int32_t> typed = num::strToInt(r.summaryPage))
            number = *typed;
        else
            result.pageNumberError = msg::notValidInteger(r.summaryPage);
    }
    if (!frame.finishAs(number))
        return failed();
    return result;
}

} // namespace report
