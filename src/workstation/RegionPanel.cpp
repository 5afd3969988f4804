/*
 * Builds the region list above three buttons and forwards each button's click as one of the
 * panel's own signals, so the owner connects to the panel and never to the buttons. The list is
 * the panel's only state: setRegions refills it and chosenName reads the choice back.
 */
#include "RegionPanel.h"

#include "PageWidgets.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace workstation {

RegionPanel::RegionPanel(QWidget *parent) : QWidget(parent) {
    auto *regions = new QVBoxLayout(this);
    regions->setContentsMargins(0, 0, 0, 0);
    lbOblasti = new QListWidget(this);
    lbOblasti->setObjectName(QStringLiteral("lbOblasti"));
    // Fixed width; stretch 1 gives the list all height left over by the buttons.
    lbOblasti->setFixedWidth(190);
    regions->addWidget(lbOblasti, 1);
    QPushButton *btnStatistics =
        namedButton(this, "btnStatistics", QStringLiteral("Статистика по області"));
    QPushButton *btnPrintableZaklady =
        namedButton(this, "btnPrintableZaklady", QStringLiteral("Статистика - всі облас."));
    QPushButton *btnPrintAll = namedButton(this, "btnPrintAll", QStringLiteral("Друк по області"));
    regions->addWidget(btnStatistics);
    regions->addWidget(btnPrintableZaklady);
    regions->addWidget(btnPrintAll);
    connect(btnStatistics, &QPushButton::clicked, this, &RegionPanel::statisticsClicked);
    connect(btnPrintableZaklady, &QPushButton::clicked, this, &RegionPanel::allStatisticsClicked);
    connect(btnPrintAll, &QPushButton::clicked, this, &RegionPanel::printClicked);
}

void RegionPanel::setRegions(const QStringList &names) {
    lbOblasti->clear();
    lbOblasti->addItems(names);
    // Making row 0 current also selects it, so chosenName gives the first name until the user
    // picks another; with no names there is no current item.
    lbOblasti->setCurrentRow(0);
}

std::optional<QString> RegionPanel::chosenName() const {
    const QListWidgetItem *item = lbOblasti->currentItem();
    // A current item that is no longer selected counts as no choice, as does an empty list.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->text();
}

} // namespace workstation
