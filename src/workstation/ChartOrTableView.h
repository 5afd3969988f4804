#pragma once
// The chart-or-table view of the classes and schools pages: the page's charts
// or its text table with the table's buttons, one at a time. It owns the
// table's flag: a table shown is built anew when the page reloads its data,
// and a stale table is built anew before it is exported or printed.

#include "stats/TextGrid.h"

#include <QStackedWidget>
#include <functional>

namespace workstation {

class TextGridView;

class ChartOrTableView : public QStackedWidget {
    Q_OBJECT

public:
    // Fills `grid` with the table for the page's current choices; false when
    // its data could not be read whole (the error shown): the grid then holds
    // what can be shown, and the table stays stale.
    using Build = std::function<bool(stats::TextGrid &grid)>;

    // `charts` and `tablePanel` become the view's two pages; `grid` lies on
    // `tablePanel`.
    ChartOrTableView(QWidget *charts, QWidget *tablePanel, TextGridView *grid, Build build,
                     QWidget *parent = nullptr);

    // The text/graph toggle: true when the table, built anew, is now shown.
    bool toggle();
    // The table built anew for the current choices, and shown.
    void showTable();
    // The data changed: the table is built again before its next use.
    void markStale() { m_stale = true; }
    // The page has read its data again: a table shown is built anew from it.
    void reloaded();
    // The page's data could not be read: the table keeps its headings only.
    void showNoData();
    // The table as it stands for the current choices, built anew first when
    // stale; null when its data could not be read whole.
    const stats::TextGrid *table();

private:
    bool build();

    TextGridView *m_grid;
    Build m_build;
    bool m_textView = false;
    bool m_stale = true;
};

} // namespace workstation
