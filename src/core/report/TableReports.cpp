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

// What one table prints where, in column units from the left margin.
struct Layout {
    QList<std::pair<int, QString>> header;
    QList<std::pair<int, int>> columns; // k, grid column printed on the row's first line
    int wrapWidth = 0;                  // places layout: the name at 8 units, wrapped
    bool joinTown = false;              // the name followed by ", " and the town
    bool mulDivLimit = false;
    // The limit a row breaks at: the page's limit, lowered for a row that
    // keeps a block together.
    std::function<int(int row, int limit)> rowLimit;
};

Outcome printTable(ReportCanvas &canvas, const settings::VclFont &printFont,
                   const stats::TextGrid &table, const Layout &layout,
                   const PageProgress &progress) {
    PageFrame frame(canvas, printFont, progress);
    const Outcome started = frame.start();
    if (started != Outcome::Printed)
        return started;
    if (!frame.begin())
        return Outcome::PrinterFailed;
    frame.setFooterPrefix(QStringLiteral("стор. "));
    const auto x = [&](int k) { return frame.left() + k * frame.t(); };
    QList<HeaderCell> cells;
    for (const auto &[k, text] : layout.header)
        cells.append({x(k), text});
    frame.headerBar(frame.measures().m, cells);
    frame.setRow(6);

    const int limit =
        layout.mulDivLimit ? frame.measures().mulDivLimit() : frame.measures().truncLimit();
    for (int r = 1; r < table.rowCount(); ++r) {
        if (!frame.nextRow(layout.rowLimit(r, limit)))
            return Outcome::PrinterFailed;
        for (const auto &[k, column] : layout.columns)
            frame.cell(x(k), table.cell(r, column));
        if (layout.wrapWidth == 0)
            continue;
        QString name = table.cell(r, 1);
        if (const QString town = table.cell(r, 2); layout.joinTown && !town.isEmpty())
            name += QStringLiteral(", ") + town;
        frame.wrap(name, layout.wrapWidth, x(8));
    }
    return frame.finish() ? Outcome::Printed : Outcome::PrinterFailed;
}

} // namespace

Outcome printClassTable(ReportCanvas &canvas, const settings::VclFont &printFont,
                        const stats::TextGrid &table, bool perClassRows,
                        const PageProgress &progress) {
    Layout layout;
    if (table.columnCount() == 4) { // regions
        layout.header = {{2, table.cell(0, 0)},
                         {5, table.cell(0, 1)},
                         {50, countHeading()},
                         {56, averageHeading()}};
        layout.columns = {{2, 0}, {5, 1}, {50, 2}, {56, 3}};
    } else {
        layout.header = {{2, table.cell(0, 0)},
                         {8, table.cell(0, 1)},
                         {38, placeHeading()},
                         {50, countHeading()},
                         {56, averageHeading()}};
        layout.columns = {{2, 0}, {38, 2}, {50, 3}, {56, 4}};
        layout.wrapWidth = 40;
        layout.joinTown = true;
    }
    // With the class rows shown, an empty separator (or a place without a
    // name) needs seven lines left for the record after it.
    layout.rowLimit = [&](int row, int limit) {
        return perClassRows && table.cell(row, 1).isEmpty() ? limit - 7 : limit;
    };
    return printTable(canvas, printFont, table, layout, progress);
}

Outcome printSchoolTable(ReportCanvas &canvas, const settings::VclFont &printFont,
                         const stats::TextGrid &table, bool byRegions,
                         const PageProgress &progress) {
    Layout layout;
    if (byRegions) {
        layout.header = {{2, table.cell(0, 0)}, {5, table.cell(0, 1)}, {55, countHeading()}};
        layout.columns = {{2, 0}, {5, 1}, {55, 2}};
    } else {
        layout.header = {{2, table.cell(0, 0)},
                         {8, table.cell(0, 1)},
                         {47, placeHeading()},
                         {55, countHeading()}};
        layout.columns = {{2, 0}, {47, 2}, {55, 3}};
        layout.wrapWidth = 50;
    }
    layout.mulDivLimit = true;
    // A record's three rows stay together.
    layout.rowLimit = [&](int row, int limit) {
        return table.cell(row, 0).isEmpty() ? limit : limit - 3;
    };
    return printTable(canvas, printFont, table, layout, progress);
}

} // namespace report
