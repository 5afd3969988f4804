// The text result files: golden bytes of every writer, the readers' tolerance
// of old files, missing and damaged files, the sorted pupil files and their
// caching, and failed writes that must leave the old file whole.

#include "formats/ResultFiles.h"
#include "stats/ResultStore.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Tasks.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <optional>

using contest::RecordList;
using contest::TBaly;
using contest::TShkola;
using contest::TUchInfo;
using stats::ResultStore;
using namespace resultfiles;

namespace {

const QByteArray Codes[] = {"01005", "7", "00"};
const double Reals[] = {150, 29.75, 37.25, 0.25, 0, 9876543.25, -2.5, 0.1, 1e-5};

// The records the fixtures were made from: a place, a region and the contest.
void makeShkola(RecordList<TShkola> &list) {
    for (int i = 0; i < 3; ++i) {
        TShkola *r = list.add();
        r->Code = Codes[i];
        for (int c = 1; c <= 9; ++c) {
            r->Pupils[c] = i * 10 + c;
            r->Good[c] = c - 5;
            r->Excellent[c] = i;
            r->ScoreSum[c] = Reals[c - 1];
            r->PupilsTotal += r->Pupils[c];
            r->GoodTotal += r->Good[c];
            r->ExcellentTotal += r->Excellent[c];
            r->ScoreSumTotal += r->ScoreSum[c];
        }
    }
}

void makeZadachi(RecordList<contest::TZadacha> &list) {
    for (int i = 0; i < 3; ++i) {
        contest::TZadacha *r = list.add();
        r->Code = Codes[i];
        for (int c = 1; c <= 9; ++c)
            for (int t = 1; t <= 30; ++t)
                r->Correct[c][t] = c * 100 + t - i;
    }
    list[0].Correct[9][30] = -1;
}

void makeBaly(RecordList<TBaly> &list) {
    for (int i = 0; i < 3; ++i) {
        TBaly *r = list.add();
        r->Code = Codes[i];
        for (int c = 1; c <= 9; ++c)
            for (int b = 1; b <= 15; ++b)
                r->Bins[c][b] = c * 15 + b + i * 1000;
    }
}

// Pupils A..E in checking order (great.dat).
void makeGreat(RecordList<TUchInfo> &list) {
    struct P {
        const char *place, *code, *surname, *first, *klas;
        double score;
    };
    const P pupils[] = {
        {"01005", "12", "Шевченко", "Тарас", "9ф", 150},
        {"01005", "100", "Коваль", "Ірина", "6", 29.75},
        {"01002", "7", "Шевченко", "Марія", "10ф", 29.75},
        {"7", "1", "Єрмак", "Олег", "11", 0.25},
        {"01005", "12", "Коваль", "Анна", "8", 29.75},
    };
    for (const P &p : pupils) {
        TUchInfo *r = list.add();
        r->PlaceCode = cp1251::lit(p.place);
        r->PupilCode = cp1251::lit(p.code);
        r->Surname = cp1251::lit(p.surname);
        r->FirstName = cp1251::lit(p.first);
        r->Klas = cp1251::lit(p.klas);
        r->Score = p.score;
    }
}

// Cuts a file to `size` bytes once a reader has it open and before it reads,
// as another program could, for as long as the object lives.
class CutOnOpen {
public:
    CutOnOpen(const QString &name, qsizetype size) {
        fileio::FileBytes::setOpenedHook([name, size](const QString &path) {
            if (QFileInfo(path).fileName() == name)
                QFile::resize(path, size);
        });
    }
    ~CutOnOpen() { fileio::FileBytes::setOpenedHook({}); }
    CutOnOpen(const CutOnOpen &) = delete;
    CutOnOpen &operator=(const CutOnOpen &) = delete;
};

// Thread counts the threaded steps are compared over; Machine sets no limit.
constexpr int Machine = -100;
const std::pair<const char *, int> ThreadRows[] = {
    {"1 thread", 1},
    {"2 threads", 2},
    {"3 threads", 3},
    {"no thread can be started", tasks::ThreadLimit::NoThreadStarts}};

// The limit of a row, while it lives.
struct RowThreads {
    explicit RowThreads(int threads) {
        if (threads != Machine)
            limit.emplace(threads);
    }
    std::optional<tasks::ThreadLimit> limit;
};

template <class T> bool sameRecords(const RecordList<T> &a, const RecordList<T> &b) {
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

} // namespace

class TestResultFiles : public QObject {
    Q_OBJECT
private slots:
    void writersMatchGoldenFiles_data();
    void writersMatchGoldenFiles();
    void realsIgnoreCommaLocale();

    void greatReaderTolerance_data();
    void greatReaderTolerance();
    void sortedFilesKeepTheListOrder_data();
    void sortedFilesKeepTheListOrder();
    void largeGreatReadInParts_data();
    void largeGreatReadInParts();
    void greatScoresOfEveryForm();
    void trailingEmptyLine_data();
    void trailingEmptyLine();

    void missingFiles_data();
    void missingFiles();
    void shkolaLoadFindsContestRecord();
    void damagedShkolaKeepsEarlierRecordsAndFlag();
    void shkolaNumbersBeyondRange_data();
    void shkolaNumbersBeyondRange();
    void sortedPlaceListsInstallOnlyWhole();

    void sortedPupilFilesAreMadeOnceAndCached();
    void missingGreatGivesEmptySortedFilesOnce();
    void noDataFolderReadsAndWritesNothing();
    void damagedGreatMakesNoSortedFile();
    void failedWriteKeepsOldFile();
    void greatCutWhileSortedFilesAreMade_data();
    void greatCutWhileSortedFilesAreMade();
    void sortedFileCutWhileLoaded_data();
    void sortedFileCutWhileLoaded();
    void outOfMemoryOnAThread_data();
    void outOfMemoryOnAThread();
};

void TestResultFiles::writersMatchGoldenFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("shkola") << "shkola.dat";
    QTest::newRow("zadachi") << "zadachi.dat";
    QTest::newRow("baly") << "baly.dat";
    QTest::newRow("great") << "great.dat";
}

