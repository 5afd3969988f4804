/*
 * Shows a chart of the share of pupils who solved each task, for the chosen region, place and
 * class stream or all of them. The region handler, the chart-options button, showNoData and the
 * constructor all end in cbZadachiMisceChange. That handler looks up the tasks and school records
 * by the selector's key and renders them with the shared chart styles. load reads the school file
 * and then the tasks file, and shows the first view. The picture button saves the chart with the
 * selector's choice.
 */
#include "ZadachiPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "SaveChartPicture.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "dialogs/ChartOptionsForm.h"
#include "formats/ResultFiles.h"
#include "stats/FirstViews.h"
#include "stats/Selectors.h"
#include "stats/TasksView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    const ChartButtons buttons = chartButtons(this, "BitBtn20", "BitBtn3");
    page->addLayout(buttons.row);
    // One status panel, 150 wide, with the "Учасників:" caption.
    const StatusPanels status = statusBar(this, "StatusBar2", {150});
    status.panels[0]->setText(QStringLiteral("Учасників:"));
    page->addWidget(status.bar);

    onSignal(m_selector, &RegionPlaceSelector::regionActivated, &ZadachiPage::cbZadachiOblChange);
    onSignal(m_selector, &RegionPlaceSelector::placeActivated, &ZadachiPage::cbZadachiMisceChange);
    // A class change needs only a redraw, the same as a place change, so both signals share one
    // slot.
    onSignal(m_selector, &RegionPlaceSelector::classActivated, &ZadachiPage::cbZadachiMisceChange);
    onSignal(buttons.options, &QPushButton::clicked, &ZadachiPage::BitBtn20Click);
    onSignal(buttons.picture, &QPushButton::clicked, &ZadachiPage::BitBtn3Click);
    // The first draw comes before any load, so it has no records.
    cbZadachiMisceChange();
}

void ZadachiPage::BitBtn20Click() {
    // Redraws only when the dialog reports a change. The styles live in the context, so the other
    // pages see the change too.
    if (editChartOptions(stats::ChartOptionsDialog::Tasks, m_context.chartStyles, this))
        cbZadachiMisceChange();
}

void ZadachiPage::BitBtn3Click() {
    if (!dataReadWhole())
        return;
    saveChartPicture(*Chart2, m_context.dataFolder, stats::ChartPicture::Tasks,
                     pictureSelection(*m_selector), this);
}

bool ZadachiPage::load() {
    stats::ResultStore &data = m_context.results;
    // The tasks file is read only after the school file loaded; a failure in either stops the
    // load.
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder)) ||
        !showLoadReport(data.LoadZadachiFile(m_context.dataFolder))) {
        // Emptied before the box opened: no chart or choice of another folder, nor of part of this
        // one.
        return false;
    }
    const stats::TasksFirstView view = stats::tasksFirstView(data, m_context.chartStyles);
    m_selector->showStartingChoice(view.choice);
    Chart2->render(view.chart);
    return true;
}

void ZadachiPage::showNoData() {
    m_selector->showNoData();
    cbZadachiMisceChange();
}

void ZadachiPage::cbZadachiOblChange() {
    const int region = m_selector->region();
    // The second argument to setPlaces is false only for region 0, all regions.
    m_selector->setPlaces(stats::placeItems(m_context.results.ZadachiList, region), region != 0);
    cbZadachiMisceChange();
}

void ZadachiPage::cbZadachiMisceChange() {
    const stats::ResultStore &data = m_context.results;
    const QByteArray key = m_selector->key();
    // Until a load reads the files whole, the chart stays empty.
    const bool shown = loaded();
    // std::max(0, ...) turns an index of -1, no class chosen, into 0, the first entry of the class
    // list.
    Chart2->render(stats::tasksChart(shown ? stats::findRecord(data.ZadachiList, key) : nullptr,
                                     shown ? stats::findRecord(data.ShkolaList, key) : nullptr,
                                     std::max(0, m_selector->classIndex()), m_selector->title(),
                                     m_context.chartStyles));
}

} // namespace workstation
