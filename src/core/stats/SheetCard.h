#pragma once
// What the pupil result card and the answer-sheet viewer show, as values.
//
// Both read a pupil's record again from the place's answer file, in the same
// records the checking run counted (answers as stored, classes through the
// class-text rule). The card finds the record by the pupil's row of the pupils
// list and scores it again by the contest's rule (checking/Scoring.h) on all
// 30 tasks: unlike the run, it does not stop at an answer that is not five
// characters long. The viewer finds the record by its number in the file and
// scores nothing.
//
// Texts from files are Windows-1251 bytes; numbers for the screen use the
// default locale's decimal separator. Nothing here shows anything or throws:
// the outcome of a lookup says what to tell the user.

#include "checking/AnswerKey.h"
#include "formats/AnswerFile.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace stats {

// How an answer tile of the sheet looks.
enum class TileLook {
    Plain,  // the look of the form
    Marked, // the pupil marked the option: blue, white font
    Right,  // a right option the pupil did not mark: red, white font
};

// The lit tiles of one sheet. Without a record nothing is lit.
struct SheetPlan {
    int classTile = 0; // ClassIndex 1..9 of the class tile lit, 0 for none
    std::array<std::array<TileLook, 5>, 30> tiles{}; // task 1..30 at 0..29, option А..Д at 0..4
};

// The class tile a class text lights: the tile whose text it equals exactly
// ("6".."11", "9ф", "10ф", "11ф"), 0 for any other text.
int classTileOf(QByteArrayView klas);

// Marked options blue; otherwise, when the record's class names a stream, the
// options its key entry marks red. An empty class shows no key.
SheetPlan sheetPlan(const formats::TAnswer &record, const checking::AnswerKey &key);

// The points of a rescored sheet, by the contest's rule, all 30 tasks.
struct CardScores {
    std::array<double, 30> points{}; // task 1..30 at 0..29
    std::array<double, 3> sums{};    // tasks 1-10, 11-20, 21-30
    // The sheet's score: the start of 30 points plus the three sums.
    double total() const;
};

// Scores every task against the key of the record's class stream. A record
// whose class is empty names no stream: it is scored against an empty key,
// never against an entry outside the key's 270.
CardScores scoreCard(const formats::TAnswer &record, const checking::AnswerKey &key);

// Score cell of a task: a whole number when the task is right or the answer
// is "00000" ("3", "0"), else two decimals ("-0.75", "-1,25" under a locale
// with a decimal comma).
QString taskCellText(int task, QByteArrayView answer, double points);
// Sum cell of a group: two decimals, blanks on the left to five characters
// (" 9.00", "30.00", "-2.50").
QString sumCellText(double sum);
// The card's score field: the row's score text as the list shows it, then the
// sheet's sum in parts, "87.75 ( 30  + 25.00 - 1.25 + 34.00 )".
QString scoreSumText(const QString &scoreText, const CardScores &scores);

// The pupil's row of the pupils list, as it shows it (bytes of the cells).
struct PupilRow {
    QByteArray placeCode;
    QByteArray pupilCode;
    QByteArray surname;
    QByteArray firstName;
    QByteArray klas;
    QString scoreText;
};

// What looking up a record gave.
struct SheetLookup {
    enum Outcome {
        Found,     // record holds it
        NotFound,  // no such record: the file is missing, or holds no match / too few records
        BadCode,   // the place code is not five digits: no file is looked at
        ReadError, // the file exists but could not be read (or is larger than the
                   // checking run reads: "Out of memory"); error holds the message
    };
    Outcome outcome = NotFound;
    formats::TAnswer record;
    QString error;
};

// The card's record: the first record of the place's file whose pupil code,
// surname, first name and class equal the row's exactly.
SheetLookup findPupilSheet(const QString &folder, const PupilRow &row);

// The viewer's record: record `number` (from 1) of the place's file.
SheetLookup findSheetByNumber(const QString &folder, QByteArrayView placeCode, int number);

// "Бланк учасника не знайдено у файлі <code>.dat."
QString sheetNotInFileMessage(QByteArrayView placeCode);
// "Бланк учасника не знайдено."
QString sheetNotFoundMessage();

} // namespace stats
