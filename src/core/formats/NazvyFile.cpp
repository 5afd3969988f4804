/*
 * Finds and writes the place groups of nazvy.dat. findIn walks the text a four-line group at a
 * time with one TextReader and fills the entry from the first group whose code line matches; find
 * reads the whole file and hands its bytes to findIn. bytes lays each entry out as four lines in
 * field order, and write replaces the file with them.
 */
#include "NazvyFile.h"

#include "text/FileIo.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace formats {

QString NazvyFile::fileName() {
    return QStringLiteral("nazvy.dat");
}

QString NazvyFile::pathIn(const QString &folder) {
    return fileio::join(folder, fileio::findCaseInsensitive(folder, fileName()));
}

NazvyEntry NazvyFile::findIn(const QByteArray &bytes, QByteArrayView code, bool *found) {
    NazvyEntry entry;
    entry.code = code.toByteArray();
    if (found)
        *found = false;
    text::TextReader reader(bytes);
    while (!reader.atEnd()) {
        // Only each group's first line is compared, so a later line equal to the code never
        // matches.
        if (reader.readLineView() == code) {
            entry.name = reader.readLine();
            entry.locality = reader.readLine();
            entry.coordinator = reader.readLine();
            if (found)
                *found = true;
            break;
        }
        // No match: the group's three remaining lines are passed over, so the next read is a code
        // line.
        reader.skipLine();
        reader.skipLine();
        reader.skipLine();
    }
    return entry;
}

std::optional<NazvyEntry> NazvyFile::find(const QString &path, QByteArrayView code, bool *found,
                                          QString *error) {
    const std::optional<QByteArray> bytes = fileio::readAll(path, error);
    if (!bytes)
        return std::nullopt;
    return findIn(*bytes, code, found);
}

QByteArray NazvyFile::bytes(const QList<NazvyEntry> &entries) {
    text::TextWriter w;
    for (const NazvyEntry &e : entries) {
        w.line(e.code);
        w.line(e.name);
        w.line(e.locality);
        w.line(e.coordinator);
    }
    return w.take();
}

text::Status NazvyFile::write(const QString &path, const QList<NazvyEntry> &entries) {
    return fileio::replace(path, bytes(entries));
}

} // namespace formats
