#include "MainForm.h"

#include "db/ApplicationsDb.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workstation {

namespace {

QString errorsCaption() {
    return QStringLiteral("Помилки");
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("SolvarStat2004"));
    resize(800, 600);
    createPages();
    createCheckingTab();
    createErrorsTab();
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
}

TMainForm::~TMainForm() {
    if (m_created)
        FormDestroy();
}

void TMainForm::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    struct Page {
        QWidget **widget;
        const char *name;
        QString caption;
    };
    const Page pages[] = {
        {&tsZayavka, "tsZayavka", QStringLiteral("Заявка  ")},
        {&tsMain, "tsMain", QStringLiteral("Перевірка")},
        {&tsZadachi, "tsZadachi", QStringLiteral("Задачі")},
        {&tsLevels, "tsLevels", QStringLiteral("Класи")},
        {&tsOblasti, "tsOblasti", QStringLiteral("Області")},
        {&tsSchools, "tsSchools", QStringLiteral("Школи")},
        {&tsBaly, "tsBaly", QStringLiteral("Бали")},
        {&tsVidpovid, "tsVidpovid", QStringLiteral("Відповіді")},
        {&tsUchni, "tsUchni", QStringLiteral("Учні")},
        {&tsErrors, "tsErrors", errorsCaption()},
        {&tsDovidka, "tsDovidka", QStringLiteral("Довідка")},
    };
    for (const Page &page : pages) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(QLatin1StringView(page.name));
        // Tag 0: a statistics tab reads its data when it is next shown.
        w->setProperty("Tag", 0);
        PageControl1->addTab(w, page.caption);
        *page.widget = w;
    }
    // The error tab appears when a checking run finds errors.
    showErrorsTab(false);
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

void TMainForm::closeEvent(QCloseEvent *event) {
    if (m_runActive) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace workstation
