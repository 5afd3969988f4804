#pragma once
// The answer key the workstation scores with: 270 entries of at most five
// characters, entry (c - 1) * 30 + t for ClassIndex c and task t, numbered
// 1..270 (the options editor keeps its own copy, formats::EditorAnswerKey,
// numbered 0..269). An entry read from a short line holds fewer characters;
// every reader takes a missing position as "0". All entries are empty until a
// key file has been read.
//
// loadCorrectFile is the workstation's strict reader of correct.dat: it keeps
// the first five bytes of each line, accepts no empty line and no short file,
// and on such a line stops with the format message, leaving the later entries
// as they were.

#include <QByteArray>
#include <QString>
#include <array>

namespace checking {

class AnswerKey {
public:
    static constexpr int Size = 270;

    // Entry 1..270.
    QByteArrayView entry(int slot) const { return m_entries[slot]; }
    QByteArrayView entry(int classIndex, int task) const {
        return m_entries[(classIndex - 1) * 30 + task];
    }
    // Keeps the first five bytes.
    void setEntry(int slot, QByteArrayView text);

private:
    std::array<QByteArray, Size + 1> m_entries;
};

struct KeyLoad {
    enum Outcome { Loaded, Missing, BadFormat, ReadError };
    Outcome outcome = Loaded;
    QString message; // the text of the error box; empty when Loaded
    bool ok() const { return outcome == Loaded; }
};

// Reads correct.dat of the data folder into key, found whatever its letter
// case as the options editor finds it (answerKeyPath). Missing file: the key stays
// as it was. A folder that is empty reads nothing and reports Missing.
KeyLoad loadCorrectFile(const QString &folder, AnswerKey &key);

// "\n\rВідсутній файл правильних відповідей correct.dat!"
QString missingKeyMessage();
// "\n\rНевірний формат файлу правильних відповідей correct.dat!"
QString badKeyMessage();

} // namespace checking
