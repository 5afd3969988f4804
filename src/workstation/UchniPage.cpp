#include "UchniPage.h"

#include "PageWidgets.h"
#include "WorkstationContext.h"
#include "formats/ResultFiles.h"
#include "stats/Selectors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace workstation {

UchniPage::UchniPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsUchni", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Список переможців конкурсу")));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(stats::placeLabelText(), this));
    cbUchniMisce = new QComboBox(this);
    cbUchniMisce->setObjectName(QStringLiteral("cbUchniMisce"));
    cbUchniMisce->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(cbUchniMisce);
    row->addStretch(1);
    page->addLayout(row);
    page->addStretch(1);
    connect(cbUchniMisce, &QComboBox::activated, this,
            [this] { runGuarded(&UchniPage::cbUchniMisceChange); });
}

bool UchniPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showReport(data.LoadShkolaFile(m_context.dataFolder)))
        return false;
    {
        const QSignalBlocker block(cbUchniMisce);
        cbUchniMisce->clear();
        cbUchniMisce->addItem(QStringLiteral("Всі учасники разом"));
        for (const auto &record : data.ShkolaList)
            if (record->Code.size() == 5)
                cbUchniMisce->addItem(QString::fromLatin1(record->Code.view()));
        cbUchniMisce->setCurrentIndex(0);
    }
    cbUchniMisceChange();
    return true;
}

void UchniPage::cbUchniMisceChange() {}

} // namespace workstation
