/*
 * Builds the winners list page: a place list, three filter boxes, three counters, a pupils table
 * backed by PupilListModel, export and print buttons and a two-panel status bar. A load reads the
 * school records, fills the place list and then builds the pupils list through cbUchniMisceChange
 * and FillPupilGrid; each change of place or filter builds the list anew. m_listStale tells
 * whether the shown list was read whole: markStale, showNoData and a failed build set it, and
 * export and pupilList rebuild first while it is set. Double-clicking a pupil's row opens that
 * pupil's card.
 */
#include "UchniPage.h"

#include "PageWidgets.h"
#include "TextGridView.h"
#include "UchniPrintOptions.h"
#include "WorkstationContext.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/TextConv.h"
#include "common/WaitCursor.h"
#include "dialogs/AnswerForm1.h"
#include "formats/ResultFiles.h"
#include "stats/FirstViews.h"
#include "stats/Selectors.h"
#include "stats/TextExports.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace workstation {

// Shows a pupils list; row 0 of the list is the header, so view row r is list
// row r + 1. Cell texts are made when the view asks for them.
class PupilListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setList(stats::PupilList list) {
        beginResetModel();
        m_list = std::move(list);
        endResetModel();
    }
    const stats::PupilList &list() const { return m_list; }

    int rowCount(const QModelIndex &parent = {}) const override {
        // Row 0 of the list is the heading, shown as the view's header, so it is not counted.
        return parent.isValid() ? 0 : m_list.rowCount() - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : stats::PupilList::columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::DisplayRole)
            return m_list.cell(index.row() + 1, index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_list.cell(0, section);
        return {};
    }

private:
    stats::PupilList m_list;
};

namespace {

QLabel *counter(QWidget *parent, const char *name) {
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(50);
    return label;
}

} // namespace

UchniPage::UchniPage(WorkstationContext &context, QWidget *parent)
    : StatsPage(context, "tsUchni", parent) {
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Список переможців конкурсу")));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(stats::placeLabelText(), this));
    cbUchniMisce = new QComboBox(this);
    cbUchniMisce->setObjectName(QStringLiteral("cbUchniMisce"));
    // Wide enough for "Всі учасники разом" however the row is squeezed.
    cbUchniMisce->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbUchniMisce->setMinimumContentsLength(20);
    row->addWidget(cbUchniMisce);
    row->addSpacing(24);
    CheckBox12 = checkBox(this, "CheckBox12", stats::specialsCaption());
    CheckBox5 = checkBox(this, "CheckBox5", stats::winnersCaption());
    CheckBox4 = checkBox(this, "CheckBox4", stats::groupedCaption());
    row->addWidget(CheckBox12);
    row->addWidget(CheckBox5);
    row->addWidget(CheckBox4);
    row->addStretch(1);
    page->addLayout(row);

    auto *counters = new QHBoxLayout;
    Label18 = counter(this, "Label18");
    Label19 = counter(this, "Label19");
    Label21 = counter(this, "Label21");
    counters->addWidget(new QLabel(QStringLiteral("Кількість учасників:"), this));
    counters->addWidget(Label18);
    counters->addWidget(new QLabel(QStringLiteral("Відмінних результатів:"), this));
    counters->addWidget(Label19);
    counters->addWidget(new QLabel(QStringLiteral("Добрих результатів:"), this));
    counters->addWidget(Label21);
    counters->addStretch(1);
    page->addLayout(counters);

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The model is parented to the table, so it is deleted with it.
    m_model = new PupilListModel(StringGrid1);
    StringGrid1->setModel(m_model);
    setUpTextTable(StringGrid1, 0x00D9FFFF);
    // The designed widths, or wider where this font needs more for a heading.
    const QFontMetrics metrics = StringGrid1->horizontalHeader()->fontMetrics();
    const QStringList headings = stats::PupilList::headings();
    // Widths are set once here; unlike TextGridView, this table is not refitted on resize.
    for (int c = 0; c < stats::PupilList::columnCount(); ++c)
        StringGrid1->setColumnWidth(c, std::max(stats::PupilList::columnWidth(c),
                                                metrics.horizontalAdvance(headings[c]) + 12));
    page->addWidget(StringGrid1, 1);
    // Qt reports no double click on the heading or below the rows.
    connectGuarded(StringGrid1, &QTableView::doubleClicked, this, &UchniPage::StringGrid1DblClick);

    auto *buttons = new QHBoxLayout;
    BitBtn27 = namedButton(this, "BitBtn27", QStringLiteral("  Експорт в файл"),
                           QStyle::SP_DialogSaveButton);
    btUchniPrint = namedButton(this, "btUchniPrint", QStringLiteral("   Друкувати"));
    // Stays disabled until the chosen place's text is exactly five characters long; see
    // cbUchniMisceChange.
    btUchniPrint->setEnabled(false);
    m_printOptions = new UchniPrintOptions(context, this);
    buttons->addWidget(BitBtn27);
    buttons->addStretch(1);
    buttons->addWidget(m_printOptions);
    buttons->addWidget(btUchniPrint);
    page->addLayout(buttons);

    // Panel 0 shows the name of the chosen record's institution and panel 1 the progress text of
    // FillPupilGrid.
    const StatusPanels status = statusBar(this, "StatusBar4", {400, 50});
    StatusBar4 = status.panels;
    page->addWidget(status.bar);

    onSignal(cbUchniMisce, &QComboBox::activated, &UchniPage::cbUchniMisceChange);
    // All three filter boxes rebuild the list through the same handler.
    for (QCheckBox *box : {CheckBox5, CheckBox4, CheckBox12})
        onSignal(box, &QCheckBox::clicked, &UchniPage::CheckBox5Click);
    onSignal(BitBtn27, &QPushButton::clicked, &UchniPage::BitBtn27Click);
    onSignal(btUchniPrint, &QPushButton::clicked, &UchniPage::btUchniPrintClick);
}

