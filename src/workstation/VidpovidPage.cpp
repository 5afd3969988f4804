/*
 * Shows, for one task, a pie of the answer options pupils marked for the chosen region, place and
 * class stream. Beside it are the task tiles 1..30 and the option tiles lit for the options the
 * answer key takes as right. Selector signals, tile clicks and the constructor all end in
 * cbVidpovidiMisceChange, which finds the answers and school records by the selector's key and
 * renders the pie. The class and task changes first relight the option tiles from the key.
 * SelectedTask is the state shared by the tile colours, the key lookup and the pie. Until load has
 * read both files, the pie is drawn with no records.
 */
#include "VidpovidPage.h"

#include "PageWidgets.h"
#include "RegionPlaceSelector.h"
#include "SaveChartPicture.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "common/TileWidget.h"
#include "formats/VidpovidFile.h"
#include "stats/AnswersView.h"
#include "stats/FirstViews.h"
#include "stats/Selectors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace workstation {

namespace {

// Every tile gets the same bold caption and the same fixed 28 by 22 size. The tag carries the task
// or option number, which selectTask and the layout read back.
TileWidget *panel(QWidget *parent, const QString &name, const QString &caption, int tag) {
    auto *tile = new TileWidget(caption, tag, parent);
    tile->setObjectName(name);
    tile->setBold(true);
    tile->setFixedSize(28, 22);
    return tile;
}

} // namespace

VidpovidPage::VidpovidPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsVidpovid", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Варіанти відповідей учасників конкурсу")));
    m_selector =
        new RegionPlaceSelector("cbVidpovidiObl", "cbVidpovidiMisce", "Label6", "cbVidpovidiKlas",
                                RegionPlaceSelector::Classes::NineOnly, this);
    page->addWidget(m_selector);

    auto *body = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Задача:"), this));
    // Tasks 1-10 in the left column, 11-20 in the middle, 21-30 on the right.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *tasks = new QGridLayout(Panel3);
    tasks->setContentsMargins(0, 0, 0, 0);
    tasks->setSpacing(2);
    for (int t = 1; t <= contest::TaskCount; ++t) {
        // Object names run Panel10..Panel39 for tasks 1..30 (9 + t), and the caption is the task
        // number that Panel10Click reads back.
        TileWidget *tile =
            panel(Panel3, QStringLiteral("Panel%1").arg(9 + t), QString::number(t), t);
        // Row is (t-1)%10 and column is (t-1)/10. For example, task 11 goes to row 0, column 1,
        // and task 30 goes to row 9, column 2.
        tasks->addWidget(tile, (t - 1) % 10, (t - 1) / 10);
        connectGuarded(tile, &TileWidget::clicked, this, &VidpovidPage::Panel10Click);
        m_taskPanels.append(tile);
    }
    side->addWidget(Panel3);
    side->addSpacing(12);
    side->addWidget(new QLabel(QStringLiteral("Правильні відповіді:"), this));
    // The right options of the key; they take no clicks.
    Panel40 = new QWidget(this);
    Panel40->setObjectName(QStringLiteral("Panel40"));
    auto *options = new QHBoxLayout(Panel40);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(2);
    const char *optionNames[] = {"Panel41", "Panel60", "Panel70", "Panel42", "Panel59"};
    for (int k = 1; k <= contest::OptionCount; ++k) {
        TileWidget *tile =
            panel(Panel40, QLatin1StringView(optionNames[k - 1]), stats::optionLetter(k), k);
        // Each option tile starts in the "not right" look; showRightOptions relights the tiles
        // once a key entry is known.
        const stats::PanelLook look = stats::optionPanelLook(false);
        tile->setLook(look.color, look.fontColor);
        options->addWidget(tile);
        m_optionPanels.append(tile);
    }
    options->addStretch(1);
    side->addWidget(Panel40);
    side->addStretch(1);
    body->addLayout(side);
    Chart7 = new ChartPanel(this);
    Chart7->setObjectName(QStringLiteral("Chart7"));
    body->addWidget(Chart7, 1);
    page->addLayout(body, 1);
    // This page's chart has no options: its options button stays disabled.
    const ChartButtons buttons = chartButtons(this, "BitBtn17", "BitBtn14");
    buttons.options->setEnabled(false);
    page->addLayout(buttons.row);

    onSignal(m_selector, &RegionPlaceSelector::regionActivated,
             &VidpovidPage::cbVidpovidiOblChange);
    onSignal(m_selector, &RegionPlaceSelector::placeActivated,
             &VidpovidPage::cbVidpovidiMisceChange);
    onSignal(m_selector, &RegionPlaceSelector::classActivated,
             &VidpovidPage::cbVidpovidiKlasChange);
    onSignal(buttons.picture, &QPushButton::clicked, &VidpovidPage::BitBtn14Click);
    // Colours the task tiles for the start-up task before anything is drawn.
    selectTask(SelectedTask);
    // Draws once at construction; loaded() is still false then, so the pie gets null records.
    cbVidpovidiMisceChange();
}

