#pragma once
// The old platform's texts for failures of the binary distribution file, shown
// as they stand.

#include <QString>

namespace streammsg {

QString invalidStreamFormat();  // "Invalid stream format"
QString invalidPropertyValue(); // "Invalid property value"
QString streamReadError();      // "Stream read error"
QString streamWriteError();     // "Stream write error"
// "Cannot open file "<path>". <reason>", the reason as the system gives it.
QString cannotOpenFile(const QString &path, const QString &reason);
// "Cannot create file "<path>". <reason>"
QString cannotCreateFile(const QString &path, const QString &reason);

} // namespace streammsg
