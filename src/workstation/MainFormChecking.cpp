// The checking tab and the error tab of the main window: the answer files of
// the data folder, the places chosen for the run, the run itself with its
// progress, summary and error rows.

#include "MainForm.h"

#include "InputBlocker.h"

#include "checking/AnswerFiles.h"
#include "checking/CheckingRun.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/TextConv.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace workstation {

namespace {

// An empty icon is asked for with SP_CustomBase. Every button made here starts disabled.
QPushButton *button(QWidget *parent, const char *name, const QString &caption,
                    QStyle::StandardPixmap icon) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1StringView(name));
    if (icon != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(icon));
    b->setEnabled(false);
    return b;
}

QLabel *heading(QWidget *parent, const QString &text) {
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void TMainForm::createCheckingTab() {
    auto *page = new QVBoxLayout(tsMain);
    page->addWidget(heading(tsMain, QStringLiteral("Перевірка  робіт  учасників  конкурсу")));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Робоча папка:"), tsMain));
    // Read-only: the folder changes only through setDataFolder, whose setText fires textChanged
    // and thus Edit1Change.
    Edit1 = new QLineEdit(tsMain);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    folderRow->addWidget(Edit1, 1);
    Button1 = new QPushButton(QStringLiteral("..."), tsMain);
    Button1->setObjectName(QStringLiteral("Button1"));
    folderRow->addWidget(Button1);
    page->addLayout(folderRow);

    auto *lists = new QHBoxLayout;
    // The available places allow a multiple selection for the single move; the chosen list allows
    // one, as the single-remove button takes out one item at a time. Both stay sorted, so item
    // order is alphabetical, not the order of moving.
    Box1 = new QListWidget(tsMain);
    Box1->setObjectName(QStringLiteral("Box1"));
    Box1->setSortingEnabled(true);
    Box1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Box2 = new QListWidget(tsMain);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setSortingEnabled(true);
    Box2->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    BitBtn5 = button(tsMain, "BitBtn5", QStringLiteral(">"), QStyle::SP_ArrowRight);
    BitBtn6 = button(tsMain, "BitBtn6", QStringLiteral(">>"), QStyle::SP_MediaSeekForward);
    BitBtn7 = button(tsMain, "BitBtn7", QStringLiteral("<<"), QStyle::SP_MediaSeekBackward);
    BitBtn8 = button(tsMain, "BitBtn8", QStringLiteral("<"), QStyle::SP_ArrowLeft);
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        moves->addWidget(b);
    moves->addStretch();
    lists->addWidget(Box1, 1);
    lists->addLayout(moves);
    lists->addWidget(Box2, 1);
    page->addLayout(lists, 1);

    BitBtn9 = button(tsMain, "BitBtn9", QStringLiteral("        Перевірка"),
                     QStyle::SP_DialogApplyButton);
    page->addWidget(BitBtn9, 0, Qt::AlignLeft);

    Memo1 = new QPlainTextEdit(tsMain);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(button); }"));
    page->addWidget(Memo1, 1);

    // Two fixed panels: the place being read on the left, the run's status on the right. A
    // progress bar is added to this bar only while a run lasts.
    StatusBar1 = new QStatusBar(tsMain);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(200);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1);
    page->addWidget(StatusBar1);

    connect(Edit1, &QLineEdit::textChanged, this, &TMainForm::Edit1Change);
    connect(BitBtn5, &QPushButton::clicked, this, &TMainForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TMainForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TMainForm::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TMainForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TMainForm::BitBtn9Click);
}

void TMainForm::createErrorsTab() {
    auto *page = new QVBoxLayout(tsErrors);
    page->addWidget(heading(tsErrors, QStringLiteral("Помилки при перевірці робіт")));
    // Seven columns, one for each cell that addErrorRows writes, in the same order.
    StringGrid4 = new QTableWidget(0, 7, tsErrors);
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    StringGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid4->verticalHeader()->hide();
    StringGrid4->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Код місця"),
                                            QStringLiteral("Номер запису"),
                                            QStringLiteral("Код учня"), QStringLiteral("Прізвище"),
                                            QStringLiteral("Ім'я"), QStringLiteral("Клас")});
    page->addWidget(StringGrid4);
}

