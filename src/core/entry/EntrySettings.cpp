/*
 * Reads and stores the data folder as one key of the settings file in the program folder,
 * converting between the file's Windows-1251 bytes and QString.
 */
#include "EntrySettings.h"

#include "settings/IniFile.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"

namespace entry {

namespace {
constexpr QByteArrayView Section("DIRECTORY");
constexpr QByteArrayView Key("Dir");
} // namespace

QString EntrySettings::fileName() {
    return QStringLiteral("SolvarAnswer2004.ini");
}

QString EntrySettings::filePath(const QString &programDir) {
    return fileio::join(programDir, fileName());
}

QString EntrySettings::readDataDir(const QString &programDir) {
    const settings::IniFile ini(filePath(programDir));
    const QByteArray stored = ini.readString(Section, Key, QByteArray());
    // An empty value would name whatever folder the program was started from.
    if (stored.isEmpty())
        return programDir;
    return cp1251::decode(stored);
}

text::Status EntrySettings::writeDataDir(const QString &programDir, const QString &dataDir) {
    bool ok = true;
    const QByteArray bytes = cp1251::encode(dataDir, &ok);
    // Checked before the file is opened, so a folder with characters outside Windows-1251 leaves
    // the file untouched.
    if (!ok)
        return {};
    settings::IniFile ini(filePath(programDir));
    ini.writeString(Section, Key, bytes);
    // The status of save is handed back as it is, so a write failure reaches the caller.
    return ini.save();
}

} // namespace entry
