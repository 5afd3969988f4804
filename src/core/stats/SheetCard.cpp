/*
 * Reads a pupil's sheet again from the place's answer file for the result card and the sheet
 * viewer, and turns it into tile looks, rescored points and display texts. Both lookups go through
 * readPlaceFile, which checks the code, finds and reads the file, and either returns a finished
 * outcome or leaves the records in the caller's content. After a miss, notFound decides between
 * NotFound and ReadError. sheetPlan and scoreCard both take the key entry of each task through
 * ClassIndexOf and keyEntry. The score texts use the default locale through fixed2.
 */
#include "SheetCard.h"

#include "checking/AnswerFiles.h"
#include "checking/PlaceCheck.h"
#include "checking/Scoring.h"
#include "contest/Vocabulary.h"
#include "text/Cp1251.h"

#include <QLocale>
#include <cmath>

namespace stats {

namespace {

// The key entry of a stream and task; an empty text when the class names no
// stream.
QByteArrayView keyEntry(const checking::AnswerKey &key, int classIndex, int task) {
    // An index outside 1..ClassCount gives an empty view, so key.entry is never asked for a stream
    // that does not exist.
    if (classIndex < 1 || classIndex > contest::ClassCount)
        return {};
    return key.entry(classIndex, task);
}

// "%w.2f" with the default locale's decimal separator.
QString fixed2(double v, int width) {
    QLocale loc;
    // With group separators off, 1234.5 becomes "1234.50" rather than "1,234.50". rightJustified
    // pads but never truncates, so -12.25 at width 4 keeps all six characters.
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', 2).rightJustified(width, QLatin1Char(' '));
}

// Reads the place's file: the path, or the outcome that ends the lookup.
std::optional<SheetLookup> readPlaceFile(const QString &folder, QByteArrayView placeCode,
                                         formats::AnswerFileContent &content) {
    SheetLookup lookup;
    // A bad code ends the lookup before any file is searched.
    if (!contest::isPlaceCode(placeCode)) {
        lookup.outcome = SheetLookup::BadCode;
        return lookup;
    }
    const QString path = checking::findAnswerFile(folder, placeCode);
    // The default outcome is NotFound, so a missing file reports NotFound with no error text.
    if (path.isEmpty())
        return lookup; // NotFound
    // A file too large to hold is refused unread by the reader, as in the run.
    content = formats::readAnswerFile(path, formats::AnswerMarks::AsStored);
    // nullopt means the lookup goes on: the caller must now search the records in content.
    return std::nullopt;
}

// A record found among those read is shown even when the file failed after
// it, as a reader that stops at the record never sees the failure.
SheetLookup notFound(const formats::AnswerFileContent &content) {
    SheetLookup lookup;
    // An incomplete read gives ReadError with the reader's message even when some records were
    // read. A match among those records has already returned found before this runs.
    if (!content.complete()) {
        lookup.outcome = SheetLookup::ReadError;
        lookup.error = content.status.error();
    }
    return lookup;
}

SheetLookup found(const formats::TAnswer &record) {
    SheetLookup lookup;
    lookup.outcome = SheetLookup::Found;
    lookup.record = record;
    return lookup;
}

} // namespace

int classTileOf(QByteArrayView klas) {
    // Each stream's text is compared byte for byte and the first equal one wins; any other text
    // lights no tile (0).
    for (int c = 1; c <= contest::ClassCount; ++c)
        if (klas == contest::classText(c))
            return c;
    return 0;
}

SheetPlan sheetPlan(const formats::TAnswer &record, const checking::AnswerKey &key) {
    SheetPlan plan;
    // The class tile comes from an exact text match, while the key stream comes from ClassIndexOf;
    // the two are computed separately.
    plan.classTile = classTileOf(record.Klas.view());
    const int c = contest::ClassIndexOf(record.Klas.view());
    for (int t = 1; t <= contest::TaskCount; ++t) {
        const QByteArrayView answer = record.Answers[t - 1].view();
        const QByteArrayView entry = keyEntry(key, c, t);
        for (int k = 1; k <= contest::OptionCount; ++k) {
            TileLook &look = plan.tiles[t - 1][k - 1];
            // A mark takes precedence, so a marked option is blue whether it is right or wrong. A
            // tile that is neither marked nor right stays Plain, the value the value-initialised
            // array starts with.
            if (contest::markAt(answer, k) == '1')
                look = TileLook::Marked;
            else if (contest::markAt(entry, k) == '1')
                look = TileLook::Right;
        }
    }
    return plan;
}

double CardScores::total() const {
    return checking::StartScore + sums[0] + sums[1] + sums[2];
}

CardScores scoreCard(const formats::TAnswer &record, const checking::AnswerKey &key) {
    CardScores scores;
    const int c = contest::ClassIndexOf(record.Klas.view());
    for (int t = 1; t <= contest::TaskCount; ++t) {
        const double points =
            checking::taskPoints(t, record.Answers[t - 1].view(), keyEntry(key, c, t));
        scores.points[t - 1] = points;
        // The index (t - 1) / 10 puts tasks 1-10 in sum 0, 11-20 in sum 1 and 21-30 in sum 2; task
        // 15 gives 14 / 10 = 1.
        scores.sums[(t - 1) / 10] += points;
    }
    return scores;
}

QString taskCellText(int task, QByteArrayView answer, double points) {
    // The comparison with the task weight is exact on doubles. The cast truncates, so the
    // whole-number form is used only for these two cases, such as "3" for a right task, and any
    // other value such as -0.75 gets two decimals.
    if (points == checking::taskWeight(task) || checking::isEmptyAnswer(answer))
        return QString::number(static_cast<int>(points));
    return fixed2(points, 4);
}

QString sumCellText(double sum) {
    return fixed2(sum, 5);
}

QString scoreSumText(const QString &scoreText, const CardScores &scores) {
    QString text = scoreText + QStringLiteral(" ( 30 ");
    for (double sum : scores.sums)
        text +=
            (sum >= 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + fixed2(std::fabs(sum), 4);
    return text + QStringLiteral(" )");
}

SheetLookup findPupilSheet(const QString &folder, const PupilRow &row) {
    formats::AnswerFileContent content;
    if (auto done = readPlaceFile(folder, row.placeCode, content))
        return *done;
    // std::as_const iterates without making Qt's shared list detach. All four fields are compared
    // byte for byte, and the first record that matches is returned.
    for (const formats::TAnswer &record : std::as_const(content.records))
        if (record.PupilCode.view() == row.pupilCode && record.Surname.view() == row.surname &&
            record.FirstName.view() == row.firstName && record.Klas.view() == row.klas)
            return found(record);
    return notFound(content);
}

SheetLookup findSheetByNumber(const QString &folder, QByteArrayView placeCode, int number) {
    formats::AnswerFileContent content;
    if (auto done = readPlaceFile(folder, placeCode, content))
        return *done;
    // The number counts from 1; a number of 0, a negative number or one past the end falls through
    // to notFound.
    if (number >= 1 && number <= content.records.size())
        return found(content.records[number - 1]);
    return notFound(content);
}

QString sheetNotInFileMessage(QByteArrayView placeCode) {
    return QStringLiteral("Бланк учасника не знайдено у файлі ") + cp1251::decode(placeCode) +
           QStringLiteral(".dat.");
}

QString sheetNotFoundMessage() {
    return QStringLiteral("Бланк учасника не знайдено.");
}

} // namespace stats
