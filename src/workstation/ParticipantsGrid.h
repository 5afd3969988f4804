#pragma once
// The participants grid of the registration tab (mgrid): a heading row with
// the classes 7 to 11ф, and the rows "Українська" and "Російська" whose 16
// cells hold the counts as typed. The cells edit like a spreadsheet's: a new
// current cell, a click on a cell or a key typed into it opens its editor at
// once. What is typed or pasted takes what the register's code page holds,
// without control characters, and any length; a stored text stays as it
// stands until the user edits its cell.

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
};

} // namespace workstation
