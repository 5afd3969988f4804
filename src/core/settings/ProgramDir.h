#pragma once
// The program folder, where the settings files and the applications database
// lie: the folder of the executable, or the folder a test sets in code.

#include <QString>

namespace programdir {

QString path();
// Tests point the programs at a fixture folder; an empty text restores the default.
void setOverride(const QString &folder);

} // namespace programdir
