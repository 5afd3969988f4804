/*
 * Builds the fixed failure texts for the binary distribution file; the two file messages quote the
 * path and then append the reason as given.
 */
#include "StreamMessages.h"

namespace streammsg {

QString invalidStreamFormat() {
    return QStringLiteral("Invalid stream format");
}
QString invalidPropertyValue() {
    return QStringLiteral("Invalid property value");
}
QString streamReadError() {
    return QStringLiteral("Stream read error");
}
QString streamWriteError() {
    return QStringLiteral("Stream write error");
}

QString cannotOpenFile(const QString &path, const QString &reason) {
    // Both arguments are filled in one pass, so a % in the path is never substituted again.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString cannotCreateFile(const QString &path, const QString &reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

} // namespace streammsg
