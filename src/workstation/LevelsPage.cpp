/*
 * Shows participants and average marks per level, either as two tabbed charts or as a text table
 * with a sort order and per-class and per-region options. A region and place selector chooses the
 * shkola record to chart; choosing a region refills its places and then redraws the charts. load
 * reads shkola.dat through the shared result store and fills the selector, the charts and the
 * status panels from a first view. The table is built on demand by buildLevelsTable, and the
 * export and print buttons write it.
 */
#include "LevelsPage.h"

#include "ChartOrTableView.h"
#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "ReportRun.h"
#include "SaveChartPicture.h"
#include "TextGridView.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "common/TextConv.h"
#include "dialogs/ChartOptionsForm.h"
#include "formats/ResultFiles.h"
#include "report/TableReports.h"
#include "stats/FirstViews.h"
#include "stats/Selectors.h"
#include "stats/TextExports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workstation {

LevelsPage::LevelsPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsLevels", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(
        pageHeading(this, QStringLiteral("Розподіл учасників та середній бал по рівнях")));
    // Classes::None: this selector offers a region and a place but no class.
    m_selector = new RegionPlaceSelector("cbLevelsObl", "cbLevelsMisce", "Label14", "",
                                         RegionPlaceSelector::Classes::None, this);
    page->addWidget(m_selector);

    auto *charts = new QWidget(this);
    auto *chartsLayout = new QVBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(charts);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    Chart3 = new ChartPanel(PageControl2);
    Chart3->setObjectName(QStringLiteral("Chart3"));
    Chart4 = new ChartPanel(PageControl2);
    Chart4->setObjectName(QStringLiteral("Chart4"));
    PageControl2->addTab(Chart3, QStringLiteral("Кількість учасників"));
    PageControl2->addTab(Chart4, QStringLiteral("Середній бал"));
    chartsLayout->addWidget(PageControl2, 1);
    auto *chartButtons = new QHBoxLayout;
    BitBtn23 = namedButton(charts, "BitBtn23", QStringLiteral("  Текстовий вигляд"),
                           QStyle::SP_FileDialogDetailedView);
    chartButtons->addWidget(BitBtn23);
    BitBtn15 = namedButton(charts, "BitBtn15", QStringLiteral(" Діаграма"));
    chartButtons->addWidget(BitBtn15);
    BitBtn13 = namedButton(charts, "BitBtn13", QStringLiteral("    Експорт   в   *.bmp"),
                           QStyle::SP_DialogSaveButton);
    chartButtons->addWidget(BitBtn13);
    chartButtons->addStretch(1);
    chartsLayout->addLayout(chartButtons);

    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto *tableLayout = new QHBoxLayout(Panel7);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    StringGrid2 = new TextGridView("StringGrid2", Panel7);
    tableLayout->addWidget(StringGrid2, 1);
    auto *side = new QVBoxLayout;
    auto *sortBox = new QGroupBox(QStringLiteral("Сортування"), Panel7);
    sortBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto *sortLayout = new QVBoxLayout(sortBox);
    RadioGroup1 = new QButtonGroup(sortBox);
    const QString orders[] = {QStringLiteral("За кодом"), QStringLiteral("За кількістю учасників"),
                              QStringLiteral("За середнім балом")};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(orders[i], sortBox);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        RadioGroup1->addButton(radio, i);
        sortLayout->addWidget(radio);
    }
    RadioGroup1->button(0)->setChecked(true);
    side->addWidget(sortBox);
    CheckBox2 = checkBox(Panel7, "CheckBox2", QStringLiteral("  По класах"));
    CheckBox9 = checkBox(Panel7, "CheckBox9", QStringLiteral("  По областях"));
    side->addWidget(CheckBox2);
    side->addWidget(CheckBox9);
    side->addStretch(1);
    BitBtn26 = namedButton(Panel7, "BitBtn26", QStringLiteral("  Експорт в файл"),
                           QStyle::SP_DialogSaveButton);
    side->addWidget(BitBtn26);
    btLevelsPrint = namedButton(Panel7, "btLevelsPrint", QStringLiteral("   Друкувати"));
    side->addWidget(btLevelsPrint);
    BitBtn24 =
        namedButton(Panel7, "BitBtn24", QStringLiteral("  Графічний вигляд"), QStyle::SP_ArrowBack);
    side->addWidget(BitBtn24);
    tableLayout->addLayout(side);
    // ChartOrTableView switches between the charts widget and Panel7 and calls buildLevelsTable
    // whenever StringGrid2 has to be filled.
    m_views = new ChartOrTableView(
        charts, Panel7, StringGrid2,
        [this](stats::TextGrid &grid) { return buildLevelsTable(grid); }, this);
    page->addWidget(m_views, 1);

    // Panel 0 shows the region or institution name, panel 1 the participants text and panel 2 the
    // average text.
    const StatusPanels status = statusBar(this, "StatusBar3", {400, 200, 50});
    StatusBar3 = status.panels;
    page->addWidget(status.bar);

    onSignal(m_selector, &RegionPlaceSelector::regionActivated, &LevelsPage::cbLevelsOblChange);
    onSignal(m_selector, &RegionPlaceSelector::placeActivated, &LevelsPage::cbLevelsMisceChange);
    onSignal(BitBtn23, &QPushButton::clicked, &LevelsPage::BitBtn23Click);
    // Both buttons go to the same handler, which toggles between the chart view and the table
    // view.
    onSignal(BitBtn24, &QPushButton::clicked, &LevelsPage::BitBtn23Click);
    onSignal(BitBtn15, &QPushButton::clicked, &LevelsPage::BitBtn15Click);
    onSignal(BitBtn13, &QPushButton::clicked, &LevelsPage::BitBtn13Click);
    onSignal(RadioGroup1, &QButtonGroup::idClicked, &LevelsPage::RadioGroup1Click);
    // The per-class box only changes how the table is built, so it shares the sort handler's table
    // rebuild.
    onSignal(CheckBox2, &QCheckBox::clicked, &LevelsPage::RadioGroup1Click);
    onSignal(CheckBox9, &QCheckBox::clicked, &LevelsPage::CheckBox9Click);
    onSignal(BitBtn26, &QPushButton::clicked, &LevelsPage::BitBtn26Click);
    onSignal(btLevelsPrint, &QPushButton::clicked, &LevelsPage::btLevelsPrintClick);

    // Until the page is first loaded: the all-regions choice and empty charts.
    cbLevelsMisceChange();
}

