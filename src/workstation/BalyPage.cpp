#include "BalyPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "formats/ResultFiles.h"
#include "stats/Selectors.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace workstation {

BalyPage::BalyPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsBaly", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Розподіл учнів по набраних балах")));
    m_selector = new RegionPlaceSelector("cbBalyObl", "cbBalyMisce", "Label37", "cbBalyKlas",
                                         RegionPlaceSelector::Classes::AllFirst, this);
    page->addWidget(m_selector);
    Chart6 = new ChartPanel(this);
    Chart6->setObjectName(QStringLiteral("Chart6"));
    page->addWidget(Chart6, 1);
    const StatusPanels status = statusBar(this, "StatusBar5", {400, 150, 50});
    StatusBar5 = status.panels;
    page->addWidget(status.bar);

    connect(m_selector, &RegionPlaceSelector::regionActivated, this,
            [this] { runGuarded(&BalyPage::cbBalyOblChange); });
    connect(m_selector, &RegionPlaceSelector::placeActivated, this,
            [this] { runGuarded(&BalyPage::cbBalyMisceChange); });
    connect(m_selector, &RegionPlaceSelector::classActivated, this,
            [this] { runGuarded(&BalyPage::cbBalyKlasChange); });
    cbBalyMisceChange();
}

bool BalyPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showReport(data.LoadShkolaFile(m_context.dataFolder)))
        return false;
    if (!showReport(data.LoadBalyFile(m_context.dataFolder)))
        return false;
    StatusBar5[1]->setText(QStringLiteral("  ") + m_selector->classText());
    m_selector->setRegions(stats::regionItems(data.ShkolaList));
    m_selector->setClassIndex(0);
    cbBalyOblChange();
    cbBalyKlasChange();
    return true;
}

void BalyPage::cbBalyOblChange() {
    const int region = m_selector->region();
    m_selector->setPlaces(stats::placeItems(m_context.results.BalyList, region), region != 0);
    cbBalyMisceChange();
}

void BalyPage::cbBalyMisceChange() {
    stats::ChartState chart = stats::styledChart(m_context.chartStyles, 6);
    chart.title = m_selector->title();
    Chart6->render(chart);
}

void BalyPage::cbBalyKlasChange() {
    cbBalyMisceChange();
    StatusBar5[1]->setText(QStringLiteral("  ") + m_selector->classText());
}

} // namespace workstation
