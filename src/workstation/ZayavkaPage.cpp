/*
 * Edits one application of the register of applications: a place's address, coordinator, payment
 * and participant counts. An application is found by name or by code, or started new, and it can
 * be saved, deleted, printed or passed through the clipboard. The widgets only show and gather
 * fields. m_tab holds the register link, the names list and the snapshot taken by CollectParams.
 * DataStored compares the tab with that snapshot and asks about saving before an action replaces
 * the tab's content. m_names mirrors m_tab.names() row for row, so saves and deletes that move
 * names edit m_names at the indices their outcome gives. TuneOrderForm then sets the enabled
 * fields and buttons from the tab's state.
 */
#include "ZayavkaPage.h"

#include "ClipboardExchange.h"
#include "MyDialog.h"
#include "PageWidgets.h"
#include "ParticipantsGrid.h"
#include "RegionPanel.h"
#include "WorkstationContext.h"
#include "dialogs/StatForm.h"

#include "common/FileTextValidator.h"
#include "common/FormPicture.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/ReportPrinter.h"
#include "common/TextConv.h"
#include "common/VclConv.h"
#include "contest/Vocabulary.h"
#include "registration/ParticipantStats.h"
#include "registration/Payment.h"
#include "registration/RegisterColumns.h"
#include "registration/SchoolDocument.h"
#include "settings/WinColors.h"
#include "text/Messages.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace workstation {

using db::ApplicationRow;
using registration::Field;

namespace {

// Each names-model row keeps its region and place codes in these two roles; cbNazvySelect reads
// them back to load that application.
constexpr int RegionRole = Qt::UserRole;
constexpr int PlaceRole = Qt::UserRole + 1;

// The place number: at most three characters typed. Text set by the program
// (a loaded or pasted code) is shown whole.
class PlaceNumberValidator : public FileTextValidator {
public:
    using FileTextValidator::FileTextValidator;
    // The base check runs first. Any input longer than three characters is then refused whatever
    // the base said, so typing stops at three.
    State validate(QString &input, int &pos) const override {
        const State state = FileTextValidator::validate(input, pos);
        return input.size() > 3 ? Invalid : state;
    }
};

// Only the Text role of a copy of the edit's palette is changed; the edit's other colours stay as
// they were.
void setTextColour(QLineEdit *edit, std::int32_t colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, vcl::toQColor(colour));
    edit->setPalette(palette);
}

QLabel *caption(const QString &text, QWidget *parent) {
    return new QLabel(text, parent);
}

} // namespace

ZayavkaPage::ZayavkaPage(WorkstationContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_tab(context.db) {
    setObjectName(QStringLiteral("tsZayavka"));
    MyDialogForm = new TMyDialogForm(this);
    // The prompts are built on the dialog form, so the form must exist first.
    m_prompts = std::make_unique<RegistrationPrompts>(MyDialogForm, this);
    buildPage();
    // After the page's own widgets, so a search by name finds the tab's
    // lblItogo before the window's.
    StatForm = new TStatForm(this);
}

ZayavkaPage::~ZayavkaPage() = default;

// Every register edit shares the file-text validator and the register's length limit. The display
// name is set as the HelpKeyword property only when one is given.
QLineEdit *ZayavkaPage::edit(const char *name, const QString &displayName) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QLatin1StringView(name));
    e->setValidator(new FileTextValidator(e));
    e->setMaxLength(registration::RegisterTextLimit);
    if (!displayName.isEmpty())
        e->setProperty("HelpKeyword", displayName);
    return e;
}

