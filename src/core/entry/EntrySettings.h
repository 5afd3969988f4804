#pragma once
// The entry program's own settings file, SolvarAnswer2004.ini in the program
// folder: section DIRECTORY, key Dir, the data folder. The folder is stored as
// the operator chose it (never upper-cased or trimmed here), so it names the
// same folder at the next start. Writing changes only that key and keeps every
// other line of the file.

#include "text/Status.h"

#include <QString>

namespace entry {

class EntrySettings {
public:
    // "SolvarAnswer2004.ini"
    static QString fileName();
    static QString filePath(const QString &programDir);

    // The stored data folder; the program folder when the file, the key or its
    // value is missing.
    static QString readDataDir(const QString &programDir);

    // Stores the data folder, creating the file when it is missing. A folder the
    // Windows-1251 file cannot hold is not stored. A failure comes back as
    // "Unable to write to <path>".
    static text::Status writeDataDir(const QString &programDir, const QString &dataDir);
};

} // namespace entry
