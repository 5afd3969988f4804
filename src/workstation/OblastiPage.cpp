/*
 * Builds the regions page, a pie chart above a grid of merge options and the chart's two buttons,
 * and redraws the pie whenever a choice changes. The option states live in m_controls: each
 * handler tells it what happened, showControls copies its states onto the widgets, and
 * FillRegionPie rebuilds the chart from the results, the colours and the widgets' current values.
 * load reads the school file into the shared results and keeps in m_dataRead whether that worked;
 * while it is false, the pie is built from an empty store.
 */
#include "OblastiPage.h"

#include "PageWidgets.h"
#include "SaveChartPicture.h"
#include "WorkstationContext.h"
#include "common/ChartPanel.h"
#include "common/MessageBoxes.h"
#include "dialogs/ChartOptionsForm.h"
#include "formats/ResultFiles.h"
#include "stats/FirstViews.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace workstation {

namespace {

// Named radio button that never unchecks its partner by itself; both states come from m_controls
// through showControls.
QRadioButton *radioButton(QWidget *parent, const char *name) {
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(QLatin1StringView(name));
    // The page unchecks both at times: it keeps them apart itself.
    radio->setAutoExclusive(false);
    return radio;
}

// Threshold field of at most five characters; its text reaches regionsView as typed, unparsed
// here.
QLineEdit *thresholdEdit(QWidget *parent, const char *name) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1StringView(name));
    edit->setMaxLength(5);
    edit->setFixedWidth(60);
    return edit;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1StringView(name));
    return l;
}

} // namespace

OblastiPage::OblastiPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsOblasti", parent) {
    // The chart gets stretch 1, so it takes all spare height and the options and buttons keep
    // their own.
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Розподіл учасників конкурсу по областях")));
    Chart5 = new ChartPanel(this);
    Chart5->setObjectName(QStringLiteral("Chart5"));
    page->addWidget(Chart5, 1);

    // Columns 0 to 3 hold the threshold rows; column 4 stretches, which pushes CheckBox3 and
    // CheckBox10 to the right edge.
    auto *options = new QGridLayout;
    CheckBox1 = checkBox(this, "CheckBox1", QStringLiteral(" Не показувати області з менше ніж"));
    RadioButton1 = radioButton(this, "RadioButton1");
    Edit2 = thresholdEdit(this, "Edit2");
    Label7 = label(this, "Label7", QStringLiteral("учасників"));
    RadioButton2 = radioButton(this, "RadioButton2");
    Edit3 = thresholdEdit(this, "Edit3");
    Label8 = label(this, "Label8", QStringLiteral("% учасників"));
    CheckBox3 = checkBox(this, "CheckBox3", QStringLiteral("  Показати решта областей"));
    CheckBox10 = checkBox(this, "CheckBox10", QStringLiteral(" Тільки спецкласи"));
    options->addWidget(CheckBox1, 0, 0);
    options->addWidget(RadioButton1, 0, 1);
    options->addWidget(Edit2, 0, 2);
    options->addWidget(Label7, 0, 3);
    options->addWidget(CheckBox3, 0, 5);
    options->addWidget(RadioButton2, 1, 1);
    options->addWidget(Edit3, 1, 2);
    options->addWidget(Label8, 1, 3);
    options->addWidget(CheckBox10, 1, 5);
    options->setColumnStretch(4, 1);
    page->addLayout(options);
    const ChartButtons buttons = chartButtons(this, "BitBtn22", "BitBtn2");
    page->addLayout(buttons.row);

    onSignal(CheckBox1, &QCheckBox::clicked, &OblastiPage::CheckBox1Click);
    // Both radios share one handler; m_countChosen records which one was clicked before
    // RadioButton1Click passes it to m_controls.
    for (QRadioButton *radio : {RadioButton1, RadioButton2})
        connectGuarded(radio, &QRadioButton::clicked, this, [this, radio] {
            m_countChosen = radio == RadioButton1;
            RadioButton1Click();
        });
    // Typing in either threshold field runs Edit2Change.
    for (QLineEdit *edit : {Edit2, Edit3})
        onSignal(edit, &QLineEdit::textChanged, &OblastiPage::Edit2Change);
    // These two boxes change only what the pie shows, not any control state, so they just redraw.
    for (QCheckBox *box : {CheckBox3, CheckBox10})
        onSignal(box, &QCheckBox::clicked, &OblastiPage::CheckBox3Click);
    onSignal(buttons.options, &QPushButton::clicked, &OblastiPage::BitBtn22Click);
    onSignal(buttons.picture, &QPushButton::clicked, &OblastiPage::BitBtn2Click);

    // The states go on the widgets before the first redraw reads them; with m_dataRead still false
    // the first pie is empty.
    showControls();
    FillRegionPie();
}

