#pragma once
// Checking the answer file of one place during a checking run.
//
// Every record of the file is one pupil (36 lines). A record whose class is
// empty, or any record of a file whose region (the first two digits of the
// code) is not 1..25, becomes an error row and is not scored. Every other
// pupil is scored by the contest's rule (Scoring.h), appended to great.dat and
// counted on three levels at once: the place's own records, the aggregate of
// its region and the aggregate of the whole contest. An answer that is not
// exactly five characters long adds an error row and ends that pupil's
// scoring; the pupil still counts with the points reached so far.
//
// After the file the place is totalled, its totals are added to its region and
// the contest, its four records are appended to the data lists and the four
// "most" trackers are updated. A failure inside the place (the file cannot be
// read or is too large, memory runs out, great.dat cannot be written) drops the
// place's records; what its earlier pupils added to the region and contest
// counters, to great.dat and to the error rows stays, but the place's totals
// are not added and the trackers are not changed.
//
// A place is checked in two steps, so that places can be scored on several
// threads at once and still be added to the run one by one in checking order:
// scorePlace reads only the key and the place's bytes and fills a PlaceTally;
// addPlace adds a tally to the run, writes its records to great.dat and gives
// each error row its number. The two steps give exactly what checking pupil by
// pupil gives (sums of scores are exact: every score is a quarter point).

#include "AnswerKey.h"
#include "contest/Records.h"
#include "formats/AnswerFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace checking {

// The places that reach the largest value of one count: the maximum, their
// codes in checking order separated by ", ", and how many they are.
struct Tracker {
    std::int32_t maximum = 0;
    QByteArray codes;
    std::int32_t count = 0;

    void update(std::int32_t value, QByteArrayView code);
    friend bool operator==(const Tracker &, const Tracker &) = default;
};

// One row of the error grid: its number within the run, the place code, the
// record number within the file (from 1), the pupil code, surname, first name
// and class text as read.
struct ErrorRow {
    int number = 0;
    QByteArray placeCode;
    int record = 0;
    QByteArray pupilCode;
    QByteArray surname;
    QByteArray firstName;
    QByteArray klas;
    friend bool operator==(const ErrorRow &, const ErrorRow &) = default;
};

// Reads a whole file; nullopt with *error set on a failure.
using ReadFileFn = std::function<std::optional<QByteArray>(const QString &path, QString *error)>;

// The largest place file that is read, as for every reader of answer files; a
// larger one fails with "Out of memory" without being read.
inline constexpr qint64 MaxPlaceFileSize = formats::MaxAnswerFileSize;

// The four data lists a run fills: the places in checking order, then the
// regions with pupils in ascending order, then the contest "00".
struct DataLists {
    contest::RecordList<contest::TShkola> ShkolaList;
    contest::RecordList<contest::TZadacha> ZadachiList;
    contest::RecordList<contest::TBaly> BalyList;
    contest::RecordList<contest::TVidpovid> VidpovidList;
};

// The answer key in the form the scoring reads it, and the class limits; read
// only, shared by every thread that scores.
struct Scorer {
    Scorer(const AnswerKey &key, const contest::Limits &limits);

    const contest::Limits &limits;
    // The key with every entry filled to five positions ("0" where the entry
    // is short), by ClassIndex 1..9 and task 1..30.
    std::array<std::array<std::array<char, 5>, 31>, 10> keyMasks{};
    // For the same entries, which of the 32 answers made only of "0" and "1"
    // are right: bit m stands for the answer whose option k+1 is marked when
    // bit k of m is set. Filled from isRightAnswer, so the rule stays in one
    // place; answers with other characters are judged by it directly.
    std::array<std::array<std::uint32_t, 31>, 10> rightAnswers{};
};

// What one place's file gives before it is added to a run: the place's four
// records (counts by class; the totals are added with the place), the
// great.dat records of its scored pupils in file order and where each ends,
// its error rows (numbered when added) and its counts of scores of 150 and
// below 30. A tally of a place that failed holds what its pupils gave before
// the failure.
struct PlaceTally {
    std::unique_ptr<contest::TShkola> shkola;
    std::unique_ptr<contest::TZadacha> zadacha;
    std::unique_ptr<contest::TBaly> baly;
    std::unique_ptr<contest::TVidpovid> vidpovid;
    int region = 0; // of the code, 1..25; 0 when outside the regions
    QByteArray great;
    std::vector<qsizetype> recordEnds;
    QList<ErrorRow> errors;
    std::int32_t maxResults = 0;
    std::int32_t minResults = 0;
    bool complete = false; // read and scored to the end
    QString error;         // why not
};