void VidpovidPage::selectTask(int task) {
    SelectedTask = task;
    // Only the tile whose tag equals task gets the selected colour. Every other tile gets the
    // plain one, so a task outside 1..30 leaves no tile lit.
    for (TileWidget *tile : std::as_const(m_taskPanels))
        tile->setColorValue(stats::taskPanelColour(tile->tag() == task));
}

bool VidpovidPage::load() {
    stats::ResultStore &data = m_context.results;
    // The answers file is read only after the school file loaded. A failure in either returns
    // false, and the base class then decides what is shown.
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder)) ||
        !showLoadReport(data.LoadVidpovidFile(m_context.dataFolder))) {
        // Emptied before the box opened: no chart or choice of another folder, nor of part of this
        // one.
        return false;
    }
    // One call gives the selector's starting choice, the right options of the current task and the
    // chart, so all three agree after a load.
    const stats::AnswersFirstView view =
        stats::answersFirstView(data, m_context.answerKey, SelectedTask, m_context.chartStyles);
    m_selector->showStartingChoice(view.choice);
    showRightOptions(view.right);
    Chart7->render(view.chart);
    return true;
}

void VidpovidPage::showNoData() {
    m_selector->showNoData();
    cbVidpovidiMisceChange();
}

void VidpovidPage::Panel10Click(TileWidget *panel) {
    // The task number comes from the tile's caption.
    selectTask(panel->caption().toInt());
    // Going through the class handler relights the right options for the new task and then redraws
    // the pie.
    cbVidpovidiKlasChange();
}

void VidpovidPage::cbVidpovidiKlasChange() {
    // The selector's class index counts from 0, while the key and the pie count class numbers from
    // 1. For example, index 0 becomes class 1.
    const int klass = m_selector->classIndex() + 1;
    showRightOptions(stats::rightOptions(m_context.answerKey.entry(klass, SelectedTask)));
    cbVidpovidiMisceChange();
}

void VidpovidPage::showRightOptions(const std::array<bool, contest::OptionCount> &right) {
    // Runs over the tile list; right[k] belongs to the k-th tile, so index 0 lights the first
    // tile, А.
    for (int k = 0; k < m_optionPanels.size(); ++k) {
        const stats::PanelLook look = stats::optionPanelLook(right[static_cast<size_t>(k)]);
        m_optionPanels[k]->setLook(look.color, look.fontColor);
    }
}

void VidpovidPage::cbVidpovidiOblChange() {
    // Region 0 stands for all regions; the second argument to setPlaces is false only for it.
    const int region = m_selector->region();
    // With all regions the hidden place list still holds "Вся область".
    m_selector->setPlaces(stats::placeItems(m_context.results.VidpovidList, region, true),
                          region != 0);
    cbVidpovidiMisceChange();
}

void VidpovidPage::cbVidpovidiMisceChange() {
    const stats::ResultStore &data = m_context.results;
    const QByteArray key = m_selector->key();
    // Until a load reads the files whole, the pie stays empty.
    const bool shown = loaded();
    // Both records are looked up by the same key, so the answer counts and the school record
    // describe one place or region.
    Chart7->render(stats::answersPie(shown ? stats::findRecord(data.VidpovidList, key) : nullptr,
                                     shown ? stats::findRecord(data.ShkolaList, key) : nullptr,
                                     m_selector->classIndex() + 1, SelectedTask,
                                     m_selector->title(), m_context.chartStyles));
}

void VidpovidPage::BitBtn14Click() {
    // When the data was not read whole, nothing is saved.
    if (!dataReadWhole())
        return;
    // This picture is saved with an empty selection, unlike the tasks page, which passes the
    // selector's choice.
    saveChartPicture(*Chart7, m_context.dataFolder, stats::ChartPicture::Answers, {}, this);
}

} // namespace workstation
