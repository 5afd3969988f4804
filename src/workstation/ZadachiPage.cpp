#include "ZadachiPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "formats/ResultFiles.h"
#include "stats/Selectors.h"
#include "stats/TasksView.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace workstation {

ZadachiPage::ZadachiPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsZadachi", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(
        pageHeading(this, QStringLiteral("Кількість учнів, що правильно рішили задачу (у %)")));
    m_selector =
        new RegionPlaceSelector("cbZadachiObl", "cbZadachiMisce", "Label29", "cbZadachiKlas",
                                RegionPlaceSelector::Classes::AllFirst, this);
    page->addWidget(m_selector);
    Chart2 = new ChartPanel(this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    page->addWidget(Chart2, 1);
    const StatusPanels status = statusBar(this, "StatusBar2", {150});
    status.panels[0]->setText(QStringLiteral("Учасників:"));
    page->addWidget(status.bar);

    connect(m_selector, &RegionPlaceSelector::regionActivated, this,
            [this] { runGuarded(&ZadachiPage::cbZadachiOblChange); });
    connect(m_selector, &RegionPlaceSelector::placeActivated, this,
            [this] { runGuarded(&ZadachiPage::cbZadachiMisceChange); });
    connect(m_selector, &RegionPlaceSelector::classActivated, this,
            [this] { runGuarded(&ZadachiPage::cbZadachiMisceChange); });
    cbZadachiMisceChange();
}

bool ZadachiPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showReport(data.LoadShkolaFile(m_context.dataFolder)))
        return false;
    if (!showReport(data.LoadZadachiFile(m_context.dataFolder)))
        return false;
    m_selector->setClassIndex(0);
    m_selector->setRegions(stats::regionItems(data.ShkolaList));
    cbZadachiOblChange();
    return true;
}

void ZadachiPage::cbZadachiOblChange() {
    const int region = m_selector->region();
    m_selector->setPlaces(stats::placeItems(m_context.results.ZadachiList, region), region != 0);
    cbZadachiMisceChange();
}

void ZadachiPage::cbZadachiMisceChange() {
    const stats::ResultStore &data = m_context.results;
    const QByteArray key = m_selector->key();
    Chart2->render(stats::tasksChart(
        stats::findRecord(data.ZadachiList, key), stats::findRecord(data.ShkolaList, key),
        std::max(0, m_selector->classIndex()), m_selector->title(), m_context.chartStyles));
}

} // namespace workstation