void ZayavkaPage::buildPage() {
    // The 17 edits in the register's column order.
    for (int column = 0; column < registration::EditCount; ++column) {
        const registration::EditColumn &e = registration::editColumn(ApplicationRow::Text(column));
        m_edits.append(edit(e.editName, registration::displayNameOf(e)));
    }
    ePay = m_edits[ApplicationRow::Pay];
    ePaid = m_edits[ApplicationRow::Paid];
    eDebt = m_edits[ApplicationRow::Debt];
    // The debt is only computed and never typed, so its edit is both disabled and read-only.
    eDebt->setEnabled(false);
    eDebt->setReadOnly(true);

    auto *page = new QVBoxLayout(this);

    // The head: year, names list, search by code.
    auto *head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("Рік проведення"), this));
    eTaboYear = new QLineEdit(this);
    eTaboYear->setObjectName(QStringLiteral("eTaboYear"));
    eTaboYear->setEnabled(false);
    eTaboYear->setFixedWidth(60);
    head->addWidget(eTaboYear);
    head->addSpacing(12);
    head->addWidget(caption(QStringLiteral("Назва закладу"), this));
    cbNazvy = new QComboBox(this);
    cbNazvy->setObjectName(QStringLiteral("cbNazvy"));
    m_names = new QStandardItemModel(cbNazvy);
    cbNazvy->setModel(m_names);
    cbNazvy->setEditable(true);
    cbNazvy->setInsertPolicy(QComboBox::NoInsert);
    cbNazvy->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cbNazvy->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbNazvy->setMinimumWidth(320);
    head->addWidget(cbNazvy, 1);
    head->addSpacing(12);
    head->addWidget(caption(QStringLiteral("Код проведення"), this));
    eSearch = new QLineEdit(this);
    eSearch->setObjectName(QStringLiteral("eSearch"));
    eSearch->setFixedWidth(70);
    head->addWidget(eSearch);
    btnSearch = namedButton(this, "btnSearch", QStringLiteral("Шукати"));
    head->addWidget(btnSearch);
    page->addLayout(head);

    auto *body = new QHBoxLayout;
    // The regions for the statistics and the printing of a region.
    m_regions = new RegionPanel(this);
    body->addWidget(m_regions);

    auto *form = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    // buildAddress and buildPayment create cbOblasti, eCodeOfPlace and bPay, which the tab order
    // and the connections below use, so they must run first.
    top->addWidget(buildAddress(), 3);
    auto *right = new QVBoxLayout;
    right->addWidget(buildCoordinator());
    right->addWidget(buildPayment());
    top->addLayout(right, 2);
    form->addLayout(top);
    form->addWidget(buildGrid());

    auto *buttons = new QHBoxLayout;
    btnNew = namedButton(this, "btnNew", QStringLiteral("Новий"), QStyle::SP_FileIcon);
    btnSave = namedButton(this, "btnSave", QStringLiteral("Зберегти"), QStyle::SP_DialogSaveButton);
    btnDelete = namedButton(this, "btnDelete", QStringLiteral("Видалити"), QStyle::SP_TrashIcon);
    btnDelete->setEnabled(false);
    btnPrint = namedButton(this, "btnPrint", QStringLiteral("Роздрукувати"));
    btnClipbrdCopy = namedButton(this, "btnClipbrdCopy", QStringLiteral("Скопіювати"));
    btnClipbrdPaste = namedButton(this, "btnClipbrdPaste", QStringLiteral("Вставити"));
    btnClipbrdPaste->setEnabled(false);
    for (QPushButton *b : {btnNew, btnSave, btnDelete, btnPrint, btnClipbrdCopy, btnClipbrdPaste})
        buttons->addWidget(b);
    buttons->addStretch(1);
    form->addLayout(buttons);
    form->addStretch(1);
    body->addLayout(form, 1);
    page->addLayout(body, 1);

    // The paste button follows the clipboard whatever page is shown.
    m_exchange = new ClipboardExchange(this);
    connectGuarded(m_exchange, &ClipboardExchange::lookNow, this, &ZayavkaPage::tmPasteTimer);
    // This hidden label keeps the last printed form's picture, which formsPrinted sets.
    imgPrintAll = new QLabel(this);
    imgPrintAll->setObjectName(QStringLiteral("imgPrintAll"));
    imgPrintAll->hide();

    // The keyboard order of the entry fields, the participants grid where it
    // stands (Tab leaves its last count for "Новий"), then the four buttons.
    QList<QWidget *> order{cbOblasti, eCodeOfPlace};
    // The edits follow editColumns() order, the order of the form's groups, not their index in
    // m_edits.
    for (const registration::EditColumn &e : registration::editColumns())
        order.append(m_edits[e.column]);
    order << mgrid << btnNew << btnSave << btnDelete << btnPrint;
    // Each widget is chained to the one before it, so Tab walks the list from the region combo to
    // the print button.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connectGuarded(cbNazvy, &QComboBox::activated, this, &ZayavkaPage::cbNazvySelect);
    connectGuarded(btnSearch, &QPushButton::clicked, this, &ZayavkaPage::btnSearchClick);
    connectGuarded(btnNew, &QPushButton::clicked, this, &ZayavkaPage::btnNewClick);
    connectGuarded(cbOblasti, &QComboBox::activated, this, &ZayavkaPage::cbOblastiSelect);
    connectGuarded(btnSave, &QPushButton::clicked, this, &ZayavkaPage::SaveApplication);
    connectGuarded(btnDelete, &QPushButton::clicked, this, &ZayavkaPage::btnDeleteClick);
    connectGuarded(bPay, &QPushButton::clicked, this, &ZayavkaPage::bPayClick);
    // Both amount edits recompute the debt on every text change, including texts set by fill,
    // ClearFields and paste.
    connectGuarded(ePay, &QLineEdit::textChanged, this, &ZayavkaPage::OplachenoChange);
    connectGuarded(ePaid, &QLineEdit::textChanged, this, &ZayavkaPage::OplachenoChange);
    connectGuarded(btnPrint, &QPushButton::clicked, this, &ZayavkaPage::btnPrintClick);
    connectGuarded(m_regions, &RegionPanel::printClicked, this, &ZayavkaPage::btnPrintAllClick);
    connectGuarded(m_regions, &RegionPanel::statisticsClicked, this,
                   &ZayavkaPage::btnStatisticsClick);
    connectGuarded(m_regions, &RegionPanel::allStatisticsClicked, this,
                   &ZayavkaPage::btnPrintableZakladyClick);
    connectGuarded(btnClipbrdCopy, &QPushButton::clicked, this, &ZayavkaPage::btnClipbrdCopyClick);
    connectGuarded(btnClipbrdPaste, &QPushButton::clicked, this,
                   &ZayavkaPage::btnClipbrdPasteClick);
}

