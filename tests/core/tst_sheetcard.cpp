// The result card and the sheet viewer without windows: finding the record,
// rescoring it, the cell texts and which tiles are lit.

#include "checking/AnswerKey.h"
#include "checking/PlaceCheck.h"
#include "formats/AnswerFile.h"
#include "formats/ResultFiles.h"
#include "stats/SheetCard.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using formats::TAnswer;
using stats::TileLook;

namespace {

// Checks, without windows, the functions behind the result card and the sheet viewer.
// findPupilSheet and findSheetByNumber locate a pupil's answer record in a place's .dat file and
// report Found, NotFound, BadCode or ReadError. scoreCard rescores a found record against an
// answer key, and taskCellText, sumCellText and scoreSumText format the points for display.
// sheetPlan decides which class tile and which option tiles are lit. rescoresLikeTheRun compares
// these scores with the checking run's own output files.
const QString RunInput = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input");
const QString RunExpected = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected");

// Records hold names in code page 1251, so UTF-16 literals are encoded before being compared with
// or written into records.
QByteArray w(const char16_t *text) {
    return cp1251::encode(QString::fromUtf16(text));
}

// A record of a class with every answer "00000" but those given, "task:mask".
TAnswer record(const QByteArray &klas, const QList<QPair<int, QByteArray>> &answers = {}) {
    // The record starts from formats::newEntryRecord(), which supplies the "00000" answers.
    TAnswer r = formats::newEntryRecord();
    r.PupilCode = QByteArrayView("1005001");
    r.Surname = QByteArrayView(w(u"Шевченко"));
    r.FirstName = QByteArrayView(w(u"Олена"));
    r.Klas = QByteArrayView(klas);
    for (const auto &[task, mask] : answers)
        r.Answers[task - 1] = QByteArrayView(mask);
    return r;
}

// Class 6 ("6", ClassIndex 1) has "01000" for every task, class 7 "10000";
// task 30 of class 6 holds the short entry "010".
checking::AnswerKey smallKey() {
    checking::AnswerKey key;
    // Slots 1 to 30 are class 6's tasks; every later slot, class 7's among them, gets "10000".
    for (int slot = 1; slot <= checking::AnswerKey::Size; ++slot)
        key.setEntry(slot, slot <= 30 ? QByteArrayView("01000") : QByteArrayView("10000"));
    // Slot 30 is then overwritten with a three-character entry, so a short key entry can be
    // tested.
    key.setEntry(30, QByteArrayView("010"));
    return key;
}

// The place code, pupil code, names and class are copied from a great.dat row; findPupilSheet
// matches on these fields.
stats::PupilRow rowOf(const contest::TUchInfo &p) {
    return {p.PlaceCode.bytes(), p.PupilCode.bytes(), p.Surname.bytes(),
            p.FirstName.bytes(), p.Klas.bytes(),      QString()};
}

} // namespace

