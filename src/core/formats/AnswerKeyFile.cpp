/*
 * Reads and writes the options editor's copy of the answer key. A read takes the file's bytes
 * whole, or up to a read failure, and its first 270 lines become entries. Writing turns the
 * entries back into lines and replaces the file.
 */
#include "AnswerKeyFile.h"

#include "AnswerFile.h"
#include "text/Blanks.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace formats {

namespace {

constexpr char Mask0[] = "00000";

} // namespace

EditorAnswerKey::EditorAnswerKey() {
    // Starts every entry at "00000", so a short or missing file leaves the remaining entries
    // there.
    clear();
}

void EditorAnswerKey::setEntry(int index, QByteArrayView text) {
    // Example: "1000011" is stored as "10000"; a shorter text is stored as it is.
    m_entries[static_cast<size_t>(index)] =
        (text.size() > EntryCapacity ? text.first(EntryCapacity) : text).toByteArray();
}

void EditorAnswerKey::clear() {
    m_entries.fill(QByteArray(Mask0));
}

QString answerKeyPath(const QString &folder) {
    return fileio::join(folder, fileio::findCaseInsensitive(folder, QStringLiteral("correct.dat")));
}

EditorAnswerKey parseAnswerKey(const QByteArray &bytes) {
    EditorAnswerKey key;
    text::TextReader in(bytes);
    // Stops at the 270th line or at the end of the bytes, whichever comes first.
    for (int i = 0; i < EditorAnswerKey::EntryCount && !in.atEnd(); ++i) {
        const QByteArrayView line = in.readLineView();
        // A line of blanks and control bytes leaves its entry at "00000";
        // otherwise the entry is the start of the line as it stands.
        if (!text::trimmed(line).isEmpty())
            key.setEntry(i, line);
    }
    return key;
}

AnswerKeyContent readAnswerKey(const QString &path) {
    AnswerKeyContent content;
    if (!QFileInfo::exists(path))
        return content;
    content.found = true;
    QFile file(path);
    const bool opened = fileio::openForReading(file);
    const int err = errno;
    if (!opened) {
        content.status = text::Status::failure(msg::openFailed(path, err));
        return content;
    }
    QByteArray bytes;
    content.status = readAvailable(file, bytes);
    // After a failure, the text after the last LF is dropped; with no LF at all nothing is parsed
    // and every entry stays "00000", while status keeps the error.
    if (!content.status.ok()) {
        // Only lines that ended before the failure count.
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    content.key = parseAnswerKey(bytes);
    return content;
}

QByteArray answerKeyBytes(const EditorAnswerKey &key) {
    text::TextWriter out;
    for (int i = 0; i < EditorAnswerKey::EntryCount; ++i)
        out.line(key.entry(i));
    return out.take();
}

text::Status writeAnswerKey(const QString &path, const EditorAnswerKey &key) {
    return fileio::replace(path, answerKeyBytes(key));
}

} // namespace formats
