/*
 * Wraps a stats::TextGrid in a read-only table model and shows it in a QTableView with the look
 * set by setUpTextTable. setGrid resets the model and refits the columns, and every resize refits
 * them again, so columns the user dragged return to their fitted widths whenever the view is
 * resized.
 */
#include "TextGridView.h"

#include "common/VclConv.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace workstation {

class TextGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(stats::TextGrid grid) {
        beginResetModel();
        m_grid = std::move(grid);
        endResetModel();
    }
    const stats::TextGrid &grid() const { return m_grid; }

    int rowCount(const QModelIndex &parent = {}) const override {
        // The grid's row 0 becomes the horizontal header and is not counted; max keeps a grid with
        // no rows at zero rather than -1.
        return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : m_grid.columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::DisplayRole)
            return m_grid.cell(index.row() + 1, index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_grid.cell(0, section);
        return {};
    }

private:
    stats::TextGrid m_grid;
};

TextGridView::TextGridView(const char *objectName, QWidget *parent)
    : QTableView(parent), m_model(new TextGridModel(this)) {
    setObjectName(QLatin1StringView(objectName));
    setModel(m_model);
    setUpTextTable(this, 0x00CFEFD3);
}

void setUpTextTable(QTableView *view, int vclBackground) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // The hidden vertical header still sets the row height: fixed sections of 18 pixels.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(18);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette p = view->palette();
    p.setColor(QPalette::Base, vcl::toQColor(vclBackground));
    p.setColor(QPalette::Text, Qt::black);
    view->setPalette(p);
    QFont f = view->font();
    f.setPixelSize(12);
    view->setFont(f);
    view->setWordWrap(false);
}

void TextGridView::setGrid(stats::TextGrid grid) {
    m_model->setGrid(std::move(grid));
    fitColumns();
}

void TextGridView::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void TextGridView::fitColumns() {
    // The designed widths, or wider where this font needs more for a heading.
    const stats::TextGrid &grid = m_model->grid();
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    QList<int> widths;
    QList<int> headings;
    int total = 0;
    int widest = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        headings.append(metrics.horizontalAdvance(grid.cell(0, c)) + 12);
        widths.append(std::max(grid.columnWidth(c), headings.last()));
        total += widths.last();
        // Strict > keeps the first of equally wide columns as the one to shrink.
        if (widths.last() > widths[widest])
            widest = c;
    }
    // What the view lacks (the vertical scroll bar takes its part) comes off
    // the widest column, down to its heading, so that the last is whole.
    const int lack = total - viewport()->width();
    if (lack > 0 && !widths.isEmpty())
        widths[widest] = std::max(widths[widest] - lack, headings[widest]);
    // Only columns whose width differs are set, so a refit that changes nothing leaves the header
    // as it is.
    for (int c = 0; c < widths.size(); ++c)
        if (columnWidth(c) != widths[c])
            setColumnWidth(c, widths[c]);
}

const stats::TextGrid &TextGridView::grid() const {
    return m_model->grid();
}

} // namespace workstation