class TestSheetCard : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The card adds up to the run's score for every sheet the run scored whole,
    // and scores on where the run stopped at a short answer.
    void rescoresLikeTheRun() {
        checking::AnswerKey key;
        QVERIFY(checking::loadCorrectFile(RunInput, key).ok());
        contest::RecordList<contest::TUchInfo> great;
        resultfiles::Report report;
        QVERIFY(
            resultfiles::readGreatFile(RunExpected + QStringLiteral("/great.dat"), great, report));
        // At least six pupils are needed, so the run's output is a real sample and not a trivial
        // one.
        QVERIFY(great.count() >= 6);
        int whole = 0, cut = 0;
        for (int i = 0; i < great.count(); ++i) {
            const contest::TUchInfo &pupil = great[i];
            // Every pupil the run scored must be found again in the run's input folder.
            const stats::SheetLookup found = stats::findPupilSheet(RunInput, rowOf(pupil));
            QCOMPARE(found.outcome, stats::SheetLookup::Found);
            // A sheet is whole only when every answer has five characters; exact score equality is
            // required only for those.
            bool allFive = true;
            for (const auto &a : found.record.Answers)
                allFive = allFive && a.size() == 5;
            const double card = stats::scoreCard(found.record, key).total();
            if (allFive) {
                QCOMPARE(card, pupil.Score);
                ++whole;
            } else {
                // 1006002 has "0000" at task 12: the run kept tasks 1..11 only.
                QCOMPARE(pupil.PupilCode.bytes(), QByteArray("1006002"));
                QVERIFY2(card != pupil.Score, qPrintable(QString::number(card)));
                QCOMPARE(found.record.Answers[11].bytes(), QByteArray("0000"));
                ++cut;
            }
        }
        // Exactly one sheet in the fixture is cut short; all the others must match the run's
        // score.
        QCOMPARE(cut, 1);
        QCOMPARE(whole, great.count() - 1);
    }

    // Points per task grow by group. Tasks 1–10 score 3 right and -0.75 wrong, 11–20 score 4 and
    // -1.00, and 21–30 score 5 and -1.25; an answer with nothing marked scores 0.
    void taskCells_data() {
        QTest::addColumn<QByteArray>("klas");
        QTest::addColumn<int>("task");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("sum");
        // Class 6: key "01000" everywhere but task 30 ("010").
        QTest::newRow("right, group 1") << QByteArray("6") << 1 << QByteArray("01000")
                                        << QStringLiteral("3") << QStringLiteral(" 3.00");
        QTest::newRow("nothing marked") << QByteArray("6") << 2 << QByteArray("00000")
                                        << QStringLiteral("0") << QStringLiteral(" 0.00");
        QTest::newRow("wrong, task 5") << QByteArray("6") << 5 << QByteArray("10000")
                                       << QStringLiteral("-0.75") << QStringLiteral("-0.75");
        QTest::newRow("wrong, task 15") << QByteArray("6") << 15 << QByteArray("00100")
                                        << QStringLiteral("-1.00") << QStringLiteral("-1.00");
        QTest::newRow("wrong, task 25") << QByteArray("6") << 25 << QByteArray("00001")
                                        << QStringLiteral("-1.25") << QStringLiteral("-1.25");
        // A right option plus a wrong one counts as wrong, not as partly right.
        QTest::newRow("right plus wrong") << QByteArray("6") << 3 << QByteArray("01100")
                                          << QStringLiteral("-0.75") << QStringLiteral("-0.75");
        // "1000" is short by one character and does not match the key; it scores as wrong.
        QTest::newRow("short line, not right")
            << QByteArray("6") << 4 << QByteArray("1000") << QStringLiteral("-0.75")
            << QStringLiteral("-0.75");
        // "01" matches the key in the positions it has, so it is right.
        QTest::newRow("short line, right") << QByteArray("6") << 14 << QByteArray("01")
                                           << QStringLiteral("4") << QStringLiteral(" 4.00");
        // An empty answer line is not read as nothing marked: it scores as wrong.
        QTest::newRow("empty line is no empty answer")
            << QByteArray("6") << 6 << QByteArray() << QStringLiteral("-0.75")
            << QStringLiteral("-0.75");
        // Against the key "010", options past the key's length count as unmarked in the key, so a
        // marked fourth option makes the answer wrong.
        QTest::newRow("short key entry, 4th option")
            << QByteArray("6") << 30 << QByteArray("01010") << QStringLiteral("-1.25")
            << QStringLiteral("-1.25");
        QTest::newRow("short key entry, right") << QByteArray("6") << 30 << QByteArray("01000")
                                                << QStringLiteral("5") << QStringLiteral(" 5.00");
        // Class "12" has no key of its own; task 21 scores 5 against class 6's "01000".
        QTest::newRow("class 12 uses the key of 6")
            << QByteArray("12") << 21 << QByteArray("01000") << QStringLiteral("5")
            << QStringLiteral(" 5.00");
        // Class 7's key is "10000", so "01000" is wrong in group 2.
        QTest::newRow("class 7") << QByteArray("7") << 11 << QByteArray("01000")
                                 << QStringLiteral("-1.00") << QStringLiteral("-1.00");
    }
    // One task of a sheet of empty answers: its cell and its group's sum.
    void taskCells() {
        QFETCH(QByteArray, klas);
        QFETCH(int, task);
        QFETCH(QByteArray, answer);
        QFETCH(QString, cell);
        QFETCH(QString, sum);
        const TAnswer r = record(klas, {{task, answer}});
        const stats::CardScores s = stats::scoreCard(r, smallKey());
        // Right answers print as whole numbers ("3") and wrong ones with two decimals ("-0.75").
        // Sums always take two decimals, padded to five characters (" 3.00").
        QCOMPARE(stats::taskCellText(task, r.Answers[task - 1].view(), s.points[task - 1]), cell);
        QCOMPARE(stats::sumCellText(s.sums[(task - 1) / 10]), sum);
    }

    void groupSums() {
        QList<QPair<int, QByteArray>> answers;
        for (int t = 1; t <= 10; ++t)
            answers.append({t, "01000"}); // all right: 30
        answers.append({11, "10000"});    // -1
        answers.append({12, "10000"});    // -1
        answers.append({13, "00010"});    // -1 => -3
        answers.append({21, "10000"});    // -1.25
        const TAnswer r = record("6", answers);
        const stats::CardScores s = stats::scoreCard(r, smallKey());
        QCOMPARE(stats::sumCellText(s.sums[0]), QStringLiteral("30.00"));
        QCOMPARE(stats::sumCellText(s.sums[1]), QStringLiteral("-3.00"));
        QCOMPARE(stats::sumCellText(s.sums[2]), QStringLiteral("-1.25"));
        // 30 + 30 - 3 - 1.25 = 55.75: the card's total adds a fixed 30 to the three group sums.
        QCOMPARE(s.total(), 30 + 30 - 3 - 1.25);
        // The score text comes first, then a fixed " 30 " term, then each group sum with its own
        // sign.
        QCOMPARE(stats::scoreSumText(QStringLiteral("55.75"), s),
                 QStringLiteral("55.75 ( 30  + 30.00 - 3.00 - 1.25 )"));
        stats::CardScores given;
        // Only the sums are set; no task points are given.
        given.sums = {25, -1.25, 34};
        // The score text is the list's, as it stands.
        QCOMPARE(stats::scoreSumText(QStringLiteral("87.75"), given),
                 QStringLiteral("87.75 ( 30  + 25.00 - 1.25 + 34.00 )"));
    }

    // The Ukrainian locale makes the comma the decimal separator in task cells, sum cells and,
    // with the score as given, the score text.
    void decimalSeparatorOfTheLocale() {
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        QCOMPARE(stats::taskCellText(5, "10000", -0.75), QStringLiteral("-0,75"));
        QCOMPARE(stats::sumCellText(9), QStringLiteral(" 9,00"));
        stats::CardScores s;
        s.sums = {9, -2.5, 0};
        QCOMPARE(stats::scoreSumText(QStringLiteral("36,5"), s),
                 QStringLiteral("36,5 ( 30  + 9,00 - 2,50 + 0,00 )"));
    }

    // Class "6" lights tile 1, "10ф" and "11ф" tiles 8 and 9, and "12" no tile while still using a
    // key. An empty class shows no tile and no key.
    void tilePlan_data() {
        QTest::addColumn<QByteArray>("klas");
        QTest::addColumn<int>("classTile");
        QTest::addColumn<bool>("keyShown");
        QTest::newRow("6") << QByteArray("6") << 1 << true;
        QTest::newRow("10ф lights 10c") << w(u"10ф") << 8 << true;
        QTest::newRow("11ф") << w(u"11ф") << 9 << true;
        QTest::newRow("12: no tile, key of 6") << QByteArray("12") << 0 << true;
        QTest::newRow("empty class: no key") << QByteArray() << 0 << false;
    }
    // Marked options blue, unmarked right ones red, the rest plain.
    void tilePlan() {
        QFETCH(QByteArray, klas);
        QFETCH(int, classTile);
        QFETCH(bool, keyShown);
        checking::AnswerKey key;
        // Every key entry is "01010", so options 2 and 4 are the right ones in every task.
        for (int slot = 1; slot <= checking::AnswerKey::Size; ++slot)
            key.setEntry(slot, QByteArrayView("01010"));
        // Task 2: a right and a wrong option marked; task 7 holds "А", no mask.
        const TAnswer r = record(klas, {{2, "11000"}, {7, w(u"А")}});
        const stats::SheetPlan plan = stats::sheetPlan(r, key);
        QCOMPARE(plan.classTile, classTile);
        const TileLook right = keyShown ? TileLook::Right : TileLook::Plain;
        const std::array<TileLook, 5> task2 = {TileLook::Marked, TileLook::Marked, TileLook::Plain,
                                               right, TileLook::Plain};
        const std::array<TileLook, 5> task7 = {TileLook::Plain, right, TileLook::Plain, right,
                                               TileLook::Plain};
        // tiles is indexed from 0: tiles[1] is task 2 and tiles[6] is task 7. A marked option is
        // Marked whether right or wrong, and an unmarked right option is Right only when a key
        // applies.
        QVERIFY(plan.tiles[1] == task2);
        QVERIFY(plan.tiles[6] == task7);
        QVERIFY(plan.tiles[0] == task7); // "00000": the key alone
    }

    // The first exact match wins; any difference, even of letter case, is no match.
    void findsTheRowsRecord() {
        QTemporaryDir dir;
        TAnswer first = record("6");
        TAnswer second = record("6", {{1, "01000"}});
        TAnswer other = record("7");
        TAnswer lower = record("6");
        lower.Surname = QByteArrayView(w(u"шевченко"));
        lower.PupilCode = QByteArrayView("1005009");
        // first comes before second, and both match the row, so the earlier record must be the one
        // returned. The file is written as 01005.DAT and is still found from the code "01005".
        QVERIFY(formats::writeAnswerFile(QDir(dir.path()).filePath(QStringLiteral("01005.DAT")),
                                         {other, first, second, lower})
                    .ok());
        stats::PupilRow row{"01005", "1005001", w(u"Шевченко"), w(u"Олена"), "6", {}};
        stats::SheetLookup found = stats::findPupilSheet(dir.path(), row);
        QCOMPARE(found.outcome, stats::SheetLookup::Found);
        QCOMPARE(found.record, first);

        // Surnames differing only in letter case do not match.
        row.surname = w(u"ШЕВЧЕНКО");
        QCOMPARE(stats::findPupilSheet(dir.path(), row).outcome, stats::SheetLookup::NotFound);
        row.surname = w(u"Шевченко");
        row.klas = "9";
        QCOMPARE(stats::findPupilSheet(dir.path(), row).outcome, stats::SheetLookup::NotFound);
        row.klas = "6";
        // The code "01006" is five digits, so a missing file is NotFound and not BadCode.
        row.placeCode = "01006"; // no such file
        QCOMPARE(stats::findPupilSheet(dir.path(), row).outcome, stats::SheetLookup::NotFound);
        // The message names the file in lowercase, "01006.dat".
        QCOMPARE(stats::sheetNotInFileMessage(row.placeCode),
                 QStringLiteral("Бланк учасника не знайдено у файлі 01006.dat."));
    }

    void placeCodeMustBeFiveDigits_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("parent folder") << QByteArray("../01005");
        QTest::newRow("four digits") << QByteArray("0100");
        QTest::newRow("six digits") << QByteArray("010050");
        QTest::newRow("empty") << QByteArray();
    }
    // A code that is not five digits names no file, even one that exists.
    void placeCodeMustBeFiveDigits() {
        QFETCH(QByteArray, code);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QByteArray bytes = formats::answerFileBytes({record("6")});
        // The parent folder holds a file for each bad code, "../01005" included, so BadCode shows
        // each code is refused before any file is looked up.
        for (const char *name : {"01005.dat", "0100.dat", "010050.dat", ".dat"})
            QVERIFY(writeFile(QDir(dir.path()).filePath(QLatin1String(name)), bytes));
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("sub"));
        stats::PupilRow row{code, "1005001", w(u"Шевченко"), w(u"Олена"), "6", {}};
        QCOMPARE(stats::findPupilSheet(folder, row).outcome, stats::SheetLookup::BadCode);
        QCOMPARE(stats::findSheetByNumber(folder, code, 1).outcome, stats::SheetLookup::BadCode);
        QCOMPARE(stats::sheetNotFoundMessage(), QStringLiteral("Бланк учасника не знайдено."));
    }

    // Records are counted as the run counts them: an earlier duplicate code
    // does not matter, and an extra empty line after the last record is one
    // more record.
    void recordByNumber() {
        QTemporaryDir dir;
        TAnswer a = record("6"), b = record("7"), c = record("8");
        c.Surname = QByteArrayView("Third");
        const QString path = QDir(dir.path()).filePath(QStringLiteral("02001.dat"));
        // The trailing "\r\n" adds an empty line after the third record.
        QVERIFY(writeFile(path, formats::answerFileBytes({a, b, c}) + "\r\n"));
        // Record numbers are 1-based.
        stats::SheetLookup third = stats::findSheetByNumber(dir.path(), "02001", 3);
        QCOMPARE(third.outcome, stats::SheetLookup::Found);
        QCOMPARE(third.record, c);
        const stats::SheetLookup extra = stats::findSheetByNumber(dir.path(), "02001", 4);
        QCOMPARE(extra.outcome, stats::SheetLookup::Found);
        // The record from the extra line is a default TAnswer, not an entry record.
        QCOMPARE(extra.record, TAnswer());
        QCOMPARE(stats::findSheetByNumber(dir.path(), "02001", 5).outcome,
                 stats::SheetLookup::NotFound);
        // Number 0, a missing file and an empty folder all give NotFound.
        QCOMPARE(stats::findSheetByNumber(dir.path(), "02001", 0).outcome,
                 stats::SheetLookup::NotFound);
        QCOMPARE(stats::findSheetByNumber(dir.path(), "02002", 1).outcome,
                 stats::SheetLookup::NotFound);
        QCOMPARE(stats::findSheetByNumber(QString(), "02001", 1).outcome,
                 stats::SheetLookup::NotFound);
    }

    // A file that exists but cannot be read is a read error, not a missing sheet.
    void unreadableFile() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("01005.dat"));
        QVERIFY(writeFile(path, formats::answerFileBytes({record("6")})));
        // Takes every permission away, so the file exists but cannot be opened.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        PermissionsBindRoot bind;
        // If this process can still open the file, the permissions do not apply and the test
        // cannot show a read error.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("file permissions do not bind this user");
        const stats::SheetLookup byNumber = stats::findSheetByNumber(dir.path(), "01005", 1);
        QCOMPARE(byNumber.outcome, stats::SheetLookup::ReadError);
        // The read error carries the text "File access denied", and findPupilSheet also reports
        // ReadError instead of NotFound.
        QCOMPARE(byNumber.error, QStringLiteral("File access denied"));
        stats::PupilRow row{"01005", "1005001", w(u"Шевченко"), w(u"Олена"), "6", {}};
        QCOMPARE(stats::findPupilSheet(dir.path(), row).outcome, stats::SheetLookup::ReadError);
    }

    // A file larger than the checking run reads is refused unread, as the run
    // refuses it, by the card and by the viewer.
    void oversizedFileIsRefusedUnread() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("01005.dat"));
        QVERIFY(writeFile(path, formats::answerFileBytes({record("6")})));
        // A sparse file: its size without the disk space.
        QVERIFY(QFile::resize(path, checking::MaxPlaceFileSize + 1));
        const stats::SheetLookup byNumber = stats::findSheetByNumber(dir.path(), "01005", 1);
        QCOMPARE(byNumber.outcome, stats::SheetLookup::ReadError);
        // The size limit is reported as "Out of memory" by both lookups.
        QCOMPARE(byNumber.error, QStringLiteral("Out of memory"));
        stats::PupilRow row{"01005", "1005001", w(u"Шевченко"), w(u"Олена"), "6", {}};
        const stats::SheetLookup byRow = stats::findPupilSheet(dir.path(), row);
        QCOMPARE(byRow.outcome, stats::SheetLookup::ReadError);
        QCOMPARE(byRow.error, QStringLiteral("Out of memory"));
    }
};

QTEST_GUILESS_MAIN(TestSheetCard)
#include "tst_sheetcard.moc"