QWidget *ZayavkaPage::buildAddress() {
    auto *box = new QGroupBox(QStringLiteral("Адреса навчального закладу"), this);
    auto *grid = new QGridLayout(box);
    cbOblasti = new QComboBox(box);
    cbOblasti->setObjectName(QStringLiteral("cbOblasti"));
    pnCodOblasti = new QLabel(box);
    pnCodOblasti->setObjectName(QStringLiteral("pnCodOblasti"));
    pnCodOblasti->setTextFormat(Qt::PlainText);
    pnCodOblasti->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnCodOblasti->setAlignment(Qt::AlignCenter);
    pnCodOblasti->setFixedWidth(32);
    eCodeOfPlace = new QLineEdit(box);
    eCodeOfPlace->setObjectName(QStringLiteral("eCodeOfPlace"));
    eCodeOfPlace->setProperty("HelpKeyword", QStringLiteral("Код місця проведення"));
    // The place edit gets the three-character validator instead of the plain one, but keeps the
    // register's length limit for text set by the program.
    eCodeOfPlace->setValidator(new PlaceNumberValidator(eCodeOfPlace));
    eCodeOfPlace->setMaxLength(registration::RegisterTextLimit);
    eCodeOfPlace->setFixedWidth(50);

    int row = 0;
    grid->addWidget(caption(QStringLiteral("Область"), box), row, 0);
    grid->addWidget(cbOblasti, row++, 1);
    grid->addWidget(caption(QStringLiteral("Код проведення"), box), row, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(pnCodOblasti);
    code->addWidget(eCodeOfPlace);
    code->addStretch(1);
    grid->addLayout(code, row++, 1);
    // The address-group edits go below the two fixed rows, starting at row 2.
    addEdits(grid, row, registration::EditGroup::Address);
    return box;
}

// Walks every column in editColumns() order and places those of the group one per row, caption in
// column 0 and edit in column 1, from the given row on.
void ZayavkaPage::addEdits(QGridLayout *grid, int row, registration::EditGroup group) {
    for (const registration::EditColumn &e : registration::editColumns()) {
        if (e.group != group)
            continue;
        grid->addWidget(caption(registration::captionOf(e), grid->parentWidget()), row, 0);
        grid->addWidget(m_edits[e.column], row++, 1);
    }
}

QWidget *ZayavkaPage::buildCoordinator() {
    auto *box = new QGroupBox(QStringLiteral("Координатор"), this);
    auto *grid = new QGridLayout(box);
    addEdits(grid, 0, registration::EditGroup::Coordinator);
    return box;
}

QWidget *ZayavkaPage::buildPayment() {
    auto *box = new QGroupBox(QStringLiteral("Оплата"), this);
    auto *grid = new QGridLayout(box);
    bPay = namedButton(box, "bPay", QStringLiteral("Сума"));
    const auto label = [box](ApplicationRow::Text column) {
        return caption(registration::captionOf(registration::editColumn(column)), box);
    };
    grid->addWidget(label(ApplicationRow::Pay), 0, 0);
    grid->addWidget(ePay, 0, 1);
    grid->addWidget(bPay, 0, 2);
    grid->addWidget(label(ApplicationRow::Paid), 1, 0);
    grid->addWidget(ePaid, 1, 1);
    grid->addWidget(label(ApplicationRow::Debt), 2, 0);
    grid->addWidget(eDebt, 2, 1);
    return box;
}

QWidget *ZayavkaPage::buildGrid() {
    auto *box = new QWidget(this);
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = caption(QStringLiteral("Кількість\nучасників"), box);
    layout->addWidget(label, 0, 0, Qt::AlignTop);

    mgrid = new ParticipantsGrid(box);
    // Every cell change in the participants grid recomputes the total shown below it.
    connectGuarded(mgrid, &QTableWidget::itemChanged, this, &ZayavkaPage::mgridSetEditText);
    layout->addWidget(mgrid, 0, 1);
    // The total starts at zero, matching the empty grid.
    lblItogo = new QLabel(registration::totalText(0), box);
    lblItogo->setObjectName(QStringLiteral("lblItogo"));
    layout->addWidget(lblItogo, 1, 1, Qt::AlignRight);
    layout->setColumnStretch(2, 1);
    return box;
}

// --- showing ----------------------------------------------------------------

void ZayavkaPage::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A restored window shows the page again: the first showing's work runs once.
    // It may open an error box, so it runs once the window stands: a modal
    // box inside a show event runs deferred deletes while Qt is still showing
    // the window's children.
    if (!m_formShown) {
        m_formShown = true;
        QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }, this); });
    }
    // Runs on every showing, so the enabled states follow changes made while another page was
    // shown.
    TuneOrderForm();
}

