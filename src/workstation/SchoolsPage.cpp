/*
 * Builds the schools page: a region and place selector without a class list, a chart with its
 * buttons, and a table panel with a by-regions box, export, print and a way back to the chart,
 * swapped by a ChartOrTableView that builds the table through buildSchoolsTable. Changing the
 * region refills the places and redraws the chart; changing the place only redraws it. The chart
 * reads records only once the base class marks the page loaded. The picture, export and print
 * handlers first go through dataReadWhole, so a failed load is retried before anything is written.
 */
#include "SchoolsPage.h"

#include "ChartOrTableView.h"
#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "ReportRun.h"
#include "SaveChartPicture.h"
#include "TextGridView.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "dialogs/ChartOptionsForm.h"
#include "formats/ResultFiles.h"
#include "report/TableReports.h"
#include "stats/FirstViews.h"
#include "stats/SchoolsView.h"
#include "stats/Selectors.h"
#include "stats/TextExports.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace workstation {

SchoolsPage::SchoolsPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsSchools", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Результати по місцю проведення")));
    m_selector = new RegionPlaceSelector("cbSchoolsObl", "cbSchoolsMisce", "Label2", "",
                                         RegionPlaceSelector::Classes::None, this);
    page->addWidget(m_selector);

    auto *charts = new QWidget(this);
    auto *chartsLayout = new QVBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    Chart1 = new ChartPanel(charts);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    chartsLayout->addWidget(Chart1, 1);
    auto *chartButtons = new QHBoxLayout;
    BitBtn29 = namedButton(charts, "BitBtn29", QStringLiteral("  Текстовий вигляд"),
                           QStyle::SP_FileDialogDetailedView);
    chartButtons->addWidget(BitBtn29);
    BitBtn12 = namedButton(charts, "BitBtn12", QStringLiteral(" Діаграма"));
    chartButtons->addWidget(BitBtn12);
    BitBtn10 = namedButton(charts, "BitBtn10", QStringLiteral("    Експорт   в   *.bmp"),
                           QStyle::SP_DialogSaveButton);
    chartButtons->addWidget(BitBtn10);
    chartButtons->addStretch(1);
    chartsLayout->addLayout(chartButtons);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *tableLayout = new QHBoxLayout(Panel5);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    StringGrid3 = new TextGridView("StringGrid3", Panel5);
    tableLayout->addWidget(StringGrid3, 1);
    auto *side = new QVBoxLayout;
    CheckBox11 = checkBox(Panel5, "CheckBox11", QStringLiteral("  По областях"));
    side->addWidget(CheckBox11);
    side->addStretch(1);
    BitBtn32 = namedButton(Panel5, "BitBtn32", QStringLiteral("  Експорт в файл"),
                           QStyle::SP_DialogSaveButton);
    side->addWidget(BitBtn32);
    btSchoolsPrint = namedButton(Panel5, "btSchoolsPrint", QStringLiteral("   Друкувати"));
    side->addWidget(btSchoolsPrint);
    BitBtn30 =
        namedButton(Panel5, "BitBtn30", QStringLiteral("  Графічний вигляд"), QStyle::SP_ArrowBack);
    side->addWidget(BitBtn30);
    tableLayout->addLayout(side);
    // The view switches between the charts widget and Panel5; the lambda is how it builds the
    // table, from the current records and the state of CheckBox11.
    m_views = new ChartOrTableView(
        charts, Panel5, StringGrid3,
        [this](stats::TextGrid &grid) { return buildSchoolsTable(grid); }, this);
    page->addWidget(m_views, 1);

    // Only the printed table writes to this status bar: the page printed.
    StatusBar6 = statusBar(this, "StatusBar6", {}).bar;
    page->addWidget(StatusBar6);

    onSignal(m_selector, &RegionPlaceSelector::regionActivated, &SchoolsPage::cbSchoolsOblChange);
    onSignal(m_selector, &RegionPlaceSelector::placeActivated, &SchoolsPage::cbSchoolsMisceChange);
    onSignal(BitBtn29, &QPushButton::clicked, &SchoolsPage::BitBtn29Click);
    // BitBtn30 goes to the same handler as BitBtn29, so both buttons call toggle on the view.
    onSignal(BitBtn30, &QPushButton::clicked, &SchoolsPage::BitBtn29Click);
    onSignal(BitBtn12, &QPushButton::clicked, &SchoolsPage::BitBtn12Click);
    onSignal(BitBtn10, &QPushButton::clicked, &SchoolsPage::BitBtn10Click);
    onSignal(CheckBox11, &QCheckBox::clicked, &SchoolsPage::CheckBox11Click);
    onSignal(BitBtn32, &QPushButton::clicked, &SchoolsPage::BitBtn32Click);
    onSignal(btSchoolsPrint, &QPushButton::clicked, &SchoolsPage::btSchoolsPrintClick);

    // Draws the chart once at construction; the page is not loaded yet (Tag is 0), so no record is
    // looked up and the chart starts empty.
    cbSchoolsMisceChange();
}

