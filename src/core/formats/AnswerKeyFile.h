#pragma once
// The contest's answer key, correct.dat in the data folder: 270 lines, one task
// a line, class streams in ClassIndex order (6, 7, 8, 9, 10, 11, 9ф, 10ф, 11ф),
// 30 tasks each. A line is a mask of five "0"/"1"; "1" at position k marks
// option k (А..Д) as right.
//
// This is the options editor's tolerant reading: a missing file gives an all
// "00000" key, a blank line leaves its entry at "00000", other lines give their
// first five bytes as they stand, lines after the 270th are ignored. The
// workstation's checking run reads the key with stricter rules of its own.
//
// Errors come back as values with the old platform's texts. A save goes
// through a temporary file: a failed save leaves the old key whole.

#include "text/Status.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace formats {

// The options editor's copy of the key: 270 entries of at most five bytes,
// every one "00000" until set, numbered 0..269 as the editor numbers them:
// entry = class * 30 + task - 1, class 0..8 in ClassIndex order. The
// workstation scores with checking::AnswerKey, numbered 1..270 and empty
// until read; both hold the entries in the order of the file.
class EditorAnswerKey {
public:
    static constexpr int EntryCount = 270;
    static constexpr qsizetype EntryCapacity = 5;

    EditorAnswerKey(); // every entry "00000"

    // The editor's number of the entry of a class 0..8 and a task 1..30.
    static int indexOf(int classNumber, int task) { return classNumber * 30 + task - 1; }

    const QByteArray &entry(int index) const { return m_entries[static_cast<size_t>(index)]; }
    // Sets an entry; a longer text keeps its first five bytes.
    void setEntry(int index, QByteArrayView text);
    // Every entry back to "00000".
    void clear();

    friend bool operator==(const EditorAnswerKey &, const EditorAnswerKey &) = default;

private:
    std::array<QByteArray, EntryCount> m_entries;
};

// The key's file in a folder: "correct.dat", or the name an existing file has
// when only its letter case differs.
QString answerKeyPath(const QString &folder);

// Entries from the bytes of a key file.
EditorAnswerKey parseAnswerKey(const QByteArray &bytes);

// What reading the key file gave.
struct AnswerKeyContent {
    EditorAnswerKey key; // on a failure: the entries read before it, the rest "00000"
    bool found = false;  // the file exists
    text::Status status; // ok, or the failure
};
AnswerKeyContent readAnswerKey(const QString &path);

// 270 lines, each entry as it stands followed by CR LF.
QByteArray answerKeyBytes(const EditorAnswerKey &key);
// Replaces the file with the key; a failure leaves the old file whole.
text::Status writeAnswerKey(const QString &path, const EditorAnswerKey &key);

} // namespace formats
