/*
 * Builds the main window's tab widget and fills it with the registration page, the checking page,
 * seven statistics pages, the error page and a help page with the logo, all sharing the one
 * m_context. Signals from the checking page drive the rest: a stale signal marks every statistics
 * page stale, and error rows fill the error page and put its tab in or out of the bar. A tab
 * change lets the page brought to the front refresh itself. The tabs must all exist before the
 * currentChanged connection is made, and the help tab before the error tab is first reinserted,
 * since it is placed in front of help.
 */
#include "MainForm.h"

#include "BalyPage.h"
#include "CheckingPage.h"
#include "ErrorsPage.h"
#include "LevelsPage.h"
#include "OblastiPage.h"
#include "SchoolsPage.h"
#include "UchniPage.h"
#include "VidpovidPage.h"
#include "ZadachiPage.h"
#include "ZayavkaPage.h"
#include "common/HandlerGuard.h"
#include "common/Logo.h"
#include "common/ReportPrinter.h"
#include "db/ApplicationsDb.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workstation {

namespace {

// The one caption shared by the first addTab and by every later reinsertion in showErrorsTab, so
// the tab reads the same each time it comes back.
QString errorsCaption() {
    return QStringLiteral("Помилки");
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("SolvarStat2004"));
    resize(1000, 720);
    // The window owns the printer through the unique_ptr; the context only keeps a raw pointer to
    // it, valid as long as the window lives.
    m_printer = std::make_unique<ReportPrinter>();
    m_context.printer = m_printer.get();
    createPages();
    // The hint is taken once all pages and their layouts exist and is raised to at least 800×600
    // in each direction separately: a hint of 700×650 gives 800×650.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(800, 600))); // no page's controls overlap
}

// The settings are written back only when FormCreate ran; a window built for a single-page test
// skips FormDestroy.
TMainForm::~TMainForm() {
    if (m_created)
        FormDestroy();
}

void TMainForm::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    tsZayavka = new ZayavkaPage(m_context, PageControl1);
    PageControl1->addTab(tsZayavka, QStringLiteral("Заявка  "));
    tsMain = new CheckingPage(m_context, PageControl1);
    PageControl1->addTab(tsMain, QStringLiteral("Перевірка"));

    // Kept in its own member as well, because selectedTask reads it; in the table below it still
    // takes its place among the statistics pages.
    tsVidpovid = new VidpovidPage(m_context, PageControl1);
    // The order of this array is both the tab order and the order of m_statsPages.
    const std::pair<StatsPage *, QString> pages[] = {
        {new ZadachiPage(m_context, PageControl1), QStringLiteral("Задачі")},
        {new LevelsPage(m_context, PageControl1), QStringLiteral("Класи")},
        {new OblastiPage(m_context, PageControl1), QStringLiteral("Області")},
        {new SchoolsPage(m_context, PageControl1), QStringLiteral("Школи")},
        {new BalyPage(m_context, PageControl1), QStringLiteral("Бали")},
        {tsVidpovid, QStringLiteral("Відповіді")},
        {new UchniPage(m_context, PageControl1), QStringLiteral("Учні")},
    };
    for (const auto &[page, caption] : pages) {
        PageControl1->addTab(page, caption);
        m_statsPages.append(page);
    }

    tsErrors = new ErrorsPage(m_context, PageControl1);
    // Added like the others and then taken out again by showErrorsTab(false) below, so the page is
    // created and captioned but starts outside the tab bar.
    PageControl1->addTab(tsErrors, errorsCaption());
    tsDovidka = new QWidget(PageControl1);
    tsDovidka->setObjectName(QStringLiteral("tsDovidka"));
    auto *about = new QVBoxLayout(tsDovidka);
    auto *Image4 = new QLabel(tsDovidka);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(QPixmap::fromImage(solvarLogo()));
    about->addWidget(Image4, 0, Qt::AlignCenter);
    PageControl1->addTab(tsDovidka, QStringLiteral("Довідка"));
    // The error page appears when a checking run finds errors.
    showErrorsTab(false);

    connect(tsMain, &CheckingPage::statisticsStale, this, &TMainForm::markStatisticsStale);
    connect(tsMain, &CheckingPage::errorRowsCleared, tsErrors, &ErrorsPage::clearRows);
    connect(tsMain, &CheckingPage::errorRowsFound, this,
            [this](const QList<checking::ErrorRow> &rows) {
                tsErrors->addErrorRows(rows);
                showErrorsTab(!rows.isEmpty());
            });
    connect(tsMain, &CheckingPage::errorsToBeShown, this,
            [this] { PageControl1->setCurrentWidget(tsErrors); });
    // Connected once the tabs stand: adding them changes the current page.
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, &TMainForm::PageControl1Change);
}

// Only the checking page and the statistics pages react: the checking page lists the answer files
// again at each visit, and a statistics page is asked to visit, which loads it. Any other tab does
// nothing.
void TMainForm::PageControl1Change() {
    QWidget *page = PageControl1->currentWidget();
    if (page == tsMain) {
        tsMain->ListAnswerFiles();
        return;
    }
    for (StatsPage *statsPage : m_statsPages)
        if (page == statsPage)
            statsPage->visit();
}

void TMainForm::markStatisticsStale() {
    for (StatsPage *page : m_statsPages)
        page->markStale();
}

void TMainForm::showErrorsTab(bool shown) {
    // Out of the tab bar, not hidden in it: the arrow keys would still reach a
    // hidden page. The page stays the tab widget's child.
    const int index = PageControl1->indexOf(tsErrors);
    if (shown && index < 0)
        PageControl1->insertTab(PageControl1->indexOf(tsDovidka), tsErrors, errorsCaption());
    else if (!shown && index >= 0)
        PageControl1->removeTab(index);
}

void TMainForm::setDataFolder(const QString &folder) {
    tsMain->setDataFolder(folder);
}

int TMainForm::selectedTask() const {
    return tsVidpovid->selectedTask();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    // Unsaved changes on the registration tab: Cancel, a refused save, or an
    // error while saving keeps the window open.
    bool mayClose = false;
    // During an active checking run closeQuery is not called at all; the window stays open. If the
    // lambda fails inside guarded, mayClose keeps false.
    guarded([&] { mayClose = !m_context.runActive && tsZayavka->closeQuery(); }, this);
    if (!mayClose) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace workstation
