// SolvarAnswer2004: the answer-sheet entry program of the contest.

#include "MainFrm.h"
#include "common/QtTranslations.h"
#include "text/FileIo.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    fileio::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    // Installed after the application object exists and before the main window is built, so its Qt
    // texts come out translated.
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("SolvarAnswer2004"));
    answerentry::TMainForm window;
    window.show();
    return app.exec();
}
