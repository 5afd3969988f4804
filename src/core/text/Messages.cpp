/*
 * Gives fixed English failure texts and maps C library error numbers onto them. Several numbers
 * share one text, and a number with no mapping falls back to "I/O error" followed by that number.
 * openFailed adds two rules: an error number of zero reads as access denied, and when nothing
 * exists at the path the result is "File not found" whatever the number says.
 */
#include "Messages.h"

#include <QFileInfo>
#include <cerrno>

namespace msg {

QString fileNotFound() {
    return QStringLiteral("File not found");
}
QString fileAccessDenied() {
    return QStringLiteral("File access denied");
}
QString diskFull() {
    return QStringLiteral("Disk full");
}
QString invalidFilename() {
    return QStringLiteral("Invalid filename");
}
QString ioError(int code) {
    return QStringLiteral("I/O error %1").arg(code);
}
QString invalidNumericInput() {
    return QStringLiteral("Invalid numeric input");
}
QString outOfMemory() {
    return QStringLiteral("Out of memory");
}

QString notValidInteger(const QString &text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QString unableToWriteTo(const QString &path) {
    return QStringLiteral("Unable to write to %1").arg(path);
}

QString naming(const QString &text, const QString &path) {
    return text + QLatin1Char('\n') + path;
}

// For example, ENOTDIR gives "File not found" and EFBIG gives "Disk full".
QString fromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return fileNotFound();
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return fileAccessDenied();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull();
    case ENAMETOOLONG:
    case EINVAL:
        return invalidFilename();
    default:
        return ioError(err);
    }
}

QString openFailed(int err) {
    return err ? fromErrno(err) : fileAccessDenied();
}

QString openFailed(const QString &path, int err) {
    // The path is checked after the failed open, so a file removed in between is reported as not
    // found.
    return QFileInfo::exists(path) ? openFailed(err) : fileNotFound();
}

} // namespace msg