void LevelsPage::markStale() {
    StatsPage::markStale();
    // The view switcher is told as well, so that its table is not reused after the data changes.
    m_views->markStale();
}

bool LevelsPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder))) {
        // Emptied before the box opened: no table, chart or choice of another folder, nor of part
        // of this one.
        return false;
    }
    // The participants text and the averages text come together: the averages text is set only
    // when the participants text is present.
    const stats::LevelsFirstView view = stats::levelsFirstView(data, m_context.chartStyles);
    m_selector->showStartingChoice(view.choice);
    Chart3->render(view.charts.participants);
    Chart4->render(view.charts.averages);
    StatusBar3[0]->setText(view.regionStatus);
    if (view.participantsStatus) {
        StatusBar3[1]->setText(*view.participantsStatus);
        StatusBar3[2]->setText(*view.averageStatus);
    }
    m_views->reloaded();
    return true;
}

void LevelsPage::showNoData() {
    m_views->showNoData();
    m_selector->showNoData();
    for (QLabel *panel : StatusBar3)
        panel->clear();
    // While nothing is loaded, this renders empty charts and leaves the cleared panels as they
    // are.
    cbLevelsMisceChange();
}

void LevelsPage::cbLevelsOblChange() {
    StatusBar3[0]->setText(stats::regionStatusText(m_selector->regionText()));
    const int region = m_selector->region();
    // The flag passed with the places is false only for region index 0.
    m_selector->setPlaces(stats::placeItems(m_context.results.ShkolaList, region), region != 0);
    cbLevelsMisceChange();
}

void LevelsPage::cbLevelsMisceChange() {
    const stats::ResultStore &data = m_context.results;
    // Until a load reads shkola.dat whole, the charts stay empty.
    const contest::TShkola *record =
        loaded() ? stats::findRecord(data.ShkolaList, m_selector->key()) : nullptr;
    // With no record, as before a load or for a key not found in ShkolaList, both charts are drawn
    // empty and the status texts are left untouched.
    const stats::LevelsCharts charts =
        stats::levelsCharts(record, data.TotalShkola(), m_context.chartStyles);
    Chart3->render(charts.participants);
    Chart4->render(charts.averages);
    if (!record)
        return;
    if (m_selector->placeShown()) {
        // Place index 0 stands for the whole region and shows the region text; any other place
        // shows the institution's name from NazvaList, or nothing when the name is not found
        // there.
        if (m_selector->placeIndex() > 0) {
            const QByteArray *name = stats::institutionName(data.NazvaList, record->Code.view());
            StatusBar3[0]->setText(name ? QStringLiteral("  ") + ui(*name) : QString());
        } else {
            StatusBar3[0]->setText(stats::regionStatusText(m_selector->regionText()));
        }
    }
    StatusBar3[1]->setText(stats::participantsStatusText(*record));
    StatusBar3[2]->setText(stats::averageStatusText(*record));
}