// Scores the bytes of a place into `tally`. With stopAtPupil >= 0 it stops
// where a run stopped whose great.dat failed at that scored pupil (from 0):
// that pupil's answers counted, its record and score not. Throws
// std::bad_alloc when memory runs out; the tally then holds what came before.
void scorePlace(const Scorer &scorer, QByteArrayView placeCode, const QByteArray &bytes,
                PlaceTally &tally, int stopAtPupil = -1);

// The bytes of a place file: with readFile when one is given, read whole
// otherwise (not mapped: a place file is small, and mapping and unmapping
// thousands of files stalls every thread of the process). nullopt with *error
// set (when given) on a failure.
std::optional<QByteArray> readPlaceBytes(const ReadFileFn &readFile, const QString &path,
                                         QString *error = nullptr);

// Reads and scores the file of a place (with readFile when one is given). A path that is no regular
// file is passed over (*missing set). Every failure (the file cannot be read or is over
// MaxPlaceFileSize, memory runs out) is kept in the tally; nothing is thrown.
void scorePlaceFile(const Scorer &scorer, const ReadFileFn &readFile, QByteArrayView placeCode,
                    const QString &path, PlaceTally &tally, bool *missing);

// What a run accumulates from place to place. The aggregates exist only while
// the run works: slots 1..25 are the regions ("1".."25"), slot 26 the contest
// ("00"); slot 0 is unused.
struct RunState {
    static constexpr int ContestSlot = 26;

    RunState(const AnswerKey &key, const contest::Limits &limits);

    DataLists lists;
    Scorer scorer;
    ReadFileFn readFile; // empty: the file is read whole (fileio::readAll)

    std::array<std::unique_ptr<contest::TShkola>, ContestSlot + 1> regionShkola;
    std::array<std::unique_ptr<contest::TZadacha>, ContestSlot + 1> regionZadacha;
    std::array<std::unique_ptr<contest::TBaly>, ContestSlot + 1> regionBaly;
    std::array<std::unique_ptr<contest::TVidpovid>, ContestSlot + 1> regionVidpovid;

    std::int32_t maxResultCount = 0; // scores of exactly 150
    std::int32_t minResultCount = 0; // scores below 30
    Tracker mostPupils;
    Tracker mostMaxResults;
    Tracker mostExcellent;
    Tracker mostGood;
    QList<ErrorRow> errors;
    // great.dat, left with part of a record by a failed write, could not be
    // cut back to its last whole record: no place may add to it any more, and
    // the run stops with this text.
    QString stopError;
};

// Adds the tally of a place to the run: writes its records to great.dat,
// numbers its error rows, adds its counts to its region and the contest and,
// when the place was read to its end, its totals, its records and the
// trackers. The lists get copies of the tally's four records, made on the
// calling thread; the tally stays as it was, for its owner to free. True when
// the place counts; false with *error set when it failed or great.dat could
// not be written. A file takes the place's records in one
// write (open it unbuffered: they then go straight to the file), any other
// device pupil by pupil; the first pupil whose record great.dat did not take
// whole is where it failed, and the place counts up to that pupil, as when
// checked pupil by pupil: bytesAgain gives the place's bytes to score it that
// far (when it gives nothing, the whole tally is counted). A file that took
// part of a record is cut back to the last whole record, so that great.dat
// holds whole records only; when that fails, state.stopError is set and no
// place adds anything after it.
using BytesAgainFn = std::function<std::optional<QByteArray>()>;
bool addPlace(RunState &state, QByteArrayView placeCode, const PlaceTally &tally, QIODevice &great,
              const BytesAgainFn &bytesAgain, QString *error = nullptr);

// Checks the file of one place. The file is read whole, with state.readFile
// when one is set; a path that is no regular file is passed
// over (false, *missing set). Returns true when the place was checked to its
// end; false when it failed (error set) or was missing. Whatever goes wrong
// while the place is read or checked fails the place, an allocation failure
// ("Out of memory") and a file over MaxPlaceFileSize included; nothing is thrown.
bool CheckPlaceFile(RunState &state, QByteArrayView placeCode, const QString &path,
                    QIODevice &great, QString *error = nullptr, bool *missing = nullptr);

// The same for the bytes of a file already read.
bool checkPlaceBytes(RunState &state, QByteArrayView placeCode, QByteArray bytes, QIODevice &great,
                     QString *error = nullptr);

} // namespace checking
