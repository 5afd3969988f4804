#include "TableReports.h"

namespace report {

namespace {

QString placeHeading() {
    return QStringLiteral("Нас. пункт");
}
QString countHeading() {
    return QStringLiteral("К-ть уч.");
}
QString averageHeading() {
    return QStringLiteral("Сер. бал");
}

// A column's x: k column units from the left margin.
struct Columns {
    int left;
    int t;
    int operator()(int k) const { return left + k * t; }
};

// Start, begin, and the first header bar at the top margin.
Outcome open(PageFrame &frame, const std::function<QList<HeaderCell>(const Columns &)> &cells,
             Columns &x) {
    const Outcome started = frame.start();
    if (started != Outcome::Printed)
        return started;
    if (!frame.begin())
        return Outcome::PrinterFailed;
    frame.setFooterPrefix(QStringLiteral("стор. "));
    x = Columns{frame.left(), frame.t()};
    frame.headerBar(frame.measures().m, cells(x));
    frame.setRow(6);
    return Outcome::Printed;
}

} // namespace

Outcome printClassTable(ReportCanvas &canvas, const VclFont &printFont,
                        const stats::TextGrid &table, bool perClassRows,
                        const PageProgress &progress) {
    const bool byRegions = table.columnCount() == 4;
    PageFrame frame(canvas, printFont, progress);
    Columns x{0, 0};
    const Outcome opened = open(
        frame,
        [&](const Columns &x) -> QList<HeaderCell> {
            if (byRegions)
                return {{x(2), table.cell(0, 0)},
                        {x(5), table.cell(0, 1)},
                        {x(50), countHeading()},
                        {x(56), averageHeading()}};
            return {{x(2), table.cell(0, 0)},
                    {x(8), table.cell(0, 1)},
                    {x(38), placeHeading()},
                    {x(50), countHeading()},
                    {x(56), averageHeading()}};
        },
        x);
    if (opened != Outcome::Printed)
        return opened;

    const int limit = frame.measures().truncLimit();
    for (int r = 1; r < table.rowCount(); ++r) {
        // A separator needs seven lines left for the record after it.
        const bool separator = perClassRows && table.cell(r, 1).isEmpty();
        if (!frame.nextRow(separator ? limit - 7 : limit))
            return Outcome::PrinterFailed;
        frame.cell(x(2), table.cell(r, 0));
        if (byRegions) {
            frame.cell(x(5), table.cell(r, 1));
            frame.cell(x(50), table.cell(r, 2));
            frame.cell(x(56), table.cell(r, 3));
            continue;
        }
        const QString town = table.cell(r, 2);
        frame.cell(x(38), town);
        frame.cell(x(50), table.cell(r, 3));
        frame.cell(x(56), table.cell(r, 4));
        QString name = table.cell(r, 1);
        if (!town.isEmpty())
            name += QStringLiteral(", ") + town;
        frame.wrap(name, 40, x(8));
    }
    return frame.finish() ? Outcome::Printed : Outcome::PrinterFailed;
}

Outcome printSchoolTable(ReportCanvas &canvas, const VclFont &printFont,
                         const stats::TextGrid &table, bool byRegions,
                         const PageProgress &progress) {
    PageFrame frame(canvas, printFont, progress);
    Columns x{0, 0};
    const Outcome opened = open(
        frame,
        [&](const Columns &x) -> QList<HeaderCell> {
            if (byRegions)
                return {
                    {x(2), table.cell(0, 0)}, {x(5), table.cell(0, 1)}, {x(55), countHeading()}};
            return {{x(2), table.cell(0, 0)},
                    {x(8), table.cell(0, 1)},
                    {x(47), placeHeading()},
                    {x(55), countHeading()}};
        },
        x);
    if (opened != Outcome::Printed)
        return opened;

    const int limit = frame.measures().mulDivLimit();
    for (int r = 1; r < table.rowCount(); ++r) {
        // A record's three rows stay together.
        const bool record = !table.cell(r, 0).isEmpty();
        if (!frame.nextRow(record ? limit - 3 : limit))
            return Outcome::PrinterFailed;
        frame.cell(x(2), table.cell(r, 0));
        if (byRegions) {
            frame.cell(x(5), table.cell(r, 1));
            frame.cell(x(55), table.cell(r, 2));
            continue;
        }
        frame.cell(x(47), table.cell(r, 2));
        frame.cell(x(55), table.cell(r, 3));
        frame.wrap(table.cell(r, 1), 50, x(8));
    }
    return frame.finish() ? Outcome::Printed : Outcome::PrinterFailed;
}

} // namespace report
