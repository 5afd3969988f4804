/*
 * Switches a stacked widget between page 0, the charts, and page 1, the table. The table is built
 * through the page's Build callback whenever it is shown, or when it is asked for while stale.
 * m_stale records whether the grid no longer matches the current choices.
 */
#include "ChartOrTableView.h"

#include "TextGridView.h"

namespace workstation {

ChartOrTableView::ChartOrTableView(QWidget *charts, QWidget *tablePanel, TextGridView *grid,
                                   Build build, QWidget *parent)
    : QStackedWidget(parent), m_grid(grid), m_build(std::move(build)) {
    addWidget(charts);
    addWidget(tablePanel);
}

bool ChartOrTableView::toggle() {
    m_textView = !m_textView;
    if (m_textView)
        showTable();
    else
        setCurrentIndex(0);
    return m_textView;
}

void ChartOrTableView::showTable() {
    build();
    setCurrentIndex(1);
}

void ChartOrTableView::reloaded() {
    if (m_textView)
        showTable();
}

void ChartOrTableView::showNoData() {
    const stats::TextGrid &shown = m_grid->grid();
    QList<int> widths;
    for (int c = 0; c < shown.columnCount(); ++c)
        widths.append(shown.columnWidth(c));
    // Keeps only the heading row and the column widths, plus one empty row, so the table keeps its
    // shape with no data.
    stats::TextGrid empty(shown.rowCount() > 0 ? shown.row(0) : QStringList(), widths);
    empty.addEmptyRow();
    m_grid->setGrid(std::move(empty));
    m_stale = true;
}

const stats::TextGrid *ChartOrTableView::table() {
    if (m_stale && !build())
        return nullptr;
    return &m_grid->grid();
}

bool ChartOrTableView::build() {
    stats::TextGrid grid;
    // A failed build still shows whatever was filled, but the table stays stale, so table() tries
    // again next time.
    m_stale = !m_build(grid);
    m_grid->setGrid(std::move(grid));
    return !m_stale;
}

} // namespace workstation
