#pragma once
// Whole-file reading and safe replacing of files, with the old platform's error
// texts ("File not found", "File access denied", "Disk full", "I/O error %d").
// A replaced file is written to a temporary file and renamed over the old one:
// it appears whole or not at all.

#include "Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace fileio {

// A path inside a folder; folders are stored as the user chose them.
QString join(const QString &folder, const QString &name);

// All bytes of a file, or nullopt with *error set.
std::optional<QByteArray> readAll(const QString &path, QString *error = nullptr);

// Replaces (or creates) a file with the given bytes through QSaveFile.
Status replace(const QString &path, const QByteArray &bytes);

// Files of a folder whose names end in the given suffix regardless of letter
// case ("*.dat" matches "01005.DAT"), sorted by name, folders left out.
QStringList listFiles(const QString &folder, const QString &suffix);

// Looks a file up in a folder without regard to letter case: the exact name
// when it exists, otherwise the first name that matches case-insensitively,
// otherwise the name as given.
QString findCaseInsensitive(const QString &folder, const QString &name);

} // namespace fileio