void ZayavkaPage::FormShow() {
    eTaboYear->setText(m_context.registrationYear);
    // The participants grid takes the focus with its editor open, once the
    // page stands on screen.
    QTimer::singleShot(0, mgrid, [this] { mgrid->focusFirstCell(); });
    // The register is handed over again here, since the context may have got it after the page was
    // built.
    m_tab.setDb(m_context.db);
    // Loads the names, and only on success the regions. A failed names load leaves both combos
    // empty and shows the error.
    LoadNamesOfSchools();
    // The snapshot matches the empty tab.
    CollectParams();
}

void ZayavkaPage::LoadNamesOfSchools() {
    // The model is emptied first, so a reload does not duplicate rows.
    m_names->clear();
    if (const db::DbStatus loaded = m_tab.loadNames(); !loaded) {
        // The regions are loaded after the names: without the register there
        // is nothing to save them into.
        MessageBoxes::error(loaded.error().text, this);
        return;
    }
    // Rows go in by index, so model row i is m_tab.names()[i].
    for (int i = 0; i < m_tab.names().size(); ++i)
        insertNameItem(i);
    // No name is selected at first.
    cbNazvy->setCurrentIndex(-1);
    LoadNamesOfRegions();
}

void ZayavkaPage::LoadNamesOfRegions() {
    cbOblasti->clear();
    QStringList names;
    // Regions are numbered 1..RegionCount and each number is stored as item data, so combo row is
    // number - 1, which fill relies on. A number without a name gets an empty entry.
    for (int number = 1; number <= contest::RegionCount; ++number) {
        const QString name =
            ui(contest::RegionName(QByteArray::number(number)).value_or(QByteArray()));
        cbOblasti->addItem(name, number);
        names << name;
    }
    m_regions->setRegions(names);
    cbOblasti->setCurrentIndex(-1);
}

