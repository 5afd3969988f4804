// The checking page: the data folder, the answer files it holds, the places
// chosen for the run, and the run itself with its progress and summary.

#include "CheckingPage.h"

#include "EventPump.h"
#include "InputBlocker.h"
#include "PageWidgets.h"
#include "WorkstationContext.h"

#include "checking/AnswerFiles.h"
#include "checking/CheckingRun.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/WaitCursor.h"
#include "db/ApplicationsDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace workstation {

namespace {

QPushButton *disabledButton(QWidget *parent, const char *name, const QString &caption,
                            QStyle::StandardPixmap icon) {
    QPushButton *b = namedButton(parent, name, caption, icon);
    b->setEnabled(false);
    return b;
}

} // namespace

CheckingPage::CheckingPage(WorkstationContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("tsMain"));
    auto *page = new QVBoxLayout(this);
    page->addWidget(pageHeading(this, QStringLiteral("Перевірка  робіт  учасників  конкурсу")));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Робоча папка:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    folderRow->addWidget(Edit1, 1);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    folderRow->addWidget(Button1);
    page->addLayout(folderRow);

    auto *lists = new QHBoxLayout;
    Box1 = new QListWidget(this);
    Box1->setObjectName(QStringLiteral("Box1"));
    Box1->setSortingEnabled(true);
    Box1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Box2 = new QListWidget(this);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setSortingEnabled(true);
    Box2->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    BitBtn5 = disabledButton(this, "BitBtn5", QStringLiteral(">"), QStyle::SP_ArrowRight);
    BitBtn6 = disabledButton(this, "BitBtn6", QStringLiteral(">>"), QStyle::SP_MediaSeekForward);
    BitBtn7 = disabledButton(this, "BitBtn7", QStringLiteral("<<"), QStyle::SP_MediaSeekBackward);
    BitBtn8 = disabledButton(this, "BitBtn8", QStringLiteral("<"), QStyle::SP_ArrowLeft);
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        moves->addWidget(b);
    moves->addStretch();
    lists->addWidget(Box1, 1);
    lists->addLayout(moves);
    lists->addWidget(Box2, 1);
    page->addLayout(lists, 1);

    BitBtn9 = disabledButton(this, "BitBtn9", QStringLiteral("        Перевірка"),
                             QStyle::SP_DialogApplyButton);
    page->addWidget(BitBtn9, 0, Qt::AlignLeft);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(button); }"));
    page->addWidget(Memo1, 1);

    // Panel 1 holds "Перевірка: " whole, and the run's progress bar stands
    // right after it.
    const int checkingWidth =
        std::max(50, fontMetrics().horizontalAdvance(checking::checkingStatus()) + 8);
    const StatusPanels status = statusBar(this, "StatusBar1", {200, checkingWidth}, false);
    StatusBar1 = status.bar;
    StatusPanel0 = status.panels[0];
    StatusPanel1 = status.panels[1];
    page->addWidget(StatusBar1);

    connectGuarded(Button1, &QPushButton::clicked, this, &CheckingPage::Button1Click);
    connectGuarded(BitBtn5, &QPushButton::clicked, this, &CheckingPage::BitBtn5Click);
    connectGuarded(BitBtn6, &QPushButton::clicked, this, &CheckingPage::BitBtn6Click);
    connectGuarded(BitBtn7, &QPushButton::clicked, this, &CheckingPage::BitBtn7Click);
    connectGuarded(BitBtn8, &QPushButton::clicked, this, &CheckingPage::BitBtn8Click);
    connectGuarded(BitBtn9, &QPushButton::clicked, this, &CheckingPage::BitBtn9Click);
}

void CheckingPage::setDataFolder(const QString &folder) {
    if (m_context.runActive || folder == m_context.dataFolder)
        return;
    m_context.dataFolder = folder;
    Edit1->setText(folder);
    Edit1Change();
}

const QString &CheckingPage::dataFolder() const {
    return m_context.dataFolder;
}

void CheckingPage::ListAnswerFiles() {
    Box1->clear();
    for (const QByteArray &code : checking::listAnswerFiles(dataFolder()))
        Box1->addItem(QString::fromLatin1(code));
}

void CheckingPage::LoadCorrectFile() {
    // With no data folder there is no key file to read.
    if (dataFolder().isEmpty())
        return;
    const checking::KeyLoad load = checking::loadCorrectFile(dataFolder(), m_context.answerKey);
    if (!load.ok())
        MessageBoxes::error(load.message, this);
}

void CheckingPage::updateCheckButtons() {
    const bool chosen = Box2->count() > 0;
    BitBtn9->setEnabled(chosen);
    BitBtn7->setEnabled(chosen);
    BitBtn8->setEnabled(chosen);
}

