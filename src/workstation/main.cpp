// SolvarStat2004: the workstation of the contest.

#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SolvarStat2004"));
    workstation::TMainForm window;
    window.show();
    return app.exec();
}