void TestResultFiles::writersMatchGoldenFiles() {
    QFETCH(QString, file);
    const QByteArray golden = fixtureBytes(QStringLiteral("results/") + file);
    QVERIFY(!golden.isEmpty());
    QTemporaryDir dir;
    QByteArray written;
    bool readBackEqual = false;
    if (file == QLatin1String("shkola.dat")) {
        RecordList<TShkola> list, back;
        makeShkola(list);
        QVERIFY(SaveShkolaFile(dir.path(), list).ok());
        written = fileBytes(fileio::join(dir.path(), file));
        QVERIFY(readShkolaRecords(golden, back).ok());
        readBackEqual = sameRecords(list, back);
        QCOMPARE(shkolaBytes(RecordList<TShkola>()), QByteArray());
    } else if (file == QLatin1String("zadachi.dat")) {
        RecordList<contest::TZadacha> list, back;
        makeZadachi(list);
        QVERIFY(SaveZadachiFile(dir.path(), list).ok());
        written = fileBytes(fileio::join(dir.path(), file));
        QVERIFY(readZadachiRecords(golden, back).ok());
        readBackEqual = sameRecords(list, back);
    } else if (file == QLatin1String("baly.dat")) {
        RecordList<TBaly> list, back;
        makeBaly(list);
        QVERIFY(SaveBalyFile(dir.path(), list).ok());
        written = fileBytes(fileio::join(dir.path(), file));
        QVERIFY(readBalyRecords(golden, back).ok());
        readBackEqual = sameRecords(list, back);
    } else {
        RecordList<TUchInfo> list, back;
        makeGreat(list);
        // The checking run appends record by record.
        text::TextWriter out;
        for (const auto &p : list)
            writeGreatRecord(out, *p);
        written = out.bytes();
        QCOMPARE(greatBytes(list), written);
        QVERIFY(readGreatRecords(golden, back).ok());
        readBackEqual = sameRecords(list, back);
    }
    QCOMPARE(written, golden);
    QVERIFY(readBackEqual);
}

void TestResultFiles::realsIgnoreCommaLocale() {
    const char *old = std::setlocale(LC_ALL, nullptr);
    const QByteArray saved = old ? QByteArray(old) : QByteArray("C");
    if (!std::setlocale(LC_ALL, "uk_UA.UTF-8"))
        QSKIP("the uk_UA.UTF-8 locale is not installed");
    RecordList<TShkola> list, back;
    makeShkola(list);
    const QByteArray bytes = shkolaBytes(list);
    const bool read = readShkolaRecords(bytes, back).ok();
    std::setlocale(LC_ALL, saved.constData());
    QCOMPARE(bytes, fixtureBytes(QStringLiteral("results/shkola.dat")));
    QVERIFY(read);
    QVERIFY(sameRecords(list, back));
}

void TestResultFiles::greatReaderTolerance_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("surname"); // of the last record
    QTest::addColumn<QByteArray>("klas");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("error");
    const QByteArray score = " 1.50000000000000E+0002\r\n";
    const QByteArray head = "01005\r\n12\r\n" + cp1251::lit("Коваль") + "\r\nAnna\r\n";
    QTest::newRow("LF only") << QByteArray("01005\n12\nKoval\nAnna\n9\n 2.97500000000000E+0001\n\n")
                             << 1 << QByteArray("Koval") << QByteArray("9") << 29.75 << QString();
    QTest::newRow("lone CR dropped")
        << QByteArray("01005\r\n12\r\nKo\rval\r\nAnna\r\n9\r\n" + score + "\r\n") << 1
        << QByteArray("Koval") << QByteArray("9") << 150.0 << QString();
    QTest::newRow("1A ends the file")
        << QByteArray(head + "9\r\n" + score + "\r\n\x1A" + head) << 1 << cp1251::lit("Коваль")
        << QByteArray("9") << 150.0 << QString();
    QTest::newRow("score after blank lines")
        << QByteArray(head + "9\r\n\r\n\r\n  150 rest\r\n\r\n") << 1 << cp1251::lit("Коваль")
        << QByteArray("9") << 150.0 << QString();
    QTest::newRow("long surname keeps 20")
        << QByteArray("01005\r\n12\r\nABCDEFGHIJKLMNOPQRSTUVWXY\r\nAnna\r\n6\r\n" + score + "\r\n")
        << 1 << QByteArray("ABCDEFGHIJKLMNOPQRST") << QByteArray("6") << 150.0 << QString();
    QTest::newRow("class 9Ф") << QByteArray(head + cp1251::lit("9Ф") + "\r\n" + score + "\r\n") << 1
                              << cp1251::lit("Коваль") << cp1251::lit("9ф") << 150.0 << QString();
    QTest::newRow("class 9c") << QByteArray(head + "9c\r\n" + score + "\r\n") << 1
                              << cp1251::lit("Коваль") << cp1251::lit("9ф") << 150.0 << QString();
    QTest::newRow("class 10ф") << QByteArray(head + cp1251::lit("10ф") + "\r\n" + score + "\r\n")
                               << 1 << cp1251::lit("Коваль") << cp1251::lit("10ф") << 150.0
                               << QString();
    QTest::newRow("long class line")
        << QByteArray(head + "11cx7\r\n" + score + "\r\n") << 1 << cp1251::lit("Коваль")
        << cp1251::lit("11ф") << 150.0 << QString();
    QTest::newRow("damaged score")
        << QByteArray(head + "9\r\n" + score + "\r\n" + head + "9\r\n1,5\r\n\r\n") << 1
        << cp1251::lit("Коваль") << QByteArray("9") << 150.0
        << QStringLiteral("Invalid numeric input");
    QTest::newRow("score beyond the double range")
        << QByteArray(head + "9\r\n" + score + "\r\n" + head + "9\r\n1E+9999\r\n\r\n") << 1
        << cp1251::lit("Коваль") << QByteArray("9") << 150.0
        << QStringLiteral("Invalid numeric input");
    // A file cut inside a record: the missing fields read empty and 0.
    QTest::newRow("cut inside a record")
        << QByteArray(head) << 1 << cp1251::lit("Коваль") << QByteArray() << 0.0 << QString();
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArray() << QByteArray() << 0.0
                                << QString();
}

void TestResultFiles::greatReaderTolerance() {
    QFETCH(QByteArray, input);
    QFETCH(int, count);
    QFETCH(QByteArray, surname);
    QFETCH(QByteArray, klas);
    QFETCH(double, score);
    QFETCH(QString, error);
    RecordList<TUchInfo> list;
    const text::Status st = readGreatRecords(input, list);
    QCOMPARE(st.error(), error);
    QCOMPARE(list.count(), count);
    if (count) {
        QCOMPARE(list.last().Surname.bytes(), surname);
        QCOMPARE(list.last().Klas.bytes(), klas);
        QCOMPARE(list.last().Score, score);
    }

    // The sorted file reads great.dat by the same rules.
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), input));
    const Report report = makeGreatByCodeFile(dir.path());
    QCOMPARE(report.errors, error.isEmpty() ? QStringList() : QStringList{error});
    if (error.isEmpty()) {
        list.sort(contest::CompareUchInfoByCode);
        QCOMPARE(fileBytes(fileio::join(dir.path(), QStringLiteral("great1.dat"))),
                 greatBytes(list));
    }
}