void CheckingPage::BitBtn5Click() {
    if (m_context.runActive)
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

void CheckingPage::BitBtn6Click() {
    if (m_context.runActive)
        return;
    Box2->clear();
    for (int row = 0; row < Box1->count(); ++row)
        Box2->addItem(Box1->item(row)->text());
    updateCheckButtons();
}

void CheckingPage::BitBtn7Click() {
    if (m_context.runActive)
        return;
    Box2->clear();
    updateCheckButtons();
}

void CheckingPage::BitBtn8Click() {
    if (m_context.runActive)
        return;
    const QList<QListWidgetItem *> selected = Box2->selectedItems();
    if (selected.isEmpty())
        return;
    delete Box2->takeItem(Box2->row(selected.first()));
    // The list would move the choice to the next place; the user picks again.
    Box2->setCurrentItem(nullptr);
    Box2->clearSelection();
    updateCheckButtons();
}

void CheckingPage::BitBtn9Click() {
    if (m_context.runActive)
        return;
    m_context.runActive = true;
    BitBtn9->setEnabled(false);
    Memo1->clear();

    QList<QByteArray> places;
    for (int row = 0; row < Box2->count(); ++row)
        places.append(Box2->item(row)->text().toLatin1());

    // The error grid starts afresh once great.dat is created (the first hook
    // comes after it): a run that cannot create it keeps the previous rows.
    bool gridEmptied = false;
    const auto emptyGrid = [&] {
        if (gridEmptied)
            return;
        gridEmptied = true;
        // The heading and one empty row until the run adds errors.
        emit errorRowsCleared();
    };

    // The window repaints and the progress bar moves about 20 times a second.
    EventPump pump;
    checking::RunHooks hooks;
    hooks.beforePlace = [&](int position) {
        if (position == 0) {
            emptyGrid();
            ProgressBar1 = new QProgressBar(StatusBar1);
            ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
            ProgressBar1->setRange(0, std::max(0, static_cast<int>(places.size()) - 1));
            ProgressBar1->setValue(0);
            ProgressBar1->setFixedSize(150, 8);
            ProgressBar1->setTextVisible(false);
            StatusBar1->addWidget(ProgressBar1);
            StatusPanel1->setText(checking::checkingStatus());
        }
        // Repaint and move the progress bar. Clicks and keys are dropped (see
        // below), not held back: kept for later they would act after the run.
        pump.step();
    };
    hooks.placeFound = [&](const QByteArray &code) {
        StatusPanel0->setText(checking::placeStatus(code));
        ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    };
    hooks.beforeWriting = [&] {
        emptyGrid();
        emit statisticsStale();
    };

    checking::RunResult result;
    guarded(
        [&] {
            // Gone before any message box of the run can ask for a click.
            const InputBlocker noInput;
            result = checking::runCheck(dataFolder(), places, m_context.answerKey, m_context.limits,
                                        hooks);
            // What came in since the last time is dropped too.
            pump.finish();
        },
        this);
    if (ProgressBar1) {
        ProgressBar1->setValue(ProgressBar1->maximum());
        delete ProgressBar1;
        ProgressBar1 = nullptr;
    }
    // The run's lists replace the store's; after a run that wrote its files
    // the views turn stale and the place statistics are read back.
    QStringList loadErrors;
    if (result.started) {
        stats::ResultStore &store = m_context.results;
        store.ShkolaList = std::move(result.lists.ShkolaList);
        store.ZadachiList = std::move(result.lists.ZadachiList);
        store.BalyList = std::move(result.lists.BalyList);
        store.VidpovidList = std::move(result.lists.VidpovidList);
        if (!result.stopped) {
            store.markStale();
            guarded([&] { loadErrors = store.LoadShkolaFile(dataFolder()).errors; }, this);
        }
    }
    m_context.runActive = false;

    // The rows found so far, also when a result file then stopped the run.
    if (gridEmptied) {
        emit errorRowsFound(result.errors);
    }
    if (result.stopped) {
        // The check button stays disabled until a move button changes Box2.
        if (!result.stopError.isEmpty())
            MessageBoxes::error(result.stopError, this);
        return;
    }

    StatusPanel0->clear();
    StatusPanel1->clear();
    Memo1->setPlainText(checking::memoText(result));
    for (const QString &text : loadErrors)
        MessageBoxes::error(text, this);
    BitBtn9->setEnabled(true);

    const checking::FinalMessage final = checking::finalMessageOf(result);
    if (final.isError)
        MessageBoxes::error(final.text, this);
    else
        MessageBoxes::information(final.text, this);
    if (result.errorsFound())
        emit errorsToBeShown();
}

void CheckingPage::Edit1Change() {
    if (m_context.runActive)
        return;
    WaitCursor wait;
    // Each step reports its own failure; the next steps still run.
    guarded([&] { ListAnswerFiles(); }, this);
    guarded(
        [&] {
            if (const text::Status read = LoadNazvaList(); !read)
                MessageBoxes::error(read.error(), this);
        },
        this);
    guarded([&] { LoadCorrectFile(); }, this);
    const bool haveFiles = Box1->count() > 0;
    BitBtn5->setEnabled(haveFiles);
    BitBtn6->setEnabled(haveFiles);
    Box2->clear();
    updateCheckButtons();
    m_context.results.markStale();
    emit statisticsStale();
}

text::Status CheckingPage::LoadNazvaList() {
    m_context.results.NazvaList.clear();
    // Without a data folder there are no places to name; a window that did not
    // start up has no register.
    if (dataFolder().isEmpty() || !m_context.db)
        return {};
    return m_context.results.LoadNazvaList(*m_context.db);
}

void CheckingPage::Button1Click() {
    if (m_context.runActive)
        return;
    const std::optional<QString> chosen = TSelectDir16Form::choose(this, dataFolder());
    if (!chosen)
        return;
    // The folder already set, however it was spelled, is no change: the chosen
    // places stay.
    const QString current = dataFolder();
    if (!current.isEmpty() && QDir::cleanPath(QFileInfo(current).absoluteFilePath()) == *chosen)
        return;
    setDataFolder(*chosen);
}

} // namespace workstation
