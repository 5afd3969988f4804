#pragma once
// A table of screen texts as the statistics pages show it: row 0 is the
// heading, rows 1.. the body, so the row numbers are those the exports and the
// printed tables count with. A cell outside the table reads empty. Columns
// carry their designed widths in pixels.

#include <QList>
#include <QString>
#include <QStringList>

namespace stats {

class TextGrid {
public:
    TextGrid() = default;
    // A grid with the given headings and widths and no body rows.
    TextGrid(const QStringList &headings, const QList<int> &widths);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_widths.size()); }
    int columnWidth(int column) const;

    // Empty for a row or column outside the grid.
    QString cell(int row, int column) const;
    const QStringList &row(int row) const;

    // Appends a body row; missing cells are empty, cells beyond the column
    // count are dropped.
    void addRow(QStringList cells);
    void addEmptyRow() { addRow({}); }

    friend bool operator==(const TextGrid &, const TextGrid &) = default;

private:
    QList<QStringList> m_rows; // row 0 the heading
    QList<int> m_widths;
};

} // namespace stats
