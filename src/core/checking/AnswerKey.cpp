#include "AnswerKey.h"

#include "formats/AnswerKeyFile.h"
#include "text/FileIo.h"
#include "text/TextReader.h"

#include <QFileInfo>

namespace checking {

void AnswerKey::setEntry(int slot, QByteArrayView text) {
    m_entries[slot] = text.first(std::min<qsizetype>(text.size(), 5)).toByteArray();
}

QString missingKeyMessage() {
    return QStringLiteral("\n\rВідсутній файл правильних відповідей correct.dat!");
}

QString badKeyMessage() {
    return QStringLiteral("\n\rНевірний формат файлу правильних відповідей correct.dat!");
}

KeyLoad loadCorrectFile(const QString &folder, AnswerKey &key) {
    KeyLoad result;
    // Whatever its letter case, and the same file the options editor edits.
    const QString path = folder.isEmpty() ? QString() : formats::answerKeyPath(folder);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        result.outcome = KeyLoad::Missing;
        result.message = missingKeyMessage();
        return result;
    }
    QString error;
    auto bytes = fileio::readAll(path, &error);
    if (!bytes) {
        result.outcome = KeyLoad::ReadError;
        result.message = error;
        return result;
    }
    text::TextReader reader(std::move(*bytes));
    for (int i = 1; i <= AnswerKey::Size; ++i) {
        // Past the end of the file a line reads empty, which is the same fault.
        const QByteArrayView line = reader.readLineView(5);
        key.setEntry(i, line);
        if (line.isEmpty()) {
            result.outcome = KeyLoad::BadFormat;
            result.message = badKeyMessage();
            return result;
        }
    }
    return result;
}

} // namespace checking