void LevelsPage::BitBtn23Click() {
    // When toggle returns true the status panels are emptied; otherwise cbLevelsOblChange refills
    // the places and redraws the charts and status texts.
    if (m_views->toggle()) {
        for (QLabel *panel : StatusBar3)
            panel->clear();
    } else {
        cbLevelsOblChange();
    }
}

void LevelsPage::BitBtn15Click() {
    // New chart styles take effect by running the region change again, which redraws both charts.
    if (editChartOptions(stats::ChartOptionsDialog::Levels, m_context.chartStyles, this))
        cbLevelsOblChange();
}

void LevelsPage::BitBtn13Click() {
    // Pictures are saved only from data that was read whole.
    if (!dataReadWhole())
        return;
    // The averages chart is saved only when the participants chart was.
    const stats::PictureSelection selection = pictureSelection(*m_selector);
    if (saveChartPicture(*Chart3, m_context.dataFolder, stats::ChartPicture::Participants,
                         selection, this))
        saveChartPicture(*Chart4, m_context.dataFolder, stats::ChartPicture::Averages, selection,
                         this);
}

stats::LevelsOrder LevelsPage::order() const {
    // checkedId is -1 when no radio is checked; clamping it to 0 gives ByCode.
    return static_cast<stats::LevelsOrder>(std::max(0, RadioGroup1->checkedId()));
}

const stats::TextGrid *LevelsPage::levelsTable() {
    return tableToWrite(*m_views);
}

bool LevelsPage::buildLevelsTable(stats::TextGrid &grid) {
    stats::ResultStore &data = m_context.results;
    const contest::RecordList<contest::TShkola> *source = &data.ShkolaList;
    // A shared empty list to point at when a sorted file could not be read; the result compares
    // against its address.
    static const contest::RecordList<contest::TShkola> none;
    switch (order()) {
    case stats::LevelsOrder::ByCode:
        break;
    case stats::LevelsOrder::ByPupils:
        // Each sorted order reads its own file again on every build and reports any read problems
        // before the table is made.
        showReport(data.LoadShkolaByPupils(m_context.dataFolder));
        source = data.ShkolaByPupils ? data.ShkolaByPupils.get() : &none;
        break;
    case stats::LevelsOrder::ByAverage:
        showReport(data.LoadShkolaByAverage(m_context.dataFolder));
        source = data.ShkolaByAverage ? data.ShkolaByAverage.get() : &none;
        break;
    }
    grid =
        stats::levelsTable(*source, data.NazvaList, CheckBox9->isChecked(), CheckBox2->isChecked());
    // A sorted list that could not be read shows an empty table, which is
    // built again (and its read tried again) before it is written.
    return source != &none;
}

void LevelsPage::RadioGroup1Click() {
    m_views->showTable();
}

void LevelsPage::CheckBox9Click() {
    m_views->showTable();
}

void LevelsPage::BitBtn26Click() {
    const stats::TextGrid *table = levelsTable();
    // A null table means there is nothing to write, and then no file is touched.
    if (!table)
        return;
    if (const text::Status written = stats::exportKlasy(m_context.dataFolder, *table); !written)
        MessageBoxes::error(written.error(), this);
}

void LevelsPage::btLevelsPrintClick() {
    const stats::TextGrid *grid = levelsTable();
    if (!grid)
        return;
    const stats::TextGrid &table = *grid;
    const bool perClass = CheckBox2->isChecked();
    runReport(
        m_context, this, [this](const QString &text) { StatusBar3[0]->setText(text); },
        [&](report::ReportCanvas &canvas, const report::PageProgress &progress) {
            return report::printClassTable(canvas, m_context.printFont, table, perClass, progress);
        });
}

} // namespace workstation