void ZayavkaPage::insertNameItem(int index) {
    const db::ApplicationName &name = m_tab.names().at(index);
    auto *item = new QStandardItem(name.NameOfSchool);
    item->setData(name.CodeOfRegion, RegionRole);
    item->setData(name.CodeOfPlace, PlaceRole);
    // Inserting at the tab's index keeps the model in the order of m_tab.names().
    m_names->insertRow(index, item);
}

void ZayavkaPage::selectName(int index) {
    // The combo's signals are blocked while the program sets the index.
    const QSignalBlocker block(cbNazvy);
    cbNazvy->setCurrentIndex(index);
}

// --- the tab's content ------------------------------------------------------

registration::TabFields ZayavkaPage::collect() const {
    registration::TabFields fields;
    // This is -1 when no region is chosen; btnClipbrdCopyClick relies on that.
    fields.regionIndex = cbOblasti->currentIndex();
    fields.regionCode = pnCodOblasti->text();
    fields.codeOfPlace = eCodeOfPlace->text();
    for (int i = 0; i < m_edits.size(); ++i)
        fields.texts[size_t(i)] = m_edits[i]->text();
    // The grid's counts fill the texts from FirstCountColumn on. For example, the third count
    // lands at FirstCountColumn + 2.
    const QStringList counts = mgrid->counts();
    for (int i = 0; i < counts.size(); ++i)
        fields.texts[size_t(ApplicationRow::FirstCountColumn + i)] = counts[i];
    return fields;
}

void ZayavkaPage::fill(const ApplicationRow &row) {
    eCodeOfPlace->setText(QString::fromLatin1(contest::ZeroPad3(row.CodeOfPlace)));
    // A region code outside 1..the combo's count leaves no region chosen. Code 3 selects row 2.
    const bool known = row.CodeOfRegion >= 1 && row.CodeOfRegion <= cbOblasti->count();
    cbOblasti->setCurrentIndex(known ? row.CodeOfRegion - 1 : -1);
    // The code label is derived from the chosen region's name, not copied from the row.
    pnCodOblasti->setText(QString::fromLatin1(
        contest::ZeroPad2(contest::RegionIndex(bytesOf(cbOblasti->currentText())))));
    // ePay and ePaid recompute the debt; eDebt then shows the stored one.
    // Every text as it is stored (a line end shows as a blank): a later save
    // writes back what was read unless the user edited it.
    for (int i = 0; i < m_edits.size(); ++i)
        FileTextValidator::showStored(m_edits[i], row.texts[size_t(i)]);
    QStringList counts;
    // Exactly CountCells counts are read from the row, starting at FirstCountColumn.
    for (int i = 0; i < registration::CountCells; ++i)
        counts << row.texts[size_t(ApplicationRow::FirstCountColumn + i)];
    mgrid->setCounts(counts);
}

bool ZayavkaPage::LoadZayavka(int placeNumber, int regionNumber) {
    // On a failure the tab keeps its content and only the error is shown.
    const db::DbResult<ApplicationRow> row = m_tab.load(placeNumber, regionNumber);
    if (!row) {
        MessageBoxes::error(row.error().text, this);
        return false;
    }
    fill(*row);
    // The snapshot is taken after the fill, so the loaded content counts as unchanged until the
    // user edits it.
    CollectParams();
    SetQuantity();
    return true;
}

void ZayavkaPage::ClearFields() {
    // Clears the name choice with signals blocked, so no load is started.
    selectName(-1);
    cbOblasti->setCurrentIndex(-1);
    pnCodOblasti->clear();
    eCodeOfPlace->clear();
    // Emptying the amounts runs the debt computation.
    for (const registration::EditColumn &e : registration::editColumns())
        m_edits[e.column]->clear();
    mgrid->clearCounts();
    SetQuantity();
}

void ZayavkaPage::CollectParams() {
    m_tab.collectParams(collect());
}

bool ZayavkaPage::DataStored() {
    // SaveApp is passed in, so a save the user agrees to runs here with its names-list updates.
    // Every caller stops its own action when this returns false.
    return m_tab.dataStored(collect(), *m_prompts, [this] { return SaveApp(); });
}