void TestResultFiles::sortedFilesKeepTheListOrder_data() {
    QTest::addColumn<int>("pupils");
    QTest::addColumn<QString>("files");
    QTest::addColumn<bool>("oddBytes");
    QTest::addColumn<QString>("order"); // of great.dat
    QTest::addColumn<int>("distinct");  // codes, scores and surnames: 0 for a few each
    QTest::addColumn<int>("threads");
    // Few distinct codes, scores and surnames: many records compare equal, and
    // their order is the list sort's (a contract of the files). Odd bytes:
    // texts of every length up to past their capacity, made of bytes 00, 80,
    // FF and digits, so that prefixes, zero bytes and high bytes decide the
    // order.
    for (const int pupils : {2, 3000, 90000}) {
        for (const char *files : {"code", "score", "both"}) {
            QTest::addRow("%s, %d", files, pupils)
                << pupils << QString::fromLatin1(files) << false << QString() << 0 << Machine;
            if (pupils == 3000)
                QTest::addRow("%s, %d, odd bytes", files, pupils)
                    << pupils << QString::fromLatin1(files) << true << QString() << 0 << Machine;
        }
    }
    // Ties everywhere: every pupil equal to every other, or one of two.
    for (const int distinct : {1, 2})
        for (const char *files : {"code", "score", "both"})
            QTest::addRow("%s, 90000, %d distinct", files, distinct)
                << 90000 << QString::fromLatin1(files) << false << QString() << distinct << Machine;
    // great.dat already in the order by codes: written as it stands when no
    // two pupils have the same codes, sorted as the list sorts it otherwise.
    for (const char *order : {"by code", "by code, no ties"})
        for (const char *files : {"code", "both"})
            QTest::addRow("%s, 90000, %s", files, order)
                << 90000 << QString::fromLatin1(files) << false << QString::fromLatin1(order) << 0
                << Machine;
    // The threaded steps (sort, formatting, the writer of great1.dat) give the
    // files one thread gives; without threads every block is formatted here.
    for (const auto &[name, threads] : ThreadRows) {
        for (const char *files : {"code", "both"})
            QTest::addRow("%s, 90000, %s", files, name)
                << 90000 << QString::fromLatin1(files) << false << QString() << 0 << threads;
        QTest::addRow("both, 90000, 2 distinct, %s", name)
            << 90000 << QStringLiteral("both") << false << QString() << 2 << threads;
        QTest::addRow("both, 90000, by code, %s", name)
            << 90000 << QStringLiteral("both") << false << QStringLiteral("by code") << 0
            << threads;
    }
}

void TestResultFiles::sortedFilesKeepTheListOrder() {
    QFETCH(int, pupils);
    QFETCH(QString, files);
    QFETCH(bool, oddBytes);
    QFETCH(QString, order);
    QFETCH(int, distinct);
    QFETCH(int, threads);
    RecordList<TUchInfo> list;
    std::uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    auto oddText = [&next](int capacity) {
        static const char bytes[] = {'\x00', '\x80', '\xFF', '1', '2'};
        QByteArray text;
        for (int n = next(capacity + 3); n > 0; --n)
            text += bytes[next(static_cast<int>(sizeof bytes))];
        return text;
    };
    for (int i = 0; i < pupils; ++i) {
        TUchInfo *r = list.add();
        r->PlaceCode = QByteArray::number(1001 + next(3)).rightJustified(5, '0');
        r->PupilCode = QByteArray::number(next(40));
        r->Surname = QByteArray("S") + QByteArray::number(next(5));
        if (oddBytes) {
            r->PlaceCode = oddText(contest::PlaceCodeCapacity);
            r->PupilCode = oddText(contest::PupilCodeCapacity);
            r->Surname = oddText(contest::NameCapacity);
        }
        r->FirstName = QByteArray::number(i); // tells the records apart
        r->Klas = QByteArray::number(6 + next(6));
        r->Score = 0.25 * next(12);
        if (order == QLatin1String("by code, no ties"))
            r->PupilCode = QByteArray::number(i);
        if (distinct > 0) {
            const int value = next(distinct);
            r->PlaceCode = "01001";
            r->PupilCode = QByteArray::number(value);
            r->Surname = QByteArray("S") + QByteArray::number(value);
            r->Score = value;
        }
    }
    if (!order.isEmpty())
        list.sort(contest::CompareUchInfoByCode);
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), greatBytes(list)));
    const RowThreads limit(threads);
    const Report report = files == QLatin1String("both")    ? makeGreatSortedFiles(dir.path())
                          : files == QLatin1String("score") ? makeGreatByScoreFile(dir.path())
                                                            : makeGreatByCodeFile(dir.path());
    QVERIFY(report.ok());
    const auto sortedBytes = [&list](auto compare) {
        RecordList<TUchInfo> sorted;
        for (const auto &r : list)
            sorted.add(std::make_unique<TUchInfo>(*r));
        sorted.sort(compare);
        return greatBytes(sorted);
    };
    const QString great1 = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    const QString great2 = fileio::join(dir.path(), QStringLiteral("great2.dat"));
    QCOMPARE(QFileInfo::exists(great1), files != QLatin1String("score"));
    QCOMPARE(QFileInfo::exists(great2), files != QLatin1String("code"));
    if (files != QLatin1String("score"))
        QVERIFY(fileBytes(great1) == sortedBytes(contest::CompareUchInfoByCode));
    if (files != QLatin1String("code"))
        QVERIFY(fileBytes(great2) == sortedBytes(contest::CompareUchInfoByScore));
}

// great.dat records are read straight from their bytes when they are in the
// form the run writes, scores of quarter points included; every other score
// takes the general reader. Both must give the same pupils.
void TestResultFiles::greatScoresOfEveryForm() {
    const QList<double> scores{0,    0.25,   0.5,  0.75,  1,   9.75, 10,  99.75, 100,  150,   0.1,
                               1e-5, 150.25, 1000, -0.25, -30, 1e20, 2.5, 33.33, 75.5, 149.75};
    RecordList<TUchInfo> list;
    for (qsizetype i = 0; i < scores.size(); ++i) {
        TUchInfo *r = list.add();
        r->PlaceCode = "01001";
        r->PupilCode = QByteArray::number(100 + i);
        r->Surname = "S";
        r->Klas = "7";
        r->Score = scores[i];
    }
    // The same values in other forms the general reader accepts.
    QByteArray bytes = greatBytes(list);
    bytes += "01001\r\n200\r\nS\r\n\r\n7\r\n150\r\n\r\n";
    bytes += "01001\r\n201\r\nS\r\n\r\n7\r\n 1.5E+0002\r\n\r\n";
    bytes += "01001\r\n202\r\nS\r\n\r\n7\r\n 1.50000000000000E+0002 x\r\n\r\n";
    bytes += "01001\r\n203\r\nS\r\n\r\n7\r\n 1.50000000000000e+0002\r\n\r\n";
    RecordList<TUchInfo> expected;
    QVERIFY(readGreatRecords(bytes, expected).ok());
    QCOMPARE(expected.count(), scores.size() + 4);
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), bytes));
    QVERIFY(makeGreatSortedFiles(dir.path()).ok());
    QVERIFY(fileBytes(fileio::join(dir.path(), QStringLiteral("great1.dat"))) ==
            greatBytes(expected));
    expected.sort(contest::CompareUchInfoByScore);
    QVERIFY(fileBytes(fileio::join(dir.path(), QStringLiteral("great2.dat"))) ==
            greatBytes(expected));
}