void SchoolsPage::markStale() {
    StatsPage::markStale();
    m_views->markStale();
}

bool SchoolsPage::load() {
    stats::ResultStore &data = m_context.results;
    // On a failed read showLoadReport has already emptied the page and shown the boxes; returning
    // false keeps the page stale, so the next visit reads again.
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder))) {
        // Emptied before the box opened: no table, chart or choice of another folder, nor of part
        // of this one.
        return false;
    }
    // The first view gives both the starting choice and its chart; the chart is rendered here
    // directly because filling the selector raises none of its signals.
    const stats::SchoolsFirstView view = stats::schoolsFirstView(data, m_context.chartStyles);
    m_selector->showStartingChoice(view.choice);
    Chart1->render(view.chart);
    m_views->reloaded();
    return true;
}

void SchoolsPage::showNoData() {
    m_views->showNoData();
    m_selector->showNoData();
    // Redraws the chart after the selector is reset; showNoData runs while the page is not loaded,
    // so the chart comes out empty.
    cbSchoolsMisceChange();
}

void SchoolsPage::cbSchoolsOblChange() {
    const int region = m_selector->region();
    // The place list is shown only for a single region; with region 0 it stays hidden and key()
    // falls back to the region number. Refilling selects the first place, so every region change
    // starts from that item.
    m_selector->setPlaces(stats::placeItems(m_context.results.ShkolaList, region), region != 0);
    cbSchoolsMisceChange();
}

void SchoolsPage::cbSchoolsMisceChange() {
    // Until a load reads shkola.dat whole, the chart stays empty.
    const contest::TShkola *record =
        loaded() ? stats::findRecord(m_context.results.ShkolaList, m_selector->key()) : nullptr;
    Chart1->render(stats::schoolsChart(record, m_selector->title(false), m_context.chartStyles));
}

void SchoolsPage::BitBtn29Click() {
    // When toggle returns false, the places are refilled and the chart redrawn from the current
    // region, which also sends the place list back to its first item.
    if (!m_views->toggle())
        cbSchoolsOblChange();
}

void SchoolsPage::BitBtn12Click() {
    // Accepted options change chartStyles; the redraw goes through cbSchoolsOblChange, so the
    // place choice is reset too.
    if (editChartOptions(stats::ChartOptionsDialog::Schools, m_context.chartStyles, this))
        cbSchoolsOblChange();
}

void SchoolsPage::BitBtn10Click() {
    // After a failed load this reads again; when that read fails as well, its error has been shown
    // and nothing is saved.
    if (!dataReadWhole())
        return;
    saveChartPicture(*Chart1, m_context.dataFolder, stats::ChartPicture::Schools,
                     pictureSelection(*m_selector), this);
}

const stats::TextGrid *SchoolsPage::schoolsTable() {
    return tableToWrite(*m_views);
}

bool SchoolsPage::buildSchoolsTable(stats::TextGrid &grid) {
    const stats::ResultStore &data = m_context.results;
    // A checked CheckBox11 gives rows per region instead of per place; building always reports
    // success.
    grid = stats::schoolsTable(data.ShkolaList, data.NazvaList, CheckBox11->isChecked());
    return true;
}

void SchoolsPage::CheckBox11Click() {
    m_views->showTable();
}

void SchoolsPage::BitBtn32Click() {
    const stats::TextGrid *table = schoolsTable();
    if (!table)
        return;
    if (const text::Status written = stats::exportShkoly(m_context.dataFolder, *table); !written)
        MessageBoxes::error(written.error(), this);
}

void SchoolsPage::btSchoolsPrintClick() {
    const stats::TextGrid *grid = schoolsTable();
    if (!grid)
        return;
    const stats::TextGrid &table = *grid;
    const bool byRegions = CheckBox11->isChecked();
    // The body captures table and byRegions by reference; runReport calls it before it returns, so
    // both are still alive while the pages print.
    runReport(
        m_context, this, [this](const QString &text) { StatusBar6->showMessage(text); },
        [&](report::ReportCanvas &canvas, const report::PageProgress &progress) {
            return report::printSchoolTable(canvas, m_context.printFont, table, byRegions,
                                            progress);
        });
}

} // namespace workstation
