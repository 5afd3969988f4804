// Pictures of the three programs' windows for a look by eye: every tab of the
// workstation after a checking run, the chart option dialogs and the font
// dialog, the options editor's two tabs and the entry program with a place
// open. It works on a program folder as ./run.sh prepares it (the settings
// files, the register and the demo data folder they name); boxes the windows
// would show are written to the error output instead.
//
//   solvar-screenshots PROGRAM_FOLDER OUT_FOLDER

#include "answer_entry/MainFrm.h"
#include "common/ColourFontDialogs.h"
#include "common/MessageBoxes.h"
#include "options_editor/MainFrm.h"
#include "settings/ProgramDir.h"
#include "workstation/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QString g_out;
int g_failures = 0;

void save(QWidget *w, const QString &name) {
    QTest::qWait(100);
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "solvar-screenshots: cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

// Presses the button and pictures the modal window it opens, then closes it.
void saveModal(QPushButton *button, const QString &name) {
    QTimer::singleShot(200, [name] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            save(w, name);
            w->close();
        }
    });
    button->click();
}

template <class T> T *child(QWidget *root, const char *name) {
    return root->findChild<T *>(QLatin1StringView(name));
}

void workstationPictures() {
    workstation::TMainForm form;
    form.FormCreate();
    form.resize(1000, 720);
    form.show();
    auto *pages = child<QTabWidget>(&form, "PageControl1");
    // The checking run over every place of the data folder.
    pages->setCurrentWidget(child<QWidget>(&form, "tsMain"));
    child<QPushButton>(&form, "BitBtn6")->click();
    child<QPushButton>(&form, "BitBtn9")->click();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        save(&form, pages->widget(i)->objectName());
    }
    pages->setCurrentWidget(child<QWidget>(&form, "tsZayavka"));
    if (auto *names = child<QComboBox>(&form, "cbNazvy"); names && names->count() > 0) {
        names->setCurrentIndex(0);
        emit names->activated(0);
        save(&form, QStringLiteral("tsZayavka-institution"));
    }
    if (auto *regions = child<QListWidget>(&form, "lbOblasti")) {
        regions->setCurrentRow(9);
        if (auto *statistics = child<QPushButton>(&form, "btnStatistics"))
            saveModal(statistics, QStringLiteral("StatForm"));
    }
    const struct {
        const char *page;
        const char *button;
    } options[] = {{"tsZadachi", "BitBtn20"},
                   {"tsLevels", "BitBtn15"},
                   {"tsSchools", "BitBtn12"},
                   {"tsOblasti", "BitBtn22"}};
    for (const auto &o : options) {
        pages->setCurrentWidget(child<QWidget>(&form, o.page));
        saveModal(child<QPushButton>(&form, o.button),
                  QLatin1StringView(o.page) + QStringLiteral("-options"));
    }
    pickers::FontColourDialog fonts({QFont(QStringLiteral("Arial"), 8), QColor(0, 0, 128)});
    fonts.show();
    save(&fonts, QStringLiteral("FontDialog1"));
}

void optionsEditorPictures() {
    optionseditor::TMainForm form;
    form.show();
    auto *pages = child<QTabWidget>(&form, "PageControl1");
    for (int i = 0; pages && i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        save(&form, QStringLiteral("options-%1").arg(i + 1));
    }
}

void entryPictures() {
    answerentry::TMainForm form;
    form.show();
    const QStringList places = QDir(form.DataDir()).entryList({QStringLiteral("?????.dat")});
    if (auto *code = child<QLineEdit>(&form, "Edit1"); code && !places.isEmpty()) {
        code->setText(places.first().left(5));
        QTest::keyClick(code, Qt::Key_Return);
    }
    save(&form, QStringLiteral("entry"));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: solvar-screenshots PROGRAM_FOLDER OUT_FOLDER\n");
        return 2;
    }
    programdir::setOverride(QFileInfo(args[1]).absoluteFilePath());
    g_out = args[2];
    if (!QDir().mkpath(g_out)) {
        std::fprintf(stderr, "solvar-screenshots: cannot make %s\n", qPrintable(g_out));
        return 1;
    }
    MessageBoxes::setScripted(true);
    workstationPictures();
    optionsEditorPictures();
    entryPictures();
    for (const MessageBoxes::Shown &shown : MessageBoxes::shown())
        std::fprintf(stderr, "box: %s\n", qPrintable(shown.text));
    return g_failures == 0 ? 0 : 1;
}
