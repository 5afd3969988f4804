/*
 * Runs the scores page: a region/place/class selector above a chart, with a three-panel status
 * bar. The selector's signals drive the handlers. A region change sets the current record,
 * rebuilds the place list and then passes on to the place handler. The place handler looks up the
 * ShkolaList and BalyList records for the selector's key, redraws the chart and updates the count
 * and place panels. load reads both files from the context's data folder and shows the first view;
 * showNoData clears the selection and the panels, then redraws.
 */
#include "BalyPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "SaveChartPicture.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "dialogs/ChartOptionsForm.h"
#include "formats/ResultFiles.h"
#include "stats/FirstViews.h"
#include "stats/ScoresView.h"
#include "stats/Selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    const ChartButtons buttons = chartButtons(this, "BitBtn4", "BitBtn19");
    page->addLayout(buttons.row);
    const StatusPanels status = statusBar(this, "StatusBar5", {400, 150, 50});
    StatusBar5 = status.panels;
    page->addWidget(status.bar);

    onSignal(m_selector, &RegionPlaceSelector::regionActivated, &BalyPage::cbBalyOblChange);
    onSignal(m_selector, &RegionPlaceSelector::placeActivated, &BalyPage::cbBalyMisceChange);
    onSignal(m_selector, &RegionPlaceSelector::classActivated, &BalyPage::cbBalyKlasChange);
    onSignal(buttons.options, &QPushButton::clicked, &BalyPage::BitBtn4Click);
    onSignal(buttons.picture, &QPushButton::clicked, &BalyPage::BitBtn19Click);
    // Renders the chart once at construction, for the selector's initial choice.
    cbBalyMisceChange();
}

void BalyPage::BitBtn4Click() {
    // Only when editChartOptions returns true is the chart redrawn, so it picks up the edited
    // m_context.chartStyles.
    if (editChartOptions(stats::ChartOptionsDialog::Scores, m_context.chartStyles, this))
        cbBalyMisceChange();
}

void BalyPage::BitBtn19Click() {
    // The picture is saved only when dataReadWhole() holds; otherwise the click does nothing.
    if (!dataReadWhole())
        return;
    saveChartPicture(*Chart6, m_context.dataFolder, stats::ChartPicture::Scores, {}, this);
}

bool BalyPage::load() {
    stats::ResultStore &data = m_context.results;
    // The school file is read first; if its report fails, the scores file is not read, and load
    // returns false without touching the selector, the chart or the status bar.
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder)) ||
        !showLoadReport(data.LoadBalyFile(m_context.dataFolder))) {
        // Emptied before the box opened: no chart, choice or count of another folder, nor of part
        // of this one.
        return false;
    }
    // The first view carries the selector's starting choice, the chart and the status texts, all
    // computed from the freshly loaded store.
    const stats::ScoresFirstView view = stats::scoresFirstView(data, m_context.chartStyles);
    m_selector->showStartingChoice(view.choice);
    Chart6->render(view.chart);
    StatusBar5[0]->setText(view.regionStatus);
    StatusBar5[1]->setText(view.classStatus);
    // The count panel is set only when the view supplies a count; otherwise it keeps its text.
    if (view.countStatus)
        StatusBar5[2]->setText(*view.countStatus);
    return true;
}

void BalyPage::showNoData() {
    m_selector->showNoData();
    for (QLabel *panel : StatusBar5)
        panel->clear();
    cbBalyMisceChange();
}

void BalyPage::cbBalyOblChange() {
    stats::ResultStore &data = m_context.results;
    StatusBar5[0]->setText(stats::regionStatusText(m_selector->regionText()));
    const int region = m_selector->region();
    // The record of the region (the contest for all regions) is the selection's
    // until a place with a record of its own is chosen.
    if (const contest::TShkola *record =
            stats::findRecord(data.ShkolaList, stats::selectionKey(region, false, QString())))
        data.setCurrentShkola(record);
    // Rebuilds the place items from BalyList for this region, then redraws through the place
    // handler so the chart follows the new selection.
    m_selector->setPlaces(stats::placeItems(data.BalyList, region), region != 0);
    cbBalyMisceChange();
}

void BalyPage::cbBalyMisceChange() {
    stats::ResultStore &data = m_context.results;
    const QByteArray key = m_selector->key();
    // Until a load reads the files whole, the chart stays empty.
    const bool shown = loaded();
    const contest::TShkola *participants =
        shown ? stats::findRecord(data.ShkolaList, key) : nullptr;
    if (participants)
        data.setCurrentShkola(participants);
    const contest::TBaly *scores = shown ? stats::findRecord(data.BalyList, key) : nullptr;
    // A negative class index is clamped to 0, so scoresChart and the count text get an index of at
    // least 0.
    const int klass = std::max(0, m_selector->classIndex());
    // The chart is rendered even when either record is missing; scoresChart receives the null
    // pointer.
    Chart6->render(stats::scoresChart(scores, participants, data.CurrentShkola(), klass,
                                      m_selector->title(), m_context.chartStyles));
    // Without both records, the status panels keep their earlier texts and only the chart changes.
    if (!scores || !participants)
        return;
    StatusBar5[2]->setText(stats::participantsCountText(*participants, klass));
    // The place panel is updated only when placeStatusText returns a text; otherwise the region
    // text set by cbBalyOblChange stays.
    if (const std::optional<QString> status = stats::placeStatusText(
            m_selector->regionText(), m_selector->placeShown(), m_selector->placeIndex(),
            m_selector->placeText(), data.NazvaList))
        StatusBar5[0]->setText(*status);
}

void BalyPage::cbBalyKlasChange() {
    cbBalyMisceChange();
    // The class panel is set after the redraw, from the selector's class caption with two leading
    // spaces.
    StatusBar5[1]->setText(QStringLiteral("  ") + m_selector->classText());
}

} // namespace workstation
