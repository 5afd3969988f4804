#include "ErrorsPage.h"

#include "PageWidgets.h"
#include "common/TextConv.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace workstation {

ErrorsPage::ErrorsPage(QWidget *parent) : QWidget(parent) {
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
}

void ErrorsPage::clearRows() {
    StringGrid4->clearContents();
    StringGrid4->setRowCount(1);
}

void ErrorsPage::addErrorRows(const QList<checking::ErrorRow> &rows) {
    if (rows.isEmpty())
        return;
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