void ZayavkaPage::TuneOrderForm() {
    const registration::EnabledStates states = m_tab.enabledStates();
    cbOblasti->setEnabled(states.region);
    eCodeOfPlace->setEnabled(states.place);
    // Also refreshes the total label.
    SetQuantity();
    btnDelete->setEnabled(states.remove);
    btnPrint->setEnabled(states.print);
    btnSave->setEnabled(states.save);
    btnClipbrdCopy->setEnabled(states.copy);
}

bool ZayavkaPage::closeQuery() {
    // Closing the window asks about unsaved changes the same way every other replacing action
    // does.
    return DataStored();
}

std::optional<int> ZayavkaPage::chosenStatsRegion() {
    const std::optional<QString> name = m_regions->chosenName();
    if (!name) {
        // With no region chosen in the panel, the error is shown and no region is returned; each
        // caller stops then.
        MessageBoxes::error(registration::chooseRegionMessage(), this);
        return std::nullopt;
    }
    return contest::RegionIndex(bytesOf(*name));
}

// --- handlers ---------------------------------------------------------------

void ZayavkaPage::cbNazvySelect(int index) {
    // An index outside the model, such as -1, is ignored.
    if (index < 0 || index >= m_names->rowCount())
        return;
    // The codes are read before DataStored, since a save there may insert or remove rows and move
    // this index.
    const int region = m_names->item(index)->data(RegionRole).toInt();
    const int place = m_names->item(index)->data(PlaceRole).toInt();
    if (!DataStored()) {
        // When the change is refused, the combo returns to the name of the application the tab
        // still holds.
        selectName(m_tab.curNazvaIndex());
        return;
    }
    // A failed load leaves the names list as the user left it.
    if (!LoadZayavka(place, region))
        return;
    // A loaded application is an existing one, so the tab leaves the new-application state before
    // the enabled states are set.
    m_tab.setNewApplication(false);
    TuneOrderForm();
    // A save on the way may have moved the entries: the chosen one by its key.
    const int chosen = m_tab.names().indexOf(region, place);
    selectName(chosen);
    m_tab.setCurNazvaIndex(chosen);
}

void ZayavkaPage::btnSearchClick() {
    if (!DataStored())
        return;
    const auto key = registration::searchKey(eSearch->text());
    // Text that gives no key does nothing and shows no message.
    if (!key)
        return;
    // The key's second part is the place and its first part is the region.
    if (!LoadZayavka(key->second, key->first))
        return;
    m_tab.setNewApplication(false);
    TuneOrderForm();
}

void ZayavkaPage::btnNewClick() {
    if (!DataStored())
        return;
    startNewApplication();
}

void ZayavkaPage::startNewApplication() {
    // The order matters: the new flag first, then the enabled states from it, then the emptied
    // fields, and last the snapshot of that empty tab.
    m_tab.setNewApplication(true);
    TuneOrderForm();
    ClearFields();
    CollectParams();
}

void ZayavkaPage::cbOblastiSelect(int index) {
    // The combo's -1, no region, is ignored.
    if (index < 0)
        return;
    // The region number comes from the chosen name and is shown through ZeroPad2 in the code
    // label.
    const int region = contest::RegionIndex(bytesOf(cbOblasti->itemText(index)));
    pnCodOblasti->setText(QString::fromLatin1(contest::ZeroPad2(region)));
    // The proposal is either an error, which is shown, or an optional code. No code empties the
    // place edit and shows an information box; a code is put into the edit.
    const auto proposal = m_tab.nextFreePlace(region);
    if (!proposal) {
        MessageBoxes::error(proposal.error().text, this);
        return;
    }
    if (!proposal->has_value()) {
        eCodeOfPlace->clear();
        MessageBoxes::information(registration::noFreePlaceMessage(), this);
        return;
    }
    eCodeOfPlace->setText(**proposal);
}

