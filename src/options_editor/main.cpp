/*
 * Starts the options editor: shows its dialog and quits the event loop once the dialog finishes
 * through OK, Cancel or the close box.
 */
#include "MainFrm.h"
#include "common/QtTranslations.h"
#include "text/FileIo.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    fileio::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    installQtTranslations();
    optionseditor::TMainForm form;
    form.show();
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