// While a run is active the folder stays as it is, because the run reads dataFolder() from Edit1.
void TMainForm::setDataFolder(const QString &folder) {
    if (m_runActive)
        return;
    Edit1->setText(folder);
}

QString TMainForm::dataFolder() const {
    return Edit1->text();
}

// The list is rebuilt from the folder each time, so places added or removed on disk show up. Codes
// are turned into text as Latin-1.
void TMainForm::ListAnswerFiles() {
    Box1->clear();
    for (const QByteArray &code : checking::listAnswerFiles(dataFolder()))
        Box1->addItem(QString::fromLatin1(code));
}

void TMainForm::LoadCorrectFile() {
    // With no data folder there is no key file to read.
    if (dataFolder().isEmpty())
        return;
    // The key is read into AnswerKey; a failed load shows its message but does not stop the
    // caller.
    const checking::KeyLoad load = checking::loadCorrectFile(dataFolder(), AnswerKey);
    if (!load.ok())
        MessageBoxes::error(load.message, this);
}

// Checking, clearing all and removing one only make sense with at least one chosen place, so all
// three follow whether Box2 is empty.
void TMainForm::updateCheckButtons() {
    const bool chosen = Box2->count() > 0;
    BitBtn9->setEnabled(chosen);
    BitBtn7->setEnabled(chosen);
    BitBtn8->setEnabled(chosen);
}

// Each of the seven statistics tabs gets its Tag property reset to 0.
void TMainForm::markStatisticsStale() {
    for (QWidget *tab : {tsZadachi, tsLevels, tsOblasti, tsSchools, tsBaly, tsVidpovid, tsUchni})
        tab->setProperty("Tag", 0);
}

// Copies the selected places that Box2 does not yet hold. With A and B selected and A already
// chosen, only B is added. Unselected items are skipped.
void TMainForm::BitBtn5Click() {
    if (m_runActive)
        return;
    bool added = false;
    for (int row = 0; row < Box1->count(); ++row) {
        const QListWidgetItem *item = Box1->item(row);
        if (item->isSelected() && Box2->findItems(item->text(), Qt::MatchExactly).isEmpty()) {
            Box2->addItem(item->text());
            added = true;
        }
    }
    // A move that leaves Box2 as it was changes no button either: after a
    // stopped run "Перевірка" stays disabled.
    if (added)
        updateCheckButtons();
}

// Box2 is cleared first, so the result is exactly the contents of Box1 with no duplicates.
void TMainForm::BitBtn6Click() {
    if (m_runActive)
        return;
    Box2->clear();
    for (int row = 0; row < Box1->count(); ++row)
        Box2->addItem(Box1->item(row)->text());
    updateCheckButtons();
}

void TMainForm::BitBtn7Click() {
    if (m_runActive)
        return;
    Box2->clear();
    updateCheckButtons();
}

// With single selection at most one item is selected; the first one in the list is removed.
void TMainForm::BitBtn8Click() {
    if (m_runActive)
        return;
    const QList<QListWidgetItem *> selected = Box2->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem hands ownership back, so the item has to be deleted here.
    delete Box2->takeItem(Box2->row(selected.first()));
    // The list would move the choice to the next place; the user picks again.
    Box2->setCurrentItem(nullptr);
    Box2->clearSelection();
    updateCheckButtons();
}