void TestResultFiles::largeGreatReadInParts_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("damagedAt"); // percent of the file, -1: none
    QTest::addColumn<int>("endMarkAt");
    QTest::addColumn<bool>("cutLastLine");
    QTest::addColumn<bool>("byCode");       // great.dat in the order by codes
    QTest::addColumn<QByteArray>("change"); // of one record late in the file
    QTest::addColumn<int>("threads");       // and parts the file is read in
    QTest::addColumn<int>("records");
    // A large great.dat is read in parts that start at every seventh line.
    // When a record before them has more lines, they start inside records
    // (reading names as scores): the file must still read as one read from
    // the start reads it.
    const QByteArray nineLines = "01001\r\n1\r\nA\r\nB\r\n7\r\n\r\n\r\n 1.5\r\n\r\n";
    const QByteArray none;
    const int many = 120000;
    QTest::newRow("seven lines each")
        << none << -1 << -1 << false << false << none << Machine << many;
    QTest::newRow("a record of nine lines first")
        << nineLines << -1 << -1 << false << false << none << Machine << many;
    QTest::newRow("damaged late") << none << 90 << -1 << false << false << none << Machine << many;
    QTest::newRow("damaged early, nine lines first")
        << nineLines << 5 << -1 << false << false << none << Machine << many;
    QTest::newRow("end mark inside")
        << none << -1 << 60 << false << false << none << Machine << many;
    QTest::newRow("last line cut")
        << nineLines << -1 << -1 << true << false << none << Machine << many;
    // Already in the order by codes: great1.dat is great.dat's text only where
    // that text is exactly what would be written for the pupils read.
    QTest::newRow("by codes, as written")
        << none << -1 << -1 << false << true << none << Machine << many;
    QTest::newRow("by codes, end mark inside")
        << none << -1 << 60 << false << true << none << Machine << many;
    QTest::newRow("by codes, last line cut")
        << none << -1 << -1 << true << true << none << Machine << many;
    for (const char *change : {"LF", "blank before score", "long surname", "class with blank",
                               "lone CR", "no closing line"})
        QTest::addRow("by codes, %s", change)
            << none << -1 << -1 << false << true << QByteArray(change) << Machine << many;
    // One thread, several, or none to be had: the same pupils.
    for (const auto &[name, threads] : ThreadRows) {
        QTest::addRow("a record of nine lines first, %s", name)
            << nineLines << -1 << -1 << false << false << none << threads << many;
        QTest::addRow("damaged late, %s", name)
            << none << 90 << -1 << false << false << none << threads << many;
        QTest::addRow("by codes, as written, %s", name)
            << none << -1 << -1 << false << true << none << threads << many;
    }
    // In the order by codes except exactly where each part starts: the first
    // pupil of each part goes before the last one of the part before it.
    for (const int parts : {2, 3})
        QTest::addRow("by codes but at each part's start, %d parts", parts)
            << none << -1 << -1 << false << true << QByteArray("seams") << parts << 2 * many;
}

void TestResultFiles::largeGreatReadInParts() {
    QFETCH(QByteArray, head);
    QFETCH(int, damagedAt);
    QFETCH(int, endMarkAt);
    QFETCH(bool, cutLastLine);
    QFETCH(bool, byCode);
    QFETCH(QByteArray, change);
    QFETCH(int, threads);
    QFETCH(int, records);
    RecordList<TUchInfo> list;
    for (int i = 0; i < records; ++i) {
        TUchInfo *r = list.add();
        r->PlaceCode = QByteArray::number(1001 + i / 250).rightJustified(5, '0');
        r->PupilCode = QByteArray::number(i % 250);
        if (byCode)
            r->PupilCode = r->PupilCode.bytes().rightJustified(3, '0');
        r->Surname = QByteArray("Surname") + QByteArray::number(i % 7);
        r->FirstName = QByteArray("Name") + QByteArray::number(i % 5);
        r->Klas = QByteArray::number(6 + i % 6);
        r->Score = 0.25 * (i % 400);
    }
    QByteArray bytes = head + greatBytes(list);
    const auto recordAt = [&bytes](int percent) {
        return bytes.indexOf("\r\n\r\n", bytes.size() * percent / 100) + 4;
    };
    if (damagedAt >= 0) {
        const qsizetype at = recordAt(damagedAt);
        const qsizetype score = bytes.indexOf(" ", at); // the score's leading blank
        bytes[score + 1] = 'x';
    }
    if (change == "seams") {
        // Part i of n starts at the first record of block i * blocks / n of
        // 1 MiB, and there are at most a part a four blocks.
        const qsizetype block = qsizetype(1) << 20;
        const qsizetype blocks = (bytes.size() + block - 1) / block;
        QVERIFY(blocks / 4 + 1 >= threads);
        for (int i = 1; i < threads; ++i) {
            const qsizetype start = bytes.indexOf("\r\n\r\n", i * blocks / threads * block - 4) + 4;
            bytes.replace(start, 5, "01000"); // before every other place
        }
    } else if (!change.isEmpty()) {
        // The lines of the record at 85 %: codes, names, class, score, "".
        const qsizetype at = recordAt(85);
        const qsizetype surname = bytes.indexOf("\r\n", bytes.indexOf("\r\n", at) + 2) + 2;
        const qsizetype klas = bytes.indexOf("\r\n", bytes.indexOf("\r\n", surname) + 2) + 2;
        const qsizetype score = bytes.indexOf("\r\n", klas) + 2;
        const qsizetype closing = bytes.indexOf("\r\n", score) + 2;
        if (change == "LF")
            bytes.remove(klas - 2, 1);
        else if (change == "blank before score")
            bytes.insert(score, ' ');
        else if (change == "long surname")
            bytes.insert(surname, "Twenty-one letters in");
        else if (change == "class with blank")
            bytes.insert(score - 2, ' ');
        else if (change == "lone CR")
            bytes.insert(surname + 1, '\r');
        else if (change == "no closing line")
            bytes.remove(closing, 2);
    }
    if (endMarkAt >= 0)
        bytes.insert(recordAt(endMarkAt), '\x1A');
    if (cutLastLine)
        bytes.chop(4);
    QVERIFY(bytes.size() > (qsizetype(4) << 20)); // large enough to be read in parts

    RecordList<TUchInfo> expected;
    const text::Status read = readGreatRecords(bytes, expected);
    QCOMPARE(read.ok(), damagedAt < 0);
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), bytes));
    const RowThreads limit(threads);
    const Report report = makeGreatSortedFiles(dir.path());
    QCOMPARE(report.errors, read.ok() ? QStringList() : QStringList{read.error()});
    if (read.ok()) {
        RecordList<TUchInfo> byScore;
        for (const auto &r : expected)
            byScore.add(std::make_unique<TUchInfo>(*r));
        expected.sort(contest::CompareUchInfoByCode);
        QVERIFY(fileBytes(fileio::join(dir.path(), QStringLiteral("great1.dat"))) ==
                greatBytes(expected));
        if (byCode && change.isEmpty() && !cutLastLine) // the text before the end mark
            QVERIFY(greatBytes(expected) ==
                    (endMarkAt < 0 ? bytes : bytes.first(bytes.indexOf('\x1A'))));
        byScore.sort(contest::CompareUchInfoByScore);
        QVERIFY(fileBytes(fileio::join(dir.path(), QStringLiteral("great2.dat"))) ==
                greatBytes(byScore));
    }
}