bool ZayavkaPage::SaveApp() {
    const registration::ApplicationTab::SaveOutcome outcome = m_tab.save(collect());
    if (!outcome.saved) {
        // A CodeOfPlace focus maps to the place edit and a column focus maps to that column's
        // edit; any other field gets no focus.
        QWidget *field = outcome.focus == Field::CodeOfPlace ? eCodeOfPlace : nullptr;
        if (const std::optional<ApplicationRow::Text> column =
                registration::columnOf(outcome.focus))
            field = m_edits[*column];
        // Only a field that can take the focus gets it (the question may come
        // while another tab is shown).
        if (field && field->isVisible() && field->isEnabled())
            field->setFocus();
        m_prompts->tell(outcome.kind, outcome.message);
        return false;
    }
    // When the outcome reports a removed row, it leaves the model first. The new row then goes in
    // at insertedIndex, so the model keeps the order of m_tab.names().
    if (outcome.removedIndex >= 0)
        m_names->removeRow(outcome.removedIndex);
    insertNameItem(outcome.insertedIndex);
    selectName(outcome.insertedIndex);
    eCodeOfPlace->setEnabled(false);
    cbOblasti->setEnabled(false);
    // A successful save also tells its message, as a plain prompt.
    m_prompts->tell(msg::Prompts::Kind::Plain, outcome.message);
    TuneOrderForm();
    return true;
}

void ZayavkaPage::SaveApplication() {
    // The button's slot drops SaveApp's result, which only DataStored uses.
    SaveApp();
}

void ZayavkaPage::btnDeleteClick() {
    // remove asks through the prompts. An error text is shown; a declined delete does nothing; a
    // delete removes the name row and empties the tab.
    const registration::ApplicationTab::DeleteOutcome outcome = m_tab.remove(collect(), *m_prompts);
    if (!outcome.error.isEmpty()) {
        MessageBoxes::error(outcome.error, this);
        return;
    }
    if (!outcome.deleted)
        return;
    if (outcome.removedIndex >= 0)
        m_names->removeRow(outcome.removedIndex);
    ClearFields();
    // The emptied tab is the snapshot, as at the start: a first action that
    // loads nothing leaves no change behind to ask about.
    CollectParams();
    TuneOrderForm();
}

void ZayavkaPage::SetQuantity() {
    // Shows the total of the grid's current counts.
    lblItogo->setText(registration::totalText(registration::totalOf(mgrid->counts())));
}

void ZayavkaPage::mgridSetEditText() {
    SetQuantity();
}

void ZayavkaPage::bPayClick() {
    // The focus moves to the paid amount even when no amount can be computed.
    ePaid->setFocus();
    // The amount is computed from the participant total and the price from the settings. With no
    // amount, an error box is shown and ePay keeps its text.
    const std::optional<double> amount = registration::amountToPay(
        registration::totalOf(mgrid->counts()), m_context.participantPrice);
    if (!amount) {
        MessageBoxes::error(msg::invalidNumericInput(), this);
        return;
    }
    ePay->setText(registration::amountText(*amount));
}

void ZayavkaPage::OplachenoChange() {
    // Each amount is checked on its own: an invalid one is shown red while the other stays black,
    // and the debt text is shown as debtOf gives it.
    const registration::DebtView view = registration::debtOf(ePay->text(), ePaid->text());
    setTextColour(ePay, view.payValid ? settings::clBlack : settings::clRed);
    setTextColour(ePaid, view.paidValid ? settings::clBlack : settings::clRed);
    eDebt->setText(view.debt);
}

// --- application forms --------------------------------------------------------

void ZayavkaPage::formsPrinted(const report::FormsOutcome &outcome, const QImage &lastForm) {
    // A null image, when no form was drawn, leaves the previous picture in place.
    if (!lastForm.isNull())
        imgPrintAll->setPixmap(QPixmap::fromImage(lastForm));
    // Only the Failed and PrinterFailed outcomes show a box; every other outcome passes silently.
    if (outcome == report::FormsOutcome::Failed || outcome == report::FormsOutcome::PrinterFailed)
        MessageBoxes::error(outcome.error, this);
}

void ZayavkaPage::btnPrintClick() {
    // Without a printer, the button does nothing.
    if (!m_context.printer)
        return;
    m_context.printer->setDialogParent(this);
    // The form is built from the tab as it stands now, unsaved edits included, with the region's
    // name and the year shown in the head.
    const report::FormContent form =
        report::formOfTab(collect(), cbOblasti->currentText(), eTaboYear->text());
    QImage last;
    const report::FormsOutcome outcome = report::printApplicationForm(
        *m_context.printer, form,
        formpicture::painter(formpicture::blankFormPath(), formpicture::screenDpi(), &last));
    formsPrinted(outcome, last);
}

