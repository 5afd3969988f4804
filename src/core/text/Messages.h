#pragma once
// The old platform's English texts for file, number and stream failures, in one
// place. Windows show them as they stand.

#include <QString>

namespace msg {

QString fileNotFound();                       // "File not found"
QString fileAccessDenied();                   // "File access denied"
QString diskFull();                           // "Disk full"
QString invalidFilename();                    // "Invalid filename"
QString ioError(int code);                    // "I/O error %d"
QString invalidNumericInput();                // "Invalid numeric input"
QString outOfMemory();                        // "Out of memory"
QString notValidInteger(const QString &text); // "'%s' is not a valid integer value"
QString unableToWriteTo(const QString &path); // "Unable to write to %s"
// A failure text naming its file: the text, then the path on a line of its own
// ("File access denied\n/home/olymp/SolvarStat.ini").
QString naming(const QString &text, const QString &path);

// The text for a failed file operation from the C library's error number.
QString fromErrno(int err);
// The text for a file that failed to open, from the error number the open
// left: fromErrno, or "File access denied" when it left none.
QString openFailed(int err);
// The same for a file opened to read: "File not found" when nothing is at the
// path, whatever the error number says.
QString openFailed(const QString &path, int err);

} // namespace msg