void TestResultFiles::trailingEmptyLine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("error");
    // One more empty line reads as one more record; in shkola.dat its empty
    // code is no integer.
    QTest::newRow("zadachi") << "zadachi.dat" << 4 << QString();
    QTest::newRow("baly") << "baly.dat" << 4 << QString();
    QTest::newRow("shkola") << "shkola.dat" << 3
                            << QStringLiteral("'' is not a valid integer value");
}

void TestResultFiles::trailingEmptyLine() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(writeFile(fileio::join(dir.path(), file),
                      fixtureBytes(QStringLiteral("results/") + file) + "\r\n"));
    ResultStore data;
    Report report;
    int got = 0;
    if (file == QLatin1String("zadachi.dat")) {
        report = data.LoadZadachiFile(dir.path());
        got = data.ZadachiList.count();
        QCOMPARE(data.ZadachiList.last(), contest::TZadacha());
    } else if (file == QLatin1String("baly.dat")) {
        report = data.LoadBalyFile(dir.path());
        got = data.BalyList.count();
        QCOMPARE(data.BalyList.last(), TBaly());
    } else {
        report = data.LoadShkolaFile(dir.path());
        got = data.ShkolaList.count();
        // The sorted lists do not look at the codes.
        QVERIFY(data.LoadShkolaByPupils(dir.path()).ok());
        QCOMPARE(data.ShkolaByPupils->count(), 4);
    }
    QCOMPARE(got, count);
    QCOMPARE(report.errors.value(0), error);
}

void TestResultFiles::missingFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("countAfter");
    // Every list is emptied: no records of a folder read before stay.
    QTest::newRow("shkola") << "shkola.dat" << 0;
    QTest::newRow("zadachi") << "zadachi.dat" << 0;
    QTest::newRow("baly") << "baly.dat" << 0;
}

void TestResultFiles::missingFiles() {
    QFETCH(QString, file);
    QFETCH(int, countAfter);
    QTemporaryDir dir;
    ResultStore data;
    makeShkola(data.ShkolaList);
    makeZadachi(data.ZadachiList);
    makeBaly(data.BalyList);
    data.setTotalShkola(&data.ShkolaList.last());
    Report report;
    int count = -1;
    if (file == QLatin1String("shkola.dat")) {
        report = data.LoadShkolaFile(dir.path());
        count = data.ShkolaList.count();
        QVERIFY(!data.ReloadShkola);
        QVERIFY(data.totalIsZeroRecord());
    } else if (file == QLatin1String("zadachi.dat")) {
        report = data.LoadZadachiFile(dir.path());
        count = data.ZadachiList.count();
    } else {
        report = data.LoadBalyFile(dir.path());
        count = data.BalyList.count();
    }
    QCOMPARE(count, countAfter);
    QCOMPARE(
        report.errors,
        QStringList{QStringLiteral("Відсутній файл %1!\n\rПотрібно провести повторну перевірку!")
                        .arg(file)});
}

void TestResultFiles::shkolaLoadFindsContestRecord() {
    QTemporaryDir dir;
    const QByteArray golden = fixtureBytes(QStringLiteral("results/shkola.dat"));
    const QString path = fileio::join(dir.path(), QStringLiteral("shkola.dat"));
    QVERIFY(writeFile(path, golden));
    ResultStore data;
    QVERIFY(data.LoadShkolaFile(dir.path()).ok());
    QVERIFY(!data.ReloadShkola);
    QCOMPARE(data.ShkolaList.count(), 3);
    QCOMPARE(&data.TotalShkola(), &data.ShkolaList[2]);
    QCOMPARE(data.TotalShkola().PupilsTotal, 20 * 9 + 45);
    // Not read again while the flag is clear.
    QFile::remove(path);
    QVERIFY(data.LoadShkolaFile(dir.path()).ok());
    QCOMPARE(data.ShkolaList.count(), 3);

    // A place named "00000" is a number 0 but not the contest record, and a
    // file without "00" leaves the all-zero record.
    QByteArray noContest = golden;
    noContest.replace("\r\n00\r\n", "\r\n00000\r\n");
    QVERIFY(writeFile(path, noContest));
    data.ReloadShkola = true;
    QVERIFY(data.LoadShkolaFile(dir.path()).ok());
    QCOMPARE(data.ShkolaList.count(), 3);
    QVERIFY(data.totalIsZeroRecord());
    QCOMPARE(data.TotalShkola().PupilsTotal, 0);
}

void TestResultFiles::damagedShkolaKeepsEarlierRecordsAndFlag() {
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("shkola.dat"));
    QByteArray bytes = fixtureBytes(QStringLiteral("results/shkola.dat"));
    // The third record's first Pupils count is damaged.
    const qsizetype at = bytes.indexOf("\r\n00\r\n21\r\n");
    QVERIFY(at > 0);
    bytes.replace(at, 10, "\r\n00\r\n2O\r\n");
    QVERIFY(writeFile(path, bytes));
    ResultStore data;
    Report report = data.LoadShkolaFile(dir.path());
    QCOMPARE(report.errors, QStringList{QStringLiteral("Invalid numeric input")});
    QVERIFY(report.failed);
    QCOMPARE(data.ShkolaList.count(), 2);
    QVERIFY(data.ReloadShkola);
    QVERIFY(data.totalIsZeroRecord());

    // A code that is not an integer stops the load the same way.
    QByteArray badCode = fixtureBytes(QStringLiteral("results/shkola.dat"));
    badCode.replace("\r\n\r\n7\r\n", "\r\n\r\n7a\r\n");
    QVERIFY(writeFile(path, badCode));
    report = data.LoadShkolaFile(dir.path());
    QCOMPARE(report.errors, QStringList{QStringLiteral("'7a' is not a valid integer value")});
    QCOMPARE(data.ShkolaList.count(), 1);

    // Mended, the next use reads it whole.
    QVERIFY(writeFile(path, fixtureBytes(QStringLiteral("results/shkola.dat"))));
    QVERIFY(data.LoadShkolaFile(dir.path()).ok());
    QCOMPARE(data.ShkolaList.count(), 3);
    QVERIFY(!data.ReloadShkola);
}

