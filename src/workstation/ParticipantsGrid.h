#pragma once
// The participants grid of the registration tab (mgrid): a heading row with
// the classes 7 to 11ф, and the rows "Українська" and "Російська" whose 16
// cells hold the counts as typed. The cells edit like a spreadsheet's: a new
// current cell, a click on a cell or a key typed into it opens its editor at
// once. What is typed or pasted takes what the register's code page holds,
// without control characters, and any length; a stored text stays as it
// stands until the user edits its cell.
//
// Tab and Shift+Tab go from count cell to count cell in reading order and
// skip the headings: Tab from the last cell of the row "Українська" goes to
// the first count of the row "Російська", Shift+Tab back again. Past the last
// count (or before the first) they leave the grid for the next (or the
// previous) control.

#include <QStringList>
#include <QTableWidget>

namespace workstation {

class ParticipantsGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit ParticipantsGrid(QWidget *parent = nullptr);

    // The 16 cells: row "Українська" columns 1 to 8, then row "Російська".
    QStringList counts() const;
    void setCounts(const QStringList &counts);
    void clearCounts();
    // Takes the focus with the editor of the first cell open.
    void focusFirstCell();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace workstation
