#include "MainForm.h"

#include "db/ApplicationsDb.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workstation {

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
        {&tsErrors, "tsErrors", QStringLiteral("Помилки")},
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
    PageControl1->setTabVisible(PageControl1->indexOf(tsErrors), false);
}

void TMainForm::closeEvent(QCloseEvent *event) {
    if (m_runActive) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace workstation
