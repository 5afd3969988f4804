// The scoring rule of one answer sheet: verdicts and points of single tasks,
// score bins, whole sheets as the checking run scores them, and the bytes of
// a pupil's great.dat record.

#include "checking/PlaceCheck.h"
#include "checking/Scoring.h"
#include "contest/Vocabulary.h"
#include "formats/ResultFiles.h"
#include "text/Cp1251.h"
#include "text/TextReader.h"

#include <QBuffer>
#include <QTest>

using namespace checking;

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void taskPoints_data();
    void taskPoints();
    void scoreBin_data();
    void scoreBin();
    void sheet_data();
    void sheet();
    void greatRecordHasTheResultFileForm();
    void everyAnswerScoresByTheRule();
};

// The rows show task 1 to 10 worth 3 points, 11 to 20 worth 4 and 21 to 30 worth 5. A wrong answer
// costs a quarter of that (-0.75, -1, -1.25) and an all-"0" answer costs nothing.
void TestScoring::taskPoints_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("task");
    QTest::addColumn<double>("points");

    QTest::newRow("one right option") << QByteArray("01000") << QByteArray("01000") << 1 << 3.0;
    QTest::newRow("empty answer costs nothing")
        << QByteArray("01000") << QByteArray("00000") << 1 << 0.0;
    QTest::newRow("right plus a wrong mark")
        << QByteArray("01000") << QByteArray("01100") << 1 << -0.75;
    QTest::newRow("wrong mark before the right one")
        << QByteArray("01000") << QByteArray("11000") << 1 << -0.75;
    QTest::newRow("only a wrong mark") << QByteArray("01000") << QByteArray("00100") << 1 << -0.75;
    // Marking any subset of the key's "1" options is right, but adding a mark where the key has
    // "0" makes the answer wrong.
    QTest::newRow("part of two right options")
        << QByteArray("01010") << QByteArray("01000") << 11 << 4.0;
    QTest::newRow("other part of two") << QByteArray("01010") << QByteArray("00010") << 11 << 4.0;
    QTest::newRow("both right options") << QByteArray("01010") << QByteArray("01010") << 11 << 4.0;
    QTest::newRow("both plus a wrong one")
        << QByteArray("01010") << QByteArray("01011") << 11 << -1.0;
    QTest::newRow("key without right option")
        << QByteArray("00000") << QByteArray("10000") << 21 << -1.25;
    QTest::newRow("key without right option, empty")
        << QByteArray("00000") << QByteArray("00000") << 21 << 0.0;
    // Options beyond the end of a short key read as "0", so marking option 4 against "010" is
    // wrong.
    QTest::newRow("short key: option 4 reads 0")
        << QByteArray("010") << QByteArray("01010") << 30 << -1.25;
    QTest::newRow("short key: option 2 right")
        << QByteArray("010") << QByteArray("01000") << 30 << 5.0;
    // A blank in the key is neither right nor wrong: marking it alone earns nothing right, and
    // marking it beside a right option is still right.
    QTest::newRow("blanks in key count as neither")
        << QByteArray("  101") << QByteArray("10000") << 10 << -0.75;
    QTest::newRow("blank key option marked with a right one")
        << QByteArray("  101") << QByteArray("11100") << 10 << 3.0;
    QTest::newRow("right beside blank key")
        << QByteArray("  101") << QByteArray("00101") << 10 << 3.0;
    QTest::newRow("0 in key after blanks")
        << QByteArray("  101") << QByteArray("00110") << 10 << -0.75;
    QTest::newRow("letters are penalised")
        << QByteArray("01000") << QByteArray("ABCDE") << 1 << -0.75;
    QTest::newRow("other characters in answer")
        << QByteArray("00100") << QByteArray("0x100") << 20 << 4.0;
    // An empty key entry leaves nothing right, so any mark is wrong and only an unmarked answer
    // scores 0.
    QTest::newRow("empty key entry") << QByteArray() << QByteArray("00001") << 12 << -1.0;
    QTest::newRow("empty key entry, empty answer")
        << QByteArray() << QByteArray("00000") << 12 << 0.0;
}

// The table keeps points in quarters as integers, so dividing by 4.0 must give the same double.
// For example, -0.75 is stored as -3.
void TestScoring::taskPoints() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, answer);
    QFETCH(int, task);
    QFETCH(double, points);
    QCOMPARE(checking::taskPoints(task, answer, key), points);
    // The run adds from the table made of the same function.
    QCOMPARE(checking::Points.quarters[task][int(checking::taskOutcome(answer, key))] / 4.0,
             points);
}