void TestResultFiles::shkolaNumbersBeyondRange_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kept"); // records read
    QTest::addColumn<QString>("error");
    // Code "", then two Pupils counts whose sum needs 33 bits.
    QTest::newRow("pupils") << QByteArray::fromHex("0a3232303330303130300a32303233303030303030")
                            << 0 << QStringLiteral("Invalid numeric input");
    QByteArray goodCounts = "7\n";
    for (int i = 0; i < 9; ++i)
        goodCounts += "0\n"; // Pupils
    QTest::newRow("good") << QByteArray(goodCounts + "2147483647\n2\n") << 0
                          << QStringLiteral("Invalid numeric input");
    QTest::newRow("largest total") << QByteArray("7\n2147483646\n1\n") << 1 << QString();
    QTest::newRow("smallest total") << QByteArray("7\n-2147483647\n-1\n") << 1 << QString();
    QTest::newRow("below 32 bits")
        << QByteArray("7\n-2147483647\n-2\n") << 0 << QStringLiteral("Invalid numeric input");
    // Score sums whose average (ten times the sum over the count) no 64-bit
    // integer holds.
    QByteArray counts = "7\n";
    for (int i = 0; i < 27; ++i)
        counts += "1\n";
    QTest::newRow("score sum 1E300")
        << QByteArray(counts + "1E300\n") << 0 << QStringLiteral("Invalid numeric input");
    QTest::newRow("score sum -1E300")
        << QByteArray(counts + "-1E300\n") << 0 << QStringLiteral("Invalid numeric input");
    QTest::newRow("score total") << QByteArray(counts + "5E17\n5E17\n") << 0
                                 << QStringLiteral("Invalid numeric input");
    QTest::newRow("largest score sum") << QByteArray(counts + "9E17\n") << 1 << QString();
}

void TestResultFiles::shkolaNumbersBeyondRange() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kept);
    QFETCH(QString, error);
    RecordList<TShkola> list;
    const TShkola *contest = nullptr;
    QCOMPARE(readShkolaRecords(bytes, list, &contest).error(), error);
    QCOMPARE(list.count(), kept);
}

void TestResultFiles::sortedPlaceListsInstallOnlyWhole() {
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("shkola.dat"));
    ResultStore data;

    // Missing: the message, and an empty list that is kept.
    const Report missing = data.LoadShkolaByAverage(dir.path());
    QCOMPARE(missing.errors.size(), 1);
    QVERIFY(!missing.failed);
    QVERIFY(data.ShkolaByAverage && data.ShkolaByAverage->isEmpty());
    QVERIFY(writeFile(path, fixtureBytes(QStringLiteral("results/shkola.dat"))));
    QVERIFY(data.LoadShkolaByAverage(dir.path()).ok());
    QVERIFY(data.ShkolaByAverage->isEmpty());

    // Damaged: no list at all, so the next use reads again.
    QByteArray bytes = fixtureBytes(QStringLiteral("results/shkola.dat"));
    bytes.replace("\r\n00\r\n21\r\n", "\r\n00\r\nxx\r\n");
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(data.LoadShkolaByPupils(dir.path()).errors,
             QStringList{QStringLiteral("Invalid numeric input")});
    QVERIFY(!data.ShkolaByPupils);
    QVERIFY(writeFile(path, fixtureBytes(QStringLiteral("results/shkola.dat"))));
    QVERIFY(data.LoadShkolaByPupils(dir.path()).ok());
    QVERIFY(data.ShkolaByPupils);
    QByteArray order;
    for (const auto &r : *data.ShkolaByPupils)
        order += r->Code.bytes() + ' ';
    QCOMPARE(order, QByteArray("00 7 01005 "));
    // Records of their own, not shared with ShkolaList.
    QVERIFY(data.ShkolaList.isEmpty());
}

void TestResultFiles::sortedPupilFilesAreMadeOnceAndCached() {
    QTemporaryDir dir;
    const QString great = fileio::join(dir.path(), QStringLiteral("great.dat"));
    const QString great1 = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    const QString great2 = fileio::join(dir.path(), QStringLiteral("great2.dat"));
    QVERIFY(writeFile(great, fixtureBytes(QStringLiteral("results/great.dat"))));
    ResultStore data;
    QStringList statuses;
    const StatusFn status = [&](const QString &s) { statuses << s; };

    QVERIFY(data.LoadGreatByCode(dir.path(), status).ok());
    QVERIFY(data.LoadGreatByScore(dir.path(), status).ok());
    QCOMPARE(fileBytes(great1), fixtureBytes(QStringLiteral("results/great1.dat")));
    QCOMPARE(fileBytes(great2), fixtureBytes(QStringLiteral("results/great2.dat")));
    QCOMPARE(statuses, (QStringList{QStringLiteral("Сортування за кодами"), QString(),
                                    QStringLiteral("Сортування за балами: "), QString()}));
    QCOMPARE(data.GreatByCodeList.count(), 5);
    QCOMPARE(data.GreatByScoreList[1].FirstName.bytes(), cp1251::lit("Анна"));
    QVERIFY(!data.ReloadGreatByCode && !data.ReloadGreatByScore);

    // A sorted file that exists is trusted, even after great.dat changed.
    QVERIFY(writeFile(great, QByteArray()));
    data.ReloadGreatByCode = true;
    QVERIFY(data.LoadGreatByCode(dir.path()).ok());
    QCOMPARE(data.GreatByCodeList.count(), 5);
    QCOMPARE(fileBytes(great1), fixtureBytes(QStringLiteral("results/great1.dat")));
    // Deleted (as a checking run does), it is made again.
    QFile::remove(great1);
    data.ReloadGreatByCode = true;
    QVERIFY(data.LoadGreatByCode(dir.path()).ok());
    QCOMPARE(fileBytes(great1), QByteArray());
    QCOMPARE(data.GreatByCodeList.count(), 0);
}

void TestResultFiles::missingGreatGivesEmptySortedFilesOnce() {
    QTemporaryDir dir;
    ResultStore data;
    const QString message =
        QStringLiteral("Відсутній файл great.dat!\n\rПотрібно провести повторну перевірку!");
    const Report byCode = data.LoadGreatByCode(dir.path());
    QCOMPARE(byCode.errors, QStringList{message});
    QVERIFY(!byCode.failed);
    QCOMPARE(data.LoadGreatByScore(dir.path()).errors, QStringList{message});
    QCOMPARE(fileBytes(fileio::join(dir.path(), QStringLiteral("great1.dat"))), QByteArray());
    QCOMPARE(fileBytes(fileio::join(dir.path(), QStringLiteral("great2.dat"))), QByteArray());
    // The next start of the workstation reads the empty files and says nothing.
    ResultStore restarted;
    QVERIFY(restarted.LoadGreatByCode(dir.path()).ok());
    QVERIFY(restarted.LoadGreatByScore(dir.path()).ok());
    QVERIFY(restarted.GreatByCodeList.isEmpty());
    QVERIFY(!restarted.ReloadGreatByCode);
}

