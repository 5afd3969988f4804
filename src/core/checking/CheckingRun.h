#pragma once
// The checking run: scores every pupil of the chosen places against the answer
// key and writes the run's result files into the data folder. In order:
//  - great.dat is created anew (each place's records go to it in one write,
//    and it holds whole records only: a write cut short is cut back to the
//    last whole record); the run's four data lists start empty; one
//    aggregate per region and one for the contest are made; the old
//    great.dat's room is freed and great1.dat and great2.dat are deleted
//    (the pupils tab sorts great.dat again when it needs them) before the
//    first place's records are written;
//  - each chosen place in the given order: the window may process its events
//    (hooks.beforePlace), then, when the place's answer file exists, it is
//    reported (hooks.placeFound) and checked (PlaceCheck.h). A missing place is
//    passed over; a place that fails for whatever reason (unreadable, too
//    large, out of memory) is remembered with its text and the run goes on.
//    A place's file is looked for under its own name, and the folder is
//    listed (once) only when that fails. Places are looked up and scored on a
//    pool of threads ahead of this loop, but added to the run, to great.dat
//    and to the error rows here, one by one in the given order, so every file
//    and every text is the same as when they are checked one after another;
//  - the aggregates with pupils are appended to the lists (the places in the
//    given order, then the regions ascending, then the contest "00"); the
//    statistics views turn stale (hooks.beforeWriting); the bytes of
//    shkola.dat, zadachi.dat, baly.dat and vidpovid.dat are made at once, and
//    the files are written beside the old ones and put in place one after
//    another in this order (each needs room for itself only).
// The lists come back in the result: the caller puts them in place of its own
// (once great.dat was created, also when the run stopped later), and after a
// run that wrote its files marks its views stale and reads shkola.dat again.
// A failure outside the places (great.dat cannot be created or cut back to
// whole records, a result file cannot be written, memory runs out) stops the
// run there with the platform's text; what was done before stays. Nothing here shows anything: the
// window shows the result.

#include "AnswerKey.h"
#include "PlaceCheck.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace checking {

struct RunHooks {
    // Before each chosen place is taken up (position from 0).
    std::function<void(int position)> beforePlace;
    // A chosen place whose file exists is about to be checked.
    std::function<void(const QByteArray &code)> placeFound;
    // After the places, before the result files are written.
    std::function<void()> beforeWriting;
    // How place files are read (read whole when empty); called on the threads
    // that score.
    ReadFileFn readFile;
};

struct RunResult {
    bool stopped = false; // a failure outside the places ended the run early
    QString stopError;    // its text ("File access denied", "I/O error 5", ...)

    int placesChosen = 0;    // every chosen code, found or not
    std::int32_t pupils = 0; // contest totals
    std::int32_t excellent = 0;
    std::int32_t good = 0;
    int regions = 0; // regions 1..25 with pupils
    std::int32_t maxResultCount = 0;
    std::int32_t minResultCount = 0;
    Tracker mostPupils;
    Tracker mostMaxResults;
    Tracker mostExcellent;
    Tracker mostGood;
    QList<ErrorRow> errors;
    QList<QByteArray> failedPlaces; // places that could not be checked, in order
    QStringList failureTexts;       // why each of them failed ("File access denied", ...)

    bool started = false; // great.dat was created: `lists` are the run's
    DataLists lists;

    bool errorsFound() const { return !errors.isEmpty(); }
};

// Runs the check of `places` (place codes, in the order of the chosen list)
// in `folder`. An empty folder does nothing (stopped, no text).
RunResult runCheck(const QString &folder, const QList<QByteArray> &places, const AnswerKey &key,
                   const contest::Limits &limits, const RunHooks &hooks = {});

// The eleven summary lines of a finished run.
QStringList summaryLines(const RunResult &result);
// The summary as the memo shows it: each line followed by an empty line, then,
// when places failed, "Не вдалося перевірити: " and their codes.
QString memoText(const RunResult &result);
// "Не вдалося перевірити: 01001, 02003", or empty when no place failed.
QString failedPlacesLine(const RunResult &result);

// The box that ends a finished run: an error box with the count of error rows
// and/or the places that failed, otherwise the information box of success.
struct FinalMessage {
    bool isError = false;
    QString text;
};
FinalMessage finalMessageOf(const RunResult &result);

// Status texts of the window while the run works.
QString checkingStatus();                 // "Перевірка: "
QString placeStatus(QByteArrayView code); // "Код місця проведення: " + code

} // namespace checking
