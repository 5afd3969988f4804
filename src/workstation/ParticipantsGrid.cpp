#include "ParticipantsGrid.h"

#include "common/FileTextValidator.h"
#include "common/HandlerGuard.h"
#include "common/VclConv.h"
#include "registration/Payment.h"
#include "registration/RegisterColumns.h"
#include "settings/WinColors.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace workstation {

namespace {

// What is typed or pasted into a participant cell is what the register's code
// page holds, without control characters.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setValidator(new FileTextValidator(line));
            line->setMaxLength(registration::RegisterTextLimit);
        }
        return editor;
    }
    // The editor starts from the cell's text as it stands: a stored control
    // character is shown as a blank but kept, so an editor the user leaves
    // unchanged gives the cell back its own text.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            FileTextValidator::showStored(line, index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
};

} // namespace

ParticipantsGrid::ParticipantsGrid(QWidget *parent) : QTableWidget(3, 9, parent) {
    setObjectName(QStringLiteral("mgrid"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTabKeyNavigation(true);
    // A click on the current cell opens its editor at once, as a new current
    // cell does: the view's own delay for that click (it waits to tell a
    // double click) swallowed a digit typed meanwhile.
    setEditTriggers(EditTriggers(AllEditTriggers) & ~EditTriggers(SelectedClicked));
    connectGuarded(this, &QTableWidget::clicked, this,
                   [this](const QModelIndex &index) { edit(index); });
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CellDelegate(this));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    font.setBold(true);
    setFont(font);
    setFixedSize(689, 3 * 25);
    // Rows of 25 pixels whatever the font.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(25);
    // Column 0 takes 126 pixels, the classes share the rest; the last is 8
    // pixels narrower.
    const int w = (width() - 126) / 8;
    setColumnWidth(0, 126);
    for (int c = 1; c <= 8; ++c)
        setColumnWidth(c, c == 8 ? w - 8 : w);

    const QStringList headings{QStringLiteral("Клас"), QStringLiteral("7"),  QStringLiteral("8"),
                               QStringLiteral("9"),    QStringLiteral("9ф"), QStringLiteral("10"),
                               QStringLiteral("10ф"),  QStringLiteral("11"), QStringLiteral("11ф")};
    const QStringList languages{QStringLiteral("Українська"), QStringLiteral("Російська")};
    const auto heading = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(vcl::toQColor(settings::clSkyBlue));
        return item;
    };
    for (int c = 0; c < 9; ++c)
        setItem(0, c, heading(headings[c]));
    for (int r = 1; r <= 2; ++r) {
        setItem(r, 0, heading(languages[r - 1]));
        for (int c = 1; c <= 8; ++c)
            setItem(r, c, new QTableWidgetItem);
    }
}

QStringList ParticipantsGrid::counts() const {
    QStringList out;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= registration::ClassColumns; ++c)
            out << item(r, c)->text();
    return out;
}

void ParticipantsGrid::setCounts(const QStringList &counts) {
    for (int i = 0; i < registration::CountCells && i < counts.size(); ++i)
        item(1 + i / registration::ClassColumns, 1 + i % registration::ClassColumns)
            ->setText(counts[i]);
}

void ParticipantsGrid::clearCounts() {
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= registration::ClassColumns; ++c)
            item(r, c)->setText(QString());
}

QModelIndex ParticipantsGrid::moveCursor(CursorAction cursorAction,
                                         Qt::KeyboardModifiers modifiers) {
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTableWidget::moveCursor(cursorAction, modifiers);
    // The cells in reading order; the count cells are those of rows 1 and 2,
    // columns 1 to 8. None past either end.
    const int columns = columnCount();
    const QModelIndex current = currentIndex();
    const int at = current.isValid() ? current.row() * columns + current.column() : -1;
    const int step = cursorAction == MoveNext ? 1 : -1;
    for (int cell = at + step; cell >= 0 && cell < rowCount() * columns; cell += step) {
        const int row = cell / columns;
        const int column = cell % columns;
        if (row >= 1 && column >= 1)
            return model()->index(row, column);
    }
    return {};
}

void ParticipantsGrid::keyPressEvent(QKeyEvent *event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool next = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        // Past the last count (or before the first) the key is the window's:
        // it moves the focus on to the next (or previous) control.
        if (!moveCursor(next ? MoveNext : MovePrevious, event->modifiers()).isValid()) {
            event->ignore();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void ParticipantsGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab (or Shift+Tab) in a cell's editor: its text is taken, then the next
    // count cell opens, or past the end the focus leaves the grid.
    const bool moving = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (moving && !moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier).isValid()) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void ParticipantsGrid::focusFirstCell() {
    setFocus();
    // A new current cell opens its editor by itself.
    if (currentRow() == 1 && currentColumn() == 1)
        editItem(item(1, 1));
    else
        setCurrentCell(1, 1);
}

} // namespace workstation