void TestResultFiles::noDataFolderReadsAndWritesNothing() {
    // Without a data folder nothing may land in the working directory.
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    QVERIFY(writeFile(QStringLiteral("shkola.dat"),
                      fixtureBytes(QStringLiteral("results/shkola.dat"))));
    QVERIFY(
        writeFile(QStringLiteral("great.dat"), fixtureBytes(QStringLiteral("results/great.dat"))));
    ResultStore data;
    const Report shkola = data.LoadShkolaFile(QString());
    const Report byCode = data.LoadGreatByCode(QString());
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(shkola.errors, QStringList{missingFileMessage(QStringLiteral("shkola.dat"))});
    QVERIFY(data.ShkolaList.isEmpty());
    QCOMPARE(byCode.errors, QStringList{missingFileMessage(QStringLiteral("great.dat"))});
    QVERIFY(data.GreatByCodeList.isEmpty());
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("great.dat"), QStringLiteral("shkola.dat")}));
}

void TestResultFiles::damagedGreatMakesNoSortedFile() {
    QTemporaryDir dir;
    QByteArray bytes = fixtureBytes(QStringLiteral("results/great.dat"));
    bytes.replace(" 2.50000000000000E-0001", " 2.5O000000000000E-0001");
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), bytes));
    ResultStore data;
    makeGreat(data.GreatByCodeList);
    QCOMPARE(data.LoadGreatByCode(dir.path()).errors,
             QStringList{QStringLiteral("Invalid numeric input")});
    QVERIFY(!QFile::exists(fileio::join(dir.path(), QStringLiteral("great1.dat"))));
    QCOMPARE(data.GreatByCodeList.count(), 5);
    QVERIFY(data.ReloadGreatByCode);

    // A damaged sorted file keeps the records before the failure and the flag.
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great1.dat")), bytes));
    QCOMPARE(data.LoadGreatByCode(dir.path()).errors,
             QStringList{QStringLiteral("Invalid numeric input")});
    QCOMPARE(data.GreatByCodeList.count(), 3);
    QVERIFY(data.ReloadGreatByCode);
}

void TestResultFiles::failedWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString great1 = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    const QString shkola = fileio::join(dir.path(), QStringLiteral("shkola.dat"));
    QVERIFY(writeFile(great1, "old\r\n"));
    QVERIFY(writeFile(shkola, "old\r\n"));
    // Enough pupils to pass the limit part-way through the sorted file.
    RecordList<TUchInfo> many;
    for (int i = 0; i < 400; ++i)
        makeGreat(many);
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), greatBytes(many)));
    RecordList<TShkola> places;
    for (int i = 0; i < 100; ++i)
        makeShkola(places);
    Report report;
    text::Status saved;
    {
        WriteFault fault(16384);
        report = makeGreatByCodeFile(dir.path());
        saved = SaveShkolaFile(dir.path(), places);
    }
    QCOMPARE(report.errors, QStringList{msg::diskFull()});
    QCOMPARE(saved.error(), msg::diskFull());
    QCOMPARE(fileBytes(great1), QByteArray("old\r\n"));
    QCOMPARE(fileBytes(shkola), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no leftovers

    // Both sorted files at once: each failure in the order of the steps.
    const QString great2 = fileio::join(dir.path(), QStringLiteral("great2.dat"));
    QVERIFY(writeFile(great2, "old 2\r\n"));
    {
        WriteFault fault(16384);
        report = makeGreatSortedFiles(dir.path());
    }
    QCOMPARE(report.errors, (QStringList{msg::diskFull(), msg::diskFull()}));
    QVERIFY(report.failed);
    QCOMPARE(fileBytes(great1), QByteArray("old\r\n"));
    QCOMPARE(fileBytes(great2), QByteArray("old 2\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    // Without great.dat: its message once and two empty sorted files.
    QVERIFY(QFile::remove(fileio::join(dir.path(), QStringLiteral("great.dat"))));
    report = makeGreatSortedFiles(dir.path());
    QCOMPARE(report.errors, QStringList{missingFileMessage(QStringLiteral("great.dat"))});
    QVERIFY(!report.failed);
    QCOMPARE(fileBytes(great1), QByteArray());
    QCOMPARE(fileBytes(great2), QByteArray());

    // A folder that is gone cannot be written either.
    QVERIFY(
        !SaveBalyFile(fileio::join(dir.path(), QStringLiteral("gone")), RecordList<TBaly>()).ok());
}

void TestResultFiles::greatCutWhileSortedFilesAreMade_data() {
    // Which files are made; where great.dat is cut (a percent of its size,
    // or the bytes it keeps when negative); whether once it is read (at the
    // first status text) rather than once it is open; whether great.dat is in
    // the order by codes (great1.dat is then its text, read again).
    QTest::addColumn<QString>("files");
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("afterRead");
    QTest::addColumn<bool>("byCode");
    for (const char *files : {"both", "great1.dat", "great2.dat"}) {
        QTest::addRow("%s, cut to nothing", files)
            << QString::fromLatin1(files) << 0 << false << false;
        QTest::addRow("%s, cut to 4096 bytes", files)
            << QString::fromLatin1(files) << -4096 << false << false;
        QTest::addRow("%s, cut late", files) << QString::fromLatin1(files) << 70 << false << true;
    }
    QTest::newRow("great1.dat as great.dat's text, cut once read")
        << QStringLiteral("great1.dat") << 50 << true << true;
    QTest::newRow("both, great1.dat as great.dat's text, cut once read")
        << QStringLiteral("both") << 0 << true << true;
}

// Another program may cut great.dat while the sorted files are made from it:
// that is a read error, never a signal, and no sorted file is made from what
// the cut left.
void TestResultFiles::greatCutWhileSortedFilesAreMade() {
    QFETCH(QString, files);
    QFETCH(int, cut);
    QFETCH(bool, afterRead);
    QFETCH(bool, byCode);
    RecordList<TUchInfo> list;
    for (int i = 0; i < 120000; ++i) {
        TUchInfo *r = list.add();
        r->PlaceCode = QByteArray::number(1001 + i / 250).rightJustified(5, '0');
        r->PupilCode = QByteArray::number(byCode ? 100 + i % 250 : i % 250);
        r->Surname = QByteArray("Surname") + QByteArray::number(i % 7);
        r->FirstName = QByteArray("Name") + QByteArray::number(i % 5);
        r->Klas = QByteArray::number(6 + i % 6);
        r->Score = 0.25 * (i % 400);
    }
    const QByteArray bytes = greatBytes(list);
    QVERIFY(bytes.size() > (qsizetype(4) << 20)); // read in parts
    QTemporaryDir dir;
    const QString great = fileio::join(dir.path(), QStringLiteral("great.dat"));
    QVERIFY(writeFile(great, bytes));
    const qsizetype keep = cut < 0 ? -cut : bytes.size() * cut / 100;
    bool cutDone = false;
    const StatusFn cutOnceRead = [&](const QString &) {
        if (afterRead && !cutDone)
            cutDone = QFile::resize(great, keep);
    };
    Report report;
    {
        std::optional<CutOnOpen> cutOnOpen;
        if (!afterRead)
            cutOnOpen.emplace(QStringLiteral("great.dat"), keep);
        report = files == QStringLiteral("both") ? makeGreatSortedFiles(dir.path(), cutOnceRead)
                 : files == QStringLiteral("great1.dat")
                     ? makeGreatByCodeFile(dir.path(), cutOnceRead)
                     : makeGreatByScoreFile(dir.path(), cutOnceRead);
    }
    QCOMPARE(fileBytes(great).size(), keep);
    QCOMPARE(report.errors, QStringList{QStringLiteral("I/O error 5")});
    QVERIFY(report.failed);
    // The sorted file read from the cut text is not made; great2.dat, sorted
    // from the pupils read before the cut, is whole.
    QVERIFY(!QFile::exists(fileio::join(dir.path(), QStringLiteral("great1.dat"))));
    if (afterRead && files == QStringLiteral("both")) {
        list.sort(contest::CompareUchInfoByScore);
        QVERIFY(fileBytes(fileio::join(dir.path(), QStringLiteral("great2.dat"))) ==
                greatBytes(list));
    } else {
        QVERIFY(!QFile::exists(fileio::join(dir.path(), QStringLiteral("great2.dat"))));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(),
             afterRead && files == QStringLiteral("both") ? 2 : 1); // no leftovers
}

void TestResultFiles::sortedFileCutWhileLoaded_data() {
    // The sorted file the pages load, and where it is cut: -1 not at all,
    // otherwise a record's end and bytes past it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("past");
    for (const char *file : {"great1.dat", "great2.dat"}) {
        QTest::addRow("%s, not cut", file) << QString::fromLatin1(file) << -1 << 0;
        QTest::addRow("%s, to nothing", file) << QString::fromLatin1(file) << 0 << 0;
        QTest::addRow("%s, inside the first record", file) << QString::fromLatin1(file) << 0 << 9;
        QTest::addRow("%s, at a record's end", file) << QString::fromLatin1(file) << 3 << 0;
        QTest::addRow("%s, before a record's empty line", file)
            << QString::fromLatin1(file) << 3 << -2;
        QTest::addRow("%s, inside a record of a later page", file)
            << QString::fromLatin1(file) << 240 << 20;
    }
}

// A sorted file cut by another program while a page loads it keeps the
// records wholly before the cut, with the read error, as a failed read does.
void TestResultFiles::sortedFileCutWhileLoaded() {
    QFETCH(QString, file);
    QFETCH(int, record);
    QFETCH(int, past);
    RecordList<TUchInfo> pupils;
    for (int i = 0; i < 100; ++i)
        makeGreat(pupils);
    const QByteArray bytes = greatBytes(pupils);
    QVERIFY(bytes.size() > 4 * 4096);
    qsizetype keep = bytes.size();
    int whole = pupils.count();
    if (record >= 0) {
        keep = 0;
        for (int k = 0; k < record; ++k)
            keep = bytes.indexOf("\r\n\r\n", keep) + 4;
        keep += past;
        whole = past < 0 ? record - 1 : record;
    }
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), file);
    QVERIFY(writeFile(path, bytes));
    ResultStore data;
    Report report;
    {
        CutOnOpen cut(file, keep);
        report = file == QStringLiteral("great1.dat") ? data.LoadGreatByCode(dir.path())
                                                      : data.LoadGreatByScore(dir.path());
    }
    const RecordList<TUchInfo> &list =
        file == QStringLiteral("great1.dat") ? data.GreatByCodeList : data.GreatByScoreList;
    QCOMPARE(fileBytes(path).size(), keep);
    QCOMPARE(report.errors,
             record < 0 ? QStringList() : QStringList{QStringLiteral("I/O error 5")});
    QCOMPARE(list.count(), whole);
    for (int k = 0; k < whole; ++k)
        QVERIFY(list[k] == pupils[k]);
    // Read again the next time, as after any failed read.
    QCOMPARE(file == QStringLiteral("great1.dat") ? data.ReloadGreatByCode
                                                  : data.ReloadGreatByScore,
             record >= 0);
}