// The pie is redrawn only when editChartOptions returns true.
void OblastiPage::BitBtn22Click() {
    if (editChartOptions(stats::ChartOptionsDialog::Regions, m_context.chartStyles, this))
        FillRegionPie();
}

void OblastiPage::BitBtn2Click() {
    // Without a whole read nothing is saved; the picture is taken from what Chart5 shows now.
    if (!dataReadWhole())
        return;
    saveChartPicture(*Chart5, m_context.dataFolder, stats::ChartPicture::Regions, {}, this);
}

bool OblastiPage::load() {
    // showLoadReport's answer on the load result becomes m_dataRead, which decides what every
    // later redraw reads.
    m_dataRead = showLoadReport(m_context.results.LoadShkolaFile(m_context.dataFolder));
    // A failed read shows no pie of another folder, nor of part of this one.
    FillRegionPie();
    return m_dataRead;
}

bool OblastiPage::FillRegionPie() {
    static const stats::ResultStore none;
    // Without a whole read the view is built from a static empty store, never from results of an
    // earlier or partial load.
    const stats::RegionsView view =
        stats::regionsView(m_dataRead ? m_context.results : none, m_context.chartStyles,
                           {RadioButton1->isChecked(), Edit2->text(), RadioButton2->isChecked(),
                            Edit3->text(), CheckBox10->isChecked(), CheckBox3->isChecked()});
    // The chart is rendered even when the view carries an error, so the old pie is replaced before
    // the error box appears.
    Chart5->render(view.chart);
    if (!view.error.isEmpty()) {
        MessageBoxes::error(view.error, this);
        return false;
    }
    return true;
}

void OblastiPage::showNoData() {
    // A pie without slices, whatever the threshold reads (told at the redraw).
    Chart5->render(stats::regionPie({}, m_context.chartStyles, -1, CheckBox10->isChecked(),
                                    CheckBox3->isChecked()));
}

void OblastiPage::showControls() {
    const stats::RegionControls &c = m_controls;
    CheckBox1->setChecked(c.mergeChecked);
    // Both radios and their labels are enabled together, while their checked states are set one by
    // one, which lets both end unchecked.
    for (QWidget *w : {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
                       static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8)})
        w->setEnabled(c.radiosEnabled);
    RadioButton1->setChecked(c.byCountChecked);
    RadioButton2->setChecked(c.byPercentChecked);
    Edit2->setEnabled(c.countEditEnabled);
    Edit3->setEnabled(c.percentEditEnabled);
    CheckBox3->setEnabled(c.footCheckEnabled);
}

void OblastiPage::CheckBox1Click() {
    // m_controls learns whether each threshold field is empty, alongside the merge box's new
    // state, before the widgets follow it.
    m_controls.mergeClicked(CheckBox1->isChecked(), Edit2->text().isEmpty(),
                            Edit3->text().isEmpty());
    showControls();
    FillRegionPie();
}

void OblastiPage::RadioButton1Click() {
    // m_countChosen was set by the click lambda just before this call.
    m_controls.modeChosen(m_countChosen);
    showControls();
    FillRegionPie();
}

void OblastiPage::Edit2Change() {
    // A threshold that is no number ends the handler with its error box.
    if (!FillRegionPie())
        return;
    // Control states change only after a successful redraw, so a threshold that is no number
    // leaves them as they were.
    m_controls.editChanged();
    showControls();
}

void OblastiPage::CheckBox3Click() {
    FillRegionPie();
}

} // namespace workstation