void ZayavkaPage::btnPrintAllClick() {
    // Region printing needs both the printer and the register; without either, nothing happens.
    if (!m_context.printer || !m_context.db)
        return;
    // Only the answer 1 goes on.
    if (m_prompts->askYesNo(report::printRegionQuestion()) != 1)
        return;
    // The region is checked after the question, so with no region chosen the error comes after the
    // user agreed.
    const std::optional<int> region = chosenStatsRegion();
    if (!region)
        return;
    m_context.printer->setDialogParent(this);
    QImage last;
    const report::FormsOutcome outcome = report::printRegionForms(
        *m_context.printer, *m_context.db, *region, *m_regions->chosenName(), eTaboYear->text(),
        formpicture::painter(formpicture::blankFormPath(), formpicture::screenDpi(), &last));
    formsPrinted(outcome, last);
}

// --- participant statistics --------------------------------------------------

void ZayavkaPage::ShowStat(const QString &regionName) {
    std::optional<int> region;
    // An empty name, as btnPrintableZakladyClick passes, leaves the region unset.
    if (!regionName.isEmpty())
        region = contest::RegionIndex(bytesOf(regionName));
    registration::ParticipantSums sums;
    // Without a register, the sums stay default and the statistics window still opens.
    if (m_context.db) {
        const db::DbResult<registration::ParticipantSums> read =
            registration::readParticipantSums(*m_context.db, region);
        if (!read) {
            MessageBoxes::error(read.error().text, this);
            return;
        }
        sums = *read;
    }
    StatForm->showStatistics(registration::participantStatsView(regionName, sums));
    StatForm->exec();
}

void ZayavkaPage::btnStatisticsClick() {
    // Makes sure a region is chosen, showing the error otherwise, before the statistics are read
    // by its name.
    if (!chosenStatsRegion())
        return;
    ShowStat(*m_regions->chosenName());
}

void ZayavkaPage::btnPrintableZakladyClick() {
    ShowStat(QString());
}

// --- the clipboard ------------------------------------------------------------

void ZayavkaPage::btnClipbrdCopyClick() {
    const registration::TabFields fields = collect();
    // The chosen region's name, never typed text; none chosen gives an empty one.
    const QString region =
        fields.regionIndex >= 0 ? cbOblasti->itemText(fields.regionIndex) : QString();
    if (const QString error = m_exchange->copy(registration::schoolTexts(fields, region));
        !error.isEmpty())
        MessageBoxes::error(error, this);
}

void ZayavkaPage::tmPasteTimer() {
    // The paste button is enabled only while the clipboard holds an application; each lookNow
    // signal of the exchange reruns this.
    btnClipbrdPaste->setEnabled(m_exchange->holdsApplication());
}

void ZayavkaPage::btnClipbrdPasteClick() {
    if (!DataStored())
        return;
    // Whatever the clipboard holds, the tab is a new application from here.
    startNewApplication();
    const std::optional<registration::SchoolReading> read = m_exchange->read();
    if (!read)
        return;
    const registration::SchoolReading &reading = *read;
    // Only the first usable fields are applied, in schoolFields() order. The region comes before
    // the place code, so a pasted code can replace the proposal.
    for (int i = 0; i < reading.usable; ++i) {
        const registration::SchoolField &field = registration::schoolFields()[size_t(i)];
        const QString &text = reading.texts[size_t(i)];
        switch (field.target) {
        case registration::SchoolField::Region:
            // Letter case does not count; choosing runs the proposal of the
            // next free place number, as the user's choice does.
            if (const int index = cbOblasti->findText(text, Qt::MatchFixedString); index >= 0) {
                cbOblasti->setCurrentIndex(index);
                // Setting the index does not emit activated, so the select handler is called
                // directly to fill the code label and the proposal.
                cbOblastiSelect(index);
            }
            break;
        case registration::SchoolField::CodeOfPlace:
            // Kept as it stands; an empty one keeps the proposal.
            if (!text.isEmpty())
                eCodeOfPlace->setText(text);
            break;
        case registration::SchoolField::Column:
            // A pasted Pay or Paid text reruns the debt through textChanged.
            m_edits[field.column]->setText(text);
            break;
        }
    }
    // A reading error is shown after the usable fields were filled, so what could be read stays in
    // the tab.
    if (!reading.error.isEmpty())
        MessageBoxes::error(reading.error, this);
}

} // namespace workstation
