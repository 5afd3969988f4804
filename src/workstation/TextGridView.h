#pragma once
// Shows a text table of the statistics pages: row 0 of the table is the header,
// so view row r is table row r + 1. Read-only, whole rows selected, rows 18
// pixels high, black text on the pale green of the designed grids, columns at
// their designed widths (wider where a heading needs it) and resizable by the
// user. Where the view is narrower than the columns, the widest column gives
// up the difference, so that the last column is whole beside the scroll bar.

#include "stats/TextGrid.h"

#include <QTableView>

namespace workstation {

class TextGridModel;

// The look and behaviour the statistics pages' tables share: read-only, whole
// rows selected, rows 18 pixels high, no row numbers, 12-pixel text in black
// on the given Windows colour (0x00BBGGRR), columns resizable by the user.
void setUpTextTable(QTableView *view, int vclBackground);

class TextGridView : public QTableView {
    Q_OBJECT

public:
    explicit TextGridView(const char *objectName, QWidget *parent = nullptr);

    void setGrid(stats::TextGrid grid);
    const stats::TextGrid &grid() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumns();

    TextGridModel *m_model;
};

} // namespace workstation
