// SolvarStat2004: the workstation of the contest.

#include "MainForm.h"
#include "common/QtTranslations.h"
#include "text/FileIo.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    fileio::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("SolvarStat2004"));
    // The main window with its start-up. The participant statistics form and
    // the question box are made when they are first needed.
    workstation::TMainForm MainForm;
    MainForm.FormCreate();
    MainForm.show();
    const int code = app.exec();
    // Leaving this block destroys the window, which writes the settings back.
    return code;
}
