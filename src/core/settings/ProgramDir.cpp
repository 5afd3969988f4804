/*
 * Resolves the program folder, letting a folder set in code take the place of the executable's.
 */
#include "ProgramDir.h"

#include <QCoreApplication>

namespace {
QString &overrideFolder() {
    static QString folder;
    return folder;
}
} // namespace

namespace programdir {

QString path() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setOverride(const QString &folder) {
    overrideFolder() = folder;
}

} // namespace programdir
