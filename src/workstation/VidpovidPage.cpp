#include "VidpovidPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "formats/VidpovidFile.h"
#include "stats/Selectors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace workstation {

VidpovidPage::VidpovidPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsVidpovid", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Варіанти відповідей учасників конкурсу")));
    m_selector =
        new RegionPlaceSelector("cbVidpovidiObl", "cbVidpovidiMisce", "Label6", "cbVidpovidiKlas",
                                RegionPlaceSelector::Classes::NineOnly, this);
    page->addWidget(m_selector);
    Chart7 = new ChartPanel(this);
    Chart7->setObjectName(QStringLiteral("Chart7"));
    page->addWidget(Chart7, 1);

    connect(m_selector, &RegionPlaceSelector::regionActivated, this,
            [this] { runGuarded(&VidpovidPage::cbVidpovidiOblChange); });
    connect(m_selector, &RegionPlaceSelector::placeActivated, this,
            [this] { runGuarded(&VidpovidPage::cbVidpovidiMisceChange); });
    connect(m_selector, &RegionPlaceSelector::classActivated, this,
            [this] { runGuarded(&VidpovidPage::cbVidpovidiKlasChange); });
    cbVidpovidiMisceChange();
}

bool VidpovidPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showReport(data.LoadShkolaFile(m_context.dataFolder)))
        return false;
    if (!showReport(data.LoadVidpovidFile(m_context.dataFolder)))
        return false;
    m_selector->setClassIndex(0);
    m_selector->setRegions(stats::regionItems(data.ShkolaList));
    cbVidpovidiOblChange();
    cbVidpovidiKlasChange();
    return true;
}

void VidpovidPage::cbVidpovidiOblChange() {
    const int region = m_selector->region();
    // With all regions the hidden place list still holds "Вся область".
    m_selector->setPlaces(stats::placeItems(m_context.results.VidpovidList, region, true),
                          region != 0);
    cbVidpovidiMisceChange();
}

void VidpovidPage::cbVidpovidiMisceChange() {
    stats::ChartState chart = stats::styledChart(m_context.chartStyles, 7);
    chart.kind = stats::ChartKind::Pie;
    chart.title = m_selector->title();
    Chart7->render(chart);
}

void VidpovidPage::cbVidpovidiKlasChange() {
    cbVidpovidiMisceChange();
}

} // namespace workstation
