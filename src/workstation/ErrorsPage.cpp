/*
 * Lists the sheets the last checking run could not score, one row each, in a seven-column
 * read-only grid, and opens a row's sheet in the viewer on a double click. The owner first calls
 * clearRows, which leaves the heading and one empty row, and then addErrorRows, which replaces
 * those rows with the run's rows. The data folder and answer key are read from the shared context
 * only when a row is opened, so they are the ones current at that moment.
 */
#include "ErrorsPage.h"

#include "PageWidgets.h"
#include "WorkstationContext.h"
#include "common/HandlerGuard.h"
#include "common/TextConv.h"
#include "dialogs/AnswerForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace workstation {

ErrorsPage::ErrorsPage(const WorkstationContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("tsErrors"));
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Помилки при перевірці робіт")));
    StringGrid4 = new QTableWidget(0, 7, this);
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    StringGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid4->verticalHeader()->hide();
    StringGrid4->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Код місця"),
                                            QStringLiteral("Номер запису"),
                                            QStringLiteral("Код учня"), QStringLiteral("Прізвище"),
                                            QStringLiteral("Ім'я"), QStringLiteral("Клас")});
    page->addWidget(StringGrid4);
    // Qt reports no double click on the heading or below the rows.
    connectGuarded(StringGrid4, &QTableWidget::doubleClicked, this,
                   &ErrorsPage::StringGrid4DblClick);
}

void ErrorsPage::StringGrid4DblClick(const QModelIndex &index) {
    const int row = index.row();
    // A cell never set, such as those in the row left by clearRows, reads as empty text.
    const auto cell = [&](int column) {
        const QTableWidgetItem *item = StringGrid4->item(row, column);
        return item ? item->text() : QString();
    };
    // The empty row, and a row without a pupil code, open nothing.
    if (cell(3).isEmpty())
        return;
    // Only the place code, the record number and the class (columns 1, 2 and 6) go to the viewer;
    // the pupil code in column 3 only decides whether the click counts.
    openSheetViewer(this, m_context.dataFolder, m_context.answerKey, cell(1), cell(2), cell(6));
}

void ErrorsPage::clearRows() {
    StringGrid4->clearContents();
    // clearContents keeps the row count, so the count is set to 1 afterwards to leave exactly one
    // empty row.
    StringGrid4->setRowCount(1);
}

void ErrorsPage::addErrorRows(const QList<checking::ErrorRow> &rows) {
    if (rows.isEmpty())
        return;
    // The row count is replaced, not extended: three rows overwrite the empty row and fill rows 0,
    // 1 and 2.
    StringGrid4->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const checking::ErrorRow &e = rows[r];
        const QString cells[] = {QString::number(e.number),
                                 ui(e.placeCode),
                                 QString::number(e.record),
                                 ui(e.pupilCode),
                                 ui(e.surname),
                                 ui(e.firstName),
                                 ui(e.klas)};
        for (int c = 0; c < 7; ++c)
            StringGrid4->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

} // namespace workstation
