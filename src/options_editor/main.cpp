#include "MainFrm.h"
#include "common/QtTranslations.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    installQtTranslations();
    optionseditor::TMainForm form;
    form.show();
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