void TestScoring::scoreBin_data() {
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("bin");
    // Bins are ten points wide from bin 1 and capped at 15. For example, 78.5 is 7 whole tens,
    // giving bin 8; 140 and 150 both land in 15.
    const QList<std::pair<double, int>> rows = {{0, 1},       {9.75, 1}, {10, 2},      {29.75, 3},
                                                {30, 4},      {78.5, 8}, {139.75, 14}, {140, 15},
                                                {149.75, 15}, {150, 15}};
    for (const auto &[score, bin] : rows)
        QTest::newRow(qPrintable(QString::number(score))) << score << bin;
}

void TestScoring::scoreBin() {
    QFETCH(double, score);
    QFETCH(int, bin);
    QCOMPARE(checking::scoreBin(score), bin);
}

// One pupil of the place 01001 checked against a key whose every entry of
// class 6 and 9ф is "01000" (the right answer), wrong answer "10000".
static QByteArray sheetFile(const QByteArray &klas, const QByteArrayList &answers) {
    // The record begins with the pupil code built on the place 01001, then three CP1251 name
    // lines, the class line, and one line per answer.
    QByteArray bytes =
        "0100101\r\n" + cp1251::lit("Бойко\r\nЄвген\r\nІванович\r\n") + klas + "\r\n";
    for (const QByteArray &a : answers)
        bytes += a + "\r\n";
    // The empty line after the answers ends the pupil's record.
    return bytes + "\r\n";
}

static QByteArrayList answers(const QByteArray &pattern) {
    // R right, W wrong, E empty, S short (four characters)
    QByteArrayList list;
    for (char ch : pattern)
        list << (ch == 'R'   ? QByteArray("01000")
                 : ch == 'W' ? QByteArray("10000")
                 : ch == 'E' ? QByteArray("00000")
                             : QByteArray("0000"));
    return list;
}

void TestScoring::sheet_data() {
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<QByteArray>("pattern");
    // The start score is 30. For thirty right: 30 + 10·3 + 10·4 + 10·5 = 150. For thirty wrong: 30
    // − 7.5 − 10 − 12.5 = 0.
    QTest::addColumn<double>("score"); // -1: not scored
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<int>("errorRows");
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<int>("minResults");
    QTest::addColumn<int>("solved");         // Correct summed over the tasks
    QTest::addColumn<int>("marks");          // Marks summed over tasks and options
    QTest::addColumn<QByteArray>("written"); // class and score lines in great.dat

    const QByteArray R30(30, 'R'), W30(30, 'W'), E30(30, 'E');
    QTest::newRow("thirty right") << QByteArray("6") << R30 << 150.0 << 1 << 0 << 1 << 0 << 30 << 30
                                  << QByteArray("6\r\n 1.50000000000000E+0002");
    QTest::newRow("thirty wrong") << QByteArray("6") << W30 << 0.0 << 1 << 0 << 0 << 1 << 0 << 30
                                  << QByteArray("6\r\n 0.00000000000000E+0000");
    QTest::newRow("thirty empty") << QByteArray("6") << E30 << 30.0 << 1 << 0 << 0 << 0 << 0 << 0
                                  << QByteArray("6\r\n 3.00000000000000E+0001");
    // 30 + 10·3 (tasks 1–10) + 0 (empty 11) + 9·4 (12–20) − 1.25 (wrong 21) + 9·5 (22–30) =
    // 139.75. That is 28 solved and 29 marks.
    QTest::newRow("139.75") << QByteArray("6")
                            << QByteArray(10, 'R') + QByteArray("E") + QByteArray(9, 'R') + "W" +
                                   QByteArray(9, 'R')
                            << 139.75 << 1 << 0 << 0 << 0 << 28 << 29
                            << QByteArray("6\r\n 1.39750000000000E+0002");
    QTest::newRow("140") << QByteArray("6") << QByteArray(28, 'R') + "EE" << 140.0 << 1 << 0 << 0
                         << 0 << 28 << 28 << QByteArray("6\r\n 1.40000000000000E+0002");
    // Scoring stops at the short answer: 30 + 10·3 + 4 = 64, with one error row, and the remaining
    // tasks are neither solved nor counted as marks.
    QTest::newRow("short answer at task 12")
        << QByteArray("6") << QByteArray(11, 'R') + "S" + QByteArray(18, 'R') << 64.0 << 1 << 1 << 0
        << 0 << 11 << 11 << QByteArray("6\r\n 6.40000000000000E+0001");
    QTest::newRow("short answer at task 1")
        << QByteArray("6") << "S" + QByteArray(29, 'R') << 30.0 << 1 << 1 << 0 << 0 << 0 << 0
        << QByteArray("6\r\n 3.00000000000000E+0001");
    // Class 5 shares class index 1 with class 6, but the class is written as given.
    QTest::newRow("class 5 counts as 6") << QByteArray("5") << R30 << 150.0 << 1 << 0 << 1 << 0
                                         << 30 << 30 << QByteArray("5\r\n 1.50000000000000E+0002");
    // "9 " is counted at class index 7, and its blank is written as the class letter.
    QTest::newRow("class 9 blank is 9f")
        << QByteArray("9 ") << R30 << 150.0 << 7 << 0 << 1 << 0 << 30 << 30
        << QByteArray("9\xF4\r\n 1.50000000000000E+0002");
    // A sheet with an empty class is not scored: one error row and no great.dat record.
    QTest::newRow("empty class") << QByteArray() << R30 << -1.0 << 0 << 1 << 0 << 0 << 0 << 0
                                 << QByteArray();
}

