/*
 * Keeps rows of cells that are padded or cut to the column count fixed by the widths list. The
 * heading goes in through addRow like any body row, so it is cut to the widths as well.
 */
#include "TextGrid.h"

namespace stats {

// The widths are set before addRow, so three headings with two widths keep only two.
TextGrid::TextGrid(const QStringList &headings, const QList<int> &widths) : m_widths(widths) {
    addRow(headings);
}

int TextGrid::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? m_widths[column] : 0;
}

QString TextGrid::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows[row].size())
        return QString();
    return m_rows[row][column];
}

const QStringList &TextGrid::row(int row) const {
    static const QStringList none;
    // A static empty list lets an out-of-range row still return a reference.
    return row >= 0 && row < rowCount() ? m_rows[row] : none;
}

void TextGrid::addRow(QStringList cells) {
    while (cells.size() < columnCount())
        cells.append(QString());
    if (cells.size() > columnCount())
        cells.resize(columnCount());
    m_rows.append(std::move(cells));
}

} // namespace stats