void TestResultFiles::outOfMemoryOnAThread_data() {
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("order"); // of great.dat
    QTest::addColumn<int>("pupils");
    // Over 1 MiB great.dat is looked through on threads; below it, the sort,
    // the formatting and the writer of great1.dat are the first to use them.
    for (const int pupils : {40000, 20000}) {
        for (const char *files : {"code", "score", "both"})
            QTest::addRow("%s, %d", files, pupils)
                << QString::fromLatin1(files) << QString() << pupils;
        QTest::addRow("both, %d, great.dat by codes", pupils)
            << QStringLiteral("both") << QStringLiteral("by code") << pupils;
    }
}

// Memory running out on a helper thread of any step ends the sorted files'
// making with "Out of memory"; the old files stay whole.
void TestResultFiles::outOfMemoryOnAThread() {
    QFETCH(QString, files);
    QFETCH(QString, order);
    QFETCH(int, pupils);
    RecordList<TUchInfo> list;
    for (int i = 0; i < pupils; ++i) {
        TUchInfo *r = list.add();
        r->PlaceCode = QByteArray::number(1001 + i / 100).rightJustified(5, '0');
        r->PupilCode = QByteArray::number(i % 100).rightJustified(3, '0');
        r->Surname = QByteArray("S") + QByteArray::number(i % 13);
        r->Score = 0.25 * (i % 97);
    }
    if (order.isEmpty())
        list.sort(contest::CompareUchInfoByScore);
    QTemporaryDir dir;
    const QByteArray bytes = greatBytes(list);
    QCOMPARE(bytes.size() > (qsizetype(1) << 20), pupils == 40000);
    QVERIFY(writeFile(fileio::join(dir.path(), QStringLiteral("great.dat")), bytes));
    const QString great1 = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    const QString great2 = fileio::join(dir.path(), QStringLiteral("great2.dat"));
    QVERIFY(writeFile(great1, "old 1"));
    QVERIFY(writeFile(great2, "old 2"));
    const tasks::ThreadLimit failing(tasks::ThreadLimit::FailingThreads);
    const Report report = files == QLatin1String("both")    ? makeGreatSortedFiles(dir.path())
                          : files == QLatin1String("score") ? makeGreatByScoreFile(dir.path())
                                                            : makeGreatByCodeFile(dir.path());
    QCOMPARE(report.errors, QStringList{msg::outOfMemory()});
    QCOMPARE(fileBytes(great1), QByteArray("old 1"));
    QCOMPARE(fileBytes(great2), QByteArray("old 2"));
}

QTEST_GUILESS_MAIN(TestResultFiles)
#include "tst_resultfiles.moc"