void TestScoring::sheet() {
    QFETCH(QByteArray, klas);
    QFETCH(QByteArray, pattern);
    QFETCH(double, score);
    QFETCH(int, classIndex);
    QFETCH(int, errorRows);
    QFETCH(int, maxResults);
    QFETCH(int, minResults);
    QFETCH(int, solved);
    QFETCH(int, marks);
    QFETCH(QByteArray, written);

    // Key entries are numbered (classIndex − 1)·30 + task. Entries 1–30 serve class index 1 and
    // 181–210 serve class index 7.
    AnswerKey key;
    for (int t = 1; t <= 30; ++t) {
        key.setEntry(t, "01000");
        key.setEntry(180 + t, "01000");
    }
    const contest::Limits limits;
    RunState state(key, limits);
    const checking::DataLists &lists = state.lists;
    QBuffer great;
    great.open(QIODevice::WriteOnly);
    // The check succeeds even for the unscored sheet, which is reported only through the error
    // rows.
    QVERIFY(checkPlaceBytes(state, "01001", sheetFile(klas, answers(pattern)), great));

    QCOMPARE(state.errors.size(), errorRows);
    QCOMPARE(state.maxResultCount, maxResults);
    QCOMPARE(state.minResultCount, minResults);
    // The place is listed whether or not its one pupil was scored.
    QCOMPARE(lists.ShkolaList.count(), 1);
    const contest::TShkola &place = lists.ShkolaList[0];
    if (score < 0) {
        QCOMPARE(place.PupilsTotal, 0);
        QVERIFY(great.data().isEmpty());
        return;
    }
    QCOMPARE(place.PupilsTotal, 1);
    QCOMPARE(place.Pupils[classIndex], 1);
    QCOMPARE(place.ScoreSum[classIndex], score);
    // Bin counts are indexed by scoreBin, so one pupil adds exactly one to the bin of its score.
    QCOMPARE(lists.BalyList[0].Bins[classIndex][checking::scoreBin(score)], 1);
    int solvedCount = 0, marksCount = 0;
    for (int t = 1; t <= 30; ++t) {
        solvedCount += lists.ZadachiList[0].Correct[classIndex][t];
        for (int k = 1; k <= 5; ++k)
            marksCount += lists.VidpovidList[0].Marks[classIndex][t][k];
    }
    QCOMPARE(solvedCount, solved);
    QCOMPARE(marksCount, marks);
    // The pupil is in great.dat with the score reached, also after a short
    // answer, in the result files' record form.
    QCOMPARE(great.data(),
             "01001\r\n0100101\r\n" + cp1251::lit("Бойко\r\nЄвген\r\n") + written + "\r\n\r\n");
}

