#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool installQtTranslations(const QLocale &locale) {
    // One translator, owned by the application; a later call replaces it.
    static QPointer<QTranslator> installed;
    delete installed.data(); // removes itself from the application
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The languages of the locale in their order: "uk_UA", then "uk".
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