void UchniPage::markStale() {
    StatsPage::markStale();
    // The list is marked stale as well, so pupilList and the export read it again even before the
    // page is next shown.
    m_listStale = true;
}

bool UchniPage::load() {
    stats::ResultStore &data = m_context.results;
    if (!showLoadReport(data.LoadShkolaFile(m_context.dataFolder))) {
        // Emptied before the box opened: no list, place or count of another folder: the list is
        // read again when it is next used.
        return false;
    }
    {
        // Blocked so that refilling raises none of the list's signals; the pupils list is then
        // built once, by the explicit call below.
        const QSignalBlocker block(cbUchniMisce);
        cbUchniMisce->clear();
        cbUchniMisce->addItems(stats::pupilsPlaceItems(data));
        cbUchniMisce->setCurrentIndex(0);
    }
    cbUchniMisceChange();
    // The load counts only when the pupils list was read whole too; otherwise the page stays stale
    // and the next visit reads the school file and the list again.
    return !m_listStale;
}

void UchniPage::showNoData() {
    {
        const QSignalBlocker block(cbUchniMisce);
        cbUchniMisce->clear();
        cbUchniMisce->addItem(stats::allPupilsText());
    }
    btUchniPrint->setEnabled(false);
    m_model->setList(stats::PupilList());
    for (QLabel *label : {Label18, Label19, Label21, StatusBar4[0], StatusBar4[1]})
        label->clear();
    // So the next use of the list reads it again instead of exporting the empty one.
    m_listStale = true;
}

QString UchniPage::placeText() const {
    return cbUchniMisce->currentText();
}

stats::PupilChoice UchniPage::choice() const {
    stats::PupilChoice choice;
    // Index 0 is the all-pupils item, which names no place, so no place is set.
    if (cbUchniMisce->currentIndex() > 0)
        choice.place = bytesOf(placeText());
    choice.specialsOnly = CheckBox12->isChecked();
    choice.winnersOnly = CheckBox5->isChecked();
    choice.grouped = CheckBox4->isChecked();
    return choice;
}

void UchniPage::cbUchniMisceChange() {
    // Printing is enabled only while the place text is exactly five characters long.
    btUchniPrint->setEnabled(placeText().size() == 5);
    const stats::ResultStore &data = m_context.results;
    // "Всі учасники разом" stands for the contest record, never for a place.
    const QByteArray key =
        cbUchniMisce->currentIndex() > 0 ? bytesOf(placeText()) : QByteArray("00");
    if (const contest::TShkola *record = stats::findRecord(data.ShkolaList, key)) {
        // Cleared first, so a record whose institution has no name leaves the panel empty.
        StatusBar4[0]->clear();
        if (const QByteArray *name = stats::institutionName(data.NazvaList, record->Code.view()))
            StatusBar4[0]->setText(ui(*name));
    }
    FillPupilGrid();
}

bool UchniPage::FillPupilGrid() {
    // The wait cursor lasts for the whole build, including the steps that report through the
    // status panel.
    const WaitCursor wait;
    stats::ResultStore &data = m_context.results;
    const stats::PupilChoice chosen = choice();
    QLabel *sortStatus = StatusBar4[1];
    const resultfiles::StatusFn status = [sortStatus](const QString &text) {
        sortStatus->setText(text);
        // Repainted at once because the build runs through without returning to the event loop, so
        // the text shows while it works.
        sortStatus->repaint();
    };
    // Without a data folder the loaders say great.dat is missing and make no
    // sorted file anywhere.
    stats::PupilsView view =
        stats::pupilsView(data, m_context.dataFolder, chosen, m_context.limits, status);
    // What was read is shown before any error box, so that the box never
    // stands over the list of before.
    m_model->setList(std::move(view.list));
    // The counters are read from the list as the model now holds it, after the move.
    const stats::PupilCounters &counters = m_model->list().counters();
    Label18->setText(QString::number(counters.participants));
    Label19->setText(QString::number(counters.excellent));
    Label21->setText(QString::number(counters.good));
    const bool read = showReport(view.report);
    // A failed read keeps the list stale, so the export and pupilList try again, and load reports
    // failure.
    m_listStale = !read;
    return read;
}

void UchniPage::CheckBox5Click() {
    FillPupilGrid();
}

const stats::PupilList &UchniPage::pupilList() {
    // The model's list is returned even when the rebuild fails, after its error has been shown.
    if (m_listStale)
        FillPupilGrid();
    return m_model->list();
}

void UchniPage::BitBtn27Click() {
    // A list whose pupils could not be read again is not written.
    if (m_listStale && !FillPupilGrid())
        return;
    // The export gets the place text together with the list as the model holds it; a failed write
    // shows its error.
    if (const text::Status written =
            stats::exportPupils(m_context.dataFolder, placeText(), m_model->list());
        !written)
        MessageBoxes::error(written.error(), this);
}

void UchniPage::StringGrid1DblClick(const QModelIndex &index) {
    const stats::PupilList &list = m_model->list();
    const int row = index.row() + 1; // row 0 of the list is the heading
    // A row without a surname (a class heading, the empty row) opens nothing.
    if (list.cellBytes(row, 3).isEmpty())
        return;
    // Columns 1 to 5 go to the card as the list's bytes, column 6 as its display text.
    const stats::PupilRow pupil{list.cellBytes(row, 1), list.cellBytes(row, 2),
                                list.cellBytes(row, 3), list.cellBytes(row, 4),
                                list.cellBytes(row, 5), list.cell(row, 6)};
    openPupilCard(this, m_context.dataFolder, m_context.answerKey, pupil);
}

} // namespace workstation