void TestScoring::greatRecordHasTheResultFileForm() {
    // Names at and beyond their capacity: the run writes them as the answer
    // file's fields hold them, in the result files' record form.
    const QByteArray surname = cp1251::lit("Коваленко-Задунайський");
    const QByteArray firstName = cp1251::lit("Олександра-Вікторія-Марія");
    QByteArray bytes =
        "0200100312\r\n" + surname + "\r\n" + firstName + "\r\n\r\n" + cp1251::lit("10ф") + "\r\n";
    for (const QByteArray &a : answers(QByteArray(30, 'R')))
        bytes += a + "\r\n";
    AnswerKey key;
    // Class 10ф uses key entries 211–240, by the same numbering as in sheet.
    for (int t = 1; t <= 30; ++t)
        key.setEntry(210 + t, "01000");
    const contest::Limits limits;
    RunState state(key, limits);
    QBuffer great;
    great.open(QIODevice::WriteOnly);
    QVERIFY(checkPlaceBytes(state, "02001", bytes + "\r\n", great));
    // Both names are written cut to 20 characters. The score uses the same form as in sheet: a
    // leading blank, fifteen significant digits and a four-digit exponent.
    QCOMPARE(great.data(), "02001\r\n02001003\r\n" +
                               cp1251::lit("Коваленко-Задунайськ\r\n"
                                           "Олександра-Вікторія-\r\n"
                                           "10ф\r\n") +
                               " 1.50000000000000E+0002\r\n\r\n");
}

// The run scores answers of "0" and "1" from tables and gathers their marks a
// word at a time: every answer of five bytes, against keys of every kind, must
// give what the rule itself gives, task by task.
void TestScoring::everyAnswerScoresByTheRule() {
    // Marked and unmarked, other digits and letters, bytes one bit away from
    // "0" and "1" (0xB0, 0xB1, 0x01, 0x21).
    const QByteArray alphabet("01x\xB0\xB1\x01\x21", 7);
    // Nine kinds of key entry cycle with t % 9, so each kind stands for three or four tasks,
    // including short, empty and non-binary entries.
    const QByteArrayList entries{"01000", "11000", "00001", "1x100", "01",
                                 "",      "10101", "2",     "00000"};
    AnswerKey key;
    for (int t = 1; t <= 30; ++t)
        key.setEntry(t, entries[t % entries.size()]); // class index 1 ("6")
    const contest::Limits limits;
    RunState state(key, limits);
    QByteArray bytes;
    QList<double> scores;
    std::array<int, 31> correct{};
    std::array<std::array<int, 6>, 31> marks{};
    QByteArray answer(5, '0');
    // Every five-byte string over the seven-byte alphabet is tried, 7^5 = 16807 of them, each as
    // one pupil answering it on all 30 tasks.
    for (int n = 0, all = 7 * 7 * 7 * 7 * 7; n < all; ++n) {
        // Base-7 digits of n, lowest first, pick the bytes. For example, n = 8 gives the digits 1,
        // 1, 0, 0, 0 and so the answer "11000".
        for (int k = 0, rest = n; k < 5; ++k, rest /= 7)
            answer[k] = alphabet[rest % 7];
        bytes += "0100101\r\nA\r\nB\r\nC\r\n6\r\n";
        // The expected score is summed from taskPoints directly, independent of the table the run
        // uses.
        double score = StartScore;
        for (int t = 1; t <= 30; ++t) {
            bytes += answer + "\r\n";
            const QByteArrayView entry = key.entry(1, t);
            score += checking::taskPoints(t, answer, entry);
            correct[t] += isRightAnswer(answer, entry) ? 1 : 0;
            for (int k = 0; k < 5; ++k)
                marks[t][k + 1] += answer[k] == '1' ? 1 : 0;
        }
        bytes += "\r\n";
        scores << score;
    }
    QBuffer great;
    great.open(QIODevice::WriteOnly);
    QVERIFY(checkPlaceBytes(state, "01001", bytes, great));

    contest::RecordList<contest::TUchInfo> pupils;
    // The records are read back through the result-file reader, and each score must equal the
    // summed one exactly, in pupil order.
    QVERIFY(resultfiles::readGreatRecords(great.data(), pupils).ok());
    QCOMPARE(pupils.count(), scores.size());
    for (int i = 0; i < pupils.count(); ++i)
        QCOMPARE(pupils[i].Score, scores[i]);
    const checking::DataLists &lists = state.lists;
    // The per-task counts for class index 1 must match the ones gathered here from the rule.
    for (int t = 1; t <= 30; ++t) {
        QCOMPARE(lists.ZadachiList[0].Correct[1][t], correct[t]);
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(lists.VidpovidList[0].Marks[1][t][k], marks[t][k]);
    }
}

// Runs the tests without a GUI application; the moc include provides the meta-object of
// TestScoring.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