// The row count is set to the number of errors, which replaces the one empty row. Three errors
// give exactly three rows.
void TMainForm::addErrorRows(const QList<checking::ErrorRow> &rows) {
    // Without errors the grid keeps its one empty row.
    if (rows.isEmpty())
        return;
    StringGrid4->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const checking::ErrorRow &e = rows[r];
        const QString cells[] = {QString::number(e.number),
                                 ui(e.placeCode),
                                 QString::number(e.record),
                                 ui(e.pupilCode),
                                 ui(e.surname),
                                 ui(e.firstName),
                                 ui(e.klas)};
        for (int c = 0; c < 7; ++c)
            StringGrid4->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TMainForm::BitBtn9Click() {
    if (m_runActive)
        return;
    // Set before anything else: processEvents inside the hooks can deliver clicks and folder
    // changes, and each handler returns while this is true.
    m_runActive = true;
    BitBtn9->setEnabled(false);
    Memo1->clear();

    // Places go to the run in Box2's sorted order, as Latin-1 codes.
    QList<QByteArray> places;
    for (int row = 0; row < Box2->count(); ++row)
        places.append(Box2->item(row)->text().toLatin1());

    // The error grid starts afresh once great.dat is created (the first hook
    // comes after it): a run that cannot create it keeps the previous rows.
    bool gridEmptied = false;
    // The flag makes the grid emptied only once per run, whichever hook comes first: the first
    // place or the moment before writing.
    const auto emptyGrid = [&] {
        if (gridEmptied)
            return;
        gridEmptied = true;
        // The heading and one empty row until the run adds errors.
        StringGrid4->clearContents();
        StringGrid4->setRowCount(1);
    };

    checking::RunHooks hooks;
    hooks.beforePlace = [&](int position) {
        if (position == 0) {
            emptyGrid();
            ProgressBar1 = new QProgressBar(StatusBar1);
            ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
            // The range is 0 to places−1, with at least 0: 5 places give 0..4, and a run with no
            // places gives 0..0.
            ProgressBar1->setRange(0, std::max(0, static_cast<int>(places.size()) - 1));
            ProgressBar1->setValue(0);
            ProgressBar1->setFixedSize(150, 8);
            ProgressBar1->setTextVisible(false);
            StatusBar1->addWidget(ProgressBar1);
            StatusPanel1->setText(checking::checkingStatus());
        }
        // Repaint and move the progress bar. Clicks and keys are dropped (see
        // below), not held back: kept for later they would act after the run.
        QCoreApplication::processEvents();
    };
    hooks.placeFound = [&](const QByteArray &code) {
        StatusPanel0->setText(checking::placeStatus(code));
        // Each found place moves the bar by one, capped at the maximum. This assumes the bar
        // exists, which the first beforePlace call creates.
        ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    };
    hooks.beforeWriting = [&] {
        emptyGrid();
        markStatisticsStale();
    };

    checking::RunResult result;
    guarded(
        [&] {
            // Gone before any message box of the run can ask for a click.
            const InputBlocker noInput;
            result = checking::RunCheck(m_data, dataFolder(), places, AnswerKey,
                                        contest::ExcellentGoodLimits(), hooks);
        },
        this);
    // The bar exists only if the run reached its first place. It is filled, then deleted and
    // cleared, so the next run makes a new one.
    if (ProgressBar1) {
        ProgressBar1->setValue(ProgressBar1->maximum());
        delete ProgressBar1;
        ProgressBar1 = nullptr;
    }
    // Cleared only after the bar is gone and the run has returned, so the handlers stay blocked
    // for the whole run.
    m_runActive = false;

    // The rows found so far, also when a result file then stopped the run.
    if (gridEmptied) {
        addErrorRows(result.errors);
        showErrorsTab(result.errorsFound());
    }
    // A stopped run returns before BitBtn9 is enabled again and before the status panels and memo
    // are updated.
    if (result.stopped) {
        // The check button stays disabled until a move button changes Box2.
        if (!result.stopError.isEmpty())
            MessageBoxes::error(result.stopError, this);
        return;
    }

    StatusPanel0->clear();
    StatusPanel1->clear();
    Memo1->setPlainText(checking::MemoText(result));
    // Each load error gets its own box, after the summary is already in the memo.
    for (const QString &text : result.loadErrors)
        MessageBoxes::error(text, this);
    BitBtn9->setEnabled(true);

    const checking::FinalMessage final = checking::FinalMessageOf(result);
    if (final.isError)
        MessageBoxes::error(final.text, this);
    else
        MessageBoxes::information(final.text, this);
    // The switch comes after the final box is closed.
    if (result.errorsFound())
        PageControl1->setCurrentWidget(tsErrors);
}

} // namespace workstation
