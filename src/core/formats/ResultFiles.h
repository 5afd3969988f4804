#pragma once
// The text result files of a checking run in the data folder: great.dat (every
// scored pupil in checking order), great1.dat and great2.dat (the same records
// sorted by code and by score), shkola.dat, zadachi.dat and baly.dat.
//
// Form: Windows-1251, one field a line, every line ended by CR LF; integers in
// plain decimal, reals in the 23-character file form; each record ends with one
// empty line; no header and no count, so an empty list is an empty file.
//
// Readers follow the old text-file rules (TextReader) and take records until the
// end of the file without checking where a record ends. A damaged field stops a
// read with its error: the records completed before it are kept, the failing one
// is dropped. Writers build the bytes and replace the file whole (QSaveFile):
// after a failed write the old file is still there and the error is returned.
// great.dat is the exception: the checking run appends its records as it goes.
//
// Nothing here shows anything: every operation returns the texts the window is
// to show, each in an error box, in the order they arose.

#include "contest/Records.h"
#include "text/Status.h"
#include "text/TextWriter.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace text {
class TextReader;
}

namespace resultfiles {

extern const char GreatFile[];   // "great.dat"
extern const char Great1File[];  // "great1.dat"
extern const char Great2File[];  // "great2.dat"
extern const char ShkolaFile[];  // "shkola.dat"
extern const char ZadachiFile[]; // "zadachi.dat"
extern const char BalyFile[];    // "baly.dat"

// The path of a result file in the data folder; empty when there is no data
// folder, so that nothing is read from or written to the working directory.
QString resultFilePath(const QString &folder, const char *name);

// "Відсутній файл <name>!\n\rПотрібно провести повторну перевірку!"
QString missingFileMessage(const QString &fileName);

// Status-bar texts shown while great.dat is being sorted.
QString sortingByCodeStatus();  // "Сортування за кодами"
QString sortingByScoreStatus(); // "Сортування за балами: "

// What a load or a sort step has to tell the user, in order; empty when all
// went well. A missing file only tells; `failed` is set when a file could not
// be read or written, so what depends on it must not go on.
struct Report {
    QStringList errors;
    bool failed = false;
    bool ok() const { return errors.isEmpty(); }
    void fail(const QString &error) {
        errors << error;
        failed = true;
    }
    void add(const Report &other) {
        errors << other.errors;
        failed = failed || other.failed;
    }
};

// ---- record forms ---------------------------------------------------------

// One pupil's 7 lines: place code, pupil code, surname, first name, class,
// score, empty line. Texts are written as given.
void writeGreatRecord(text::TextWriter &out, QByteArrayView placeCode, QByteArrayView pupilCode,
                      QByteArrayView surname, QByteArrayView firstName, QByteArrayView klas,
                      double score);
void writeGreatRecord(text::TextWriter &out, const contest::TUchInfo &pupil);
// 38 lines: Code, Pupils[1..9], Good[1..9], Excellent[1..9], ScoreSum[1..9],
// empty line. The totals are not written.
void writeShkolaRecord(text::TextWriter &out, const contest::TShkola &record);
// 272 lines: Code, Correct class by class (30 tasks each), empty line.
void writeZadachaRecord(text::TextWriter &out, const contest::TZadacha &record);
// 137 lines: Code, Bins class by class (15 bins each), empty line.
void writeBalyRecord(text::TextWriter &out, const contest::TBaly &record);

// A whole file's bytes of each list (greatBytes for tests only).
QByteArray greatBytes(const contest::RecordList<contest::TUchInfo> &list);
QByteArray shkolaBytes(const contest::RecordList<contest::TShkola> &list);
QByteArray zadachiBytes(const contest::RecordList<contest::TZadacha> &list);
QByteArray balyBytes(const contest::RecordList<contest::TBaly> &list);

// ---- readers of bytes -------------------------------------------------------
// Each appends every complete record to `into` and stops at the first damaged
// field with its error.

// Class lines pass through the class-text rule and keep 3 bytes.
text::Status readGreatRecords(const QByteArray &bytes,
                              contest::RecordList<contest::TUchInfo> &into);
// One record of great.dat from `in` (what readGreatRecords reads a record
// with); false when its score is no number.
bool readGreatRecord(text::TextReader &in, contest::TUchInfo &rec);
// Totals are added up while reading; a count total beyond 32 bits, or a score
// sum (or total) whose average cannot be rounded to a 64-bit integer, is a
// damaged field ("Invalid numeric input"). With `contest` given, every record's Code
// must be an integer ("'%s' is not a valid integer value" otherwise) and
// *contest is set to the last record whose Code is exactly "00" (unchanged when
// there is none); without it the codes are not looked at.
text::Status readShkolaRecords(const QByteArray &bytes, contest::RecordList<contest::TShkola> &into,
                               const contest::TShkola **contest = nullptr);
text::Status readZadachiRecords(const QByteArray &bytes,
                                contest::RecordList<contest::TZadacha> &into);
text::Status readBalyRecords(const QByteArray &bytes, contest::RecordList<contest::TBaly> &into);

// ---- the operations on the data folder --------------------------------------

// Write a whole file from its list (an empty list gives an empty file), in one
// call, for tests; the checking run makes the bytes of its files with
// shkolaBytes, zadachiBytes and balyBytes and writes them one after another.
text::Status SaveShkolaFile(const QString &folder,
                            const contest::RecordList<contest::TShkola> &list);
text::Status SaveZadachiFile(const QString &folder,
                             const contest::RecordList<contest::TZadacha> &list);
text::Status SaveBalyFile(const QString &folder, const contest::RecordList<contest::TBaly> &list);

// Reads a whole result file; false with the error added to the report.
bool readResultFile(const QString &path, QByteArray &bytes, Report &report);
// Reads the pupils of great.dat, great1.dat or great2.dat into the list, which
// it empties first. The file is mapped, not copied: it can hold half a million
// pupils. A file that another program cuts while it is read leaves the records
// wholly before the cut, with the read error ("I/O error 5").
bool readGreatFile(const QString &path, contest::RecordList<contest::TUchInfo> &into,
                   Report &report);

// Shows a status-bar text of the sort step ("" when it ends).
using StatusFn = std::function<void(const QString &)>;

// The sort-by-codes and sort-by-scores steps: read great.dat, sort the records
// with CompareUchInfoByCode (CompareUchInfoByScore) and write great1.dat
// (great2.dat). A missing great.dat reports its message once and writes an
// empty sorted file. A damaged great.dat or a failed write reports and leaves
// no new sorted file.
Report makeGreatByCodeFile(const QString &folder, const StatusFn &status = {});
Report makeGreatByScoreFile(const QString &folder, const StatusFn &status = {});
// Both steps from one read of great.dat: the files and the report are those
// of the two steps one after the other, the missing great.dat reported once.
// The status shows both texts, then "" when both files are written.
Report makeGreatSortedFiles(const QString &folder, const StatusFn &status = {});

} // namespace resultfiles
