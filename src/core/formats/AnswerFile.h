#pragma once
// One pupil's answer sheet (TAnswer) and the answer file of a place,
// "<PlaceCode>.dat": 36 lines a pupil, no header, no trailer.
//
//   line 1      PupilCode   (8 bytes)
//   lines 2-4   Surname, FirstName, Patronymic (20 bytes each)
//   line 5      Klas        (3 bytes)
//   lines 6-35  the answers of tasks 1..30 (5 bytes each)
//   line 36     empty, closes the record
//
// Texts are Windows-1251 bytes. Lines are written with CR LF; on reading, LF
// or CR LF ends a line, a lone CR is dropped and byte 1A ends the file. The end
// of the file is tested only before a record, so a record cut short reads its
// missing lines as empty texts.
//
// Errors come back as values with the old platform's texts ("File not found",
// "File access denied", "Disk full", "I/O error %d"). A save goes through a
// temporary file: a failed save leaves the old file whole.

#include "text/FixedText.h"
#include "text/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class QIODevice;

namespace formats {

// One pupil's answer sheet. A new record holds empty texts everywhere, its 30
// answers included; the entry program makes its records with newEntryRecord().
struct TAnswer {
    static constexpr int AnswerCount = 30;
    static constexpr qsizetype AnswerCapacity = 5;

    text::FixedText<20> Surname;
    text::FixedText<20> FirstName;
    text::FixedText<20> Patronymic;
    text::FixedText<8> PupilCode;
    text::FixedText<3> Klas;
    std::array<text::FixedText<5>, AnswerCount> Answers; // tasks 1..30 at 0..29

    friend bool operator==(const TAnswer &, const TAnswer &) = default;
};

using AnswerList = QList<TAnswer>;

// A record as the entry program makes it: empty texts, every answer "00000".
TAnswer newEntryRecord();

// A record the entry program refuses to save as its last one: PupilCode,
// Surname or Klas is empty.
bool isIncompleteRecord(const TAnswer &record);

// Turns an answer written as the letters А-Д (either case) or the digits 1-5
// into a mask of five "0"/"1" and leaves a mask as it is. Letters win over
// digits; "1" alone becomes "10000"; texts such as "10" or "01" stay.
QByteArray NormalizeAnswerMarks(QByteArrayView text);

// How the readers treat the answer lines: the entry program normalises them,
// the workstation takes them as stored.
enum class AnswerMarks { Normalize, AsStored };

// Records from the bytes of an answer file (the whole file in memory); for
// tests, the readers below share its parsing.
AnswerList parseAnswerRecords(const QByteArray &bytes, AnswerMarks marks);

// What reading an answer file gave.
struct AnswerFileContent {
    AnswerList records;  // the records read (on a failure: the whole records read before it)
    qsizetype read = 0;  // how many of them came from the file
    bool found = false;  // the file exists
    text::Status status; // ok, or the failure ("File access denied", "I/O error %d", ...)
    bool complete() const { return status.ok(); }
};

// The largest answer file that is read (some four million pupils); a larger
// one fails with "Out of memory" without being read.
inline constexpr qint64 MaxAnswerFileSize = qint64(1) << 30;

// Reads an answer file. A missing file is not a failure: found is false and
// there are no records. A file over MaxAnswerFileSize is refused unread.
AnswerFileContent readAnswerFile(const QString &path, AnswerMarks marks);
// Reads the records of an open device to its end or to its first read failure.
AnswerFileContent readAnswerRecords(QIODevice &device, AnswerMarks marks);

// Reads a place file the way readAnswerFile does; tests put a reader over a
// failing medium in its place.
using AnswerReader = std::function<AnswerFileContent(const QString &path, AnswerMarks marks)>;

// The entry program's reading of the open place: answers normalised; a missing
// file or a file without records gives one new record (newEntryRecord), which
// `read` does not count. On a read failure the records read before it are
// kept (at least the one new record) and status holds the error. An empty
// reader is readAnswerFile.
AnswerFileContent loadEntryAnswers(const QString &path, const AnswerReader &reader = {});

// "<folder>/<placeCode>.dat", the plain name the entry program opens and
// saves a place by; nothing is looked up on disk (checking::findAnswerFile
// finds a listed file in any letter case). The place code must be five
// digits; any other text gives an empty path, so no other text can ever name
// a file.
QString answerFilePathOf(const QString &folder, QByteArrayView placeCode);

// The bytes of an answer file holding the first `count` records (all when
// count < 0): 36 CR LF lines a record, every field as it stands. No records
// give 0 bytes.
QByteArray answerFileBytes(const AnswerList &records, qsizetype count = -1);

// Writes the first `count` records (all when count < 0) to the file, replacing
// it whole. A failure leaves the old file as it was. A record whose texts hold
// a CR, an LF or a byte 1A is refused (lineBreakInRecordMessage with its
// number, counted from 1) and nothing is written: every record stays 36 lines.
text::Status writeAnswerFile(const QString &path, const AnswerList &records, qsizetype count = -1);
QString lineBreakInRecordMessage(qsizetype record);

// Reads a device to its end or to its first failure: the bytes read so far go
// to `bytes`, the failure (if any) comes back as the status.
text::Status readAvailable(QIODevice &device, QByteArray &bytes);

} // namespace formats
