// Result records and data lists: fixed-capacity texts, the byte order of the
// comparators, the lists' quicksort with its tie order, and the references that
// fall back to all-zero records, and lists marked stale that read the files
// again.

#include "contest/Records.h"
#include "stats/ResultStore.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"

#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using contest::RecordList;
using contest::TShkola;
using contest::TUchInfo;

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void fixedTextKeepsCapacity();
    void compareBytes_data();
    void compareBytes();
    void compareUchInfo();
    void compareShkolaByAverage_data();
    void compareShkolaByAverage();

    void sortTieOrder_data();
    void sortTieOrder();
    void sortTieOrderByScore();
    void sortOrdersLargeLists();

    void referencesFallBackWhenShkolaListIsCleared();
    void staleListsReadTheFilesAgain();
};

void TestRecords::fixedTextKeepsCapacity() {
    TUchInfo pupil;
    pupil.Surname = cp1251::lit("Шевченко-Квітковська!"); // 21 characters
    QCOMPARE(pupil.Surname.bytes(), cp1251::lit("Шевченко-Квітковська"));
    pupil.Surname = QByteArrayView("ABCDEFGHIJKLMNOPQRSTUVWXY");
    QCOMPARE(pupil.Surname.size(), 20);
    QCOMPARE(pupil.Surname.bytes(), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    pupil.Klas = QByteArrayView("10ff");
    QCOMPARE(pupil.Klas.bytes(), QByteArray("10f"));
    pupil.Klas = QByteArrayView("");
    QVERIFY(pupil.Klas.isEmpty());
    // A new record is all zero.
    const contest::TVidpovid v;
    QCOMPARE(v.Marks[9][30][5], 0);
    QCOMPARE(TShkola().ScoreSum[9], 0.0);
}

void TestRecords::compareBytes_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("sign");
    // Windows-1251 order, not Unicode order.
    QTest::newRow("є before я") << cp1251::lit("є") << cp1251::lit("я") << -1;
    QTest::newRow("ї before а") << cp1251::lit("ї") << cp1251::lit("а") << -1;
    QTest::newRow("і before а") << cp1251::lit("і") << cp1251::lit("а") << -1;
    QTest::newRow("Ё before Є") << cp1251::lit("Ё") << cp1251::lit("Є") << -1;
    QTest::newRow("Є before А") << cp1251::lit("Є") << cp1251::lit("А") << -1;
    QTest::newRow("І before А") << cp1251::lit("І") << cp1251::lit("А") << -1;
    QTest::newRow("Ї before І") << cp1251::lit("Ї") << cp1251::lit("І") << -1;
    QTest::newRow("no case folding") << cp1251::lit("а") << cp1251::lit("А") << 1;
    QTest::newRow("Latin before Cyrillic") << QByteArray("z") << cp1251::lit("А") << -1;
    QTest::newRow("prefix first") << cp1251::lit("Іван") << cp1251::lit("Іванов") << -1;
    QTest::newRow("longer after") << cp1251::lit("Іванов") << cp1251::lit("Іван") << 1;
    QTest::newRow("codes as text") << QByteArray("100") << QByteArray("12") << -1;
    QTest::newRow("equal") << QByteArray("01005") << QByteArray("01005") << 0;
    QTest::newRow("empty first") << QByteArray() << QByteArray("0") << -1;
}

static int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

void TestRecords::compareBytes() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, sign);
    QCOMPARE(::sign(contest::compareBytes(a, b)), sign);

    TUchInfo x, y;
    x.PlaceCode = QByteArrayView("01005");
    y.PlaceCode = QByteArrayView("01005");
    x.PupilCode = a;
    y.PupilCode = b;
    QCOMPARE(::sign(contest::CompareUchInfoByCode(x, y)), sign);
    x.Score = y.Score = 75;
    x.Surname = a;
    y.Surname = b;
    QCOMPARE(::sign(contest::CompareUchInfoByScore(x, y)), sign);
}

void TestRecords::compareUchInfo() {
    TUchInfo a, b;
    a.PlaceCode = QByteArrayView("01005");
    b.PlaceCode = QByteArrayView("01006");
    a.PupilCode = QByteArrayView("9");
    b.PupilCode = QByteArrayView("1");
    QVERIFY(contest::CompareUchInfoByCode(a, b) < 0); // place code first
    a.Score = 29.75;
    b.Score = 150;
    a.Surname = QByteArrayView("A");
    b.Surname = QByteArrayView("Z");
    QVERIFY(contest::CompareUchInfoByScore(a, b) > 0); // higher score first
    QVERIFY(contest::CompareUchInfoByScore(b, a) < 0);
    // Equal score and surname: first names and codes are not looked at.
    b.Score = a.Score;
    b.Surname = a.Surname;
    b.FirstName = QByteArrayView("Other");
    QCOMPARE(contest::CompareUchInfoByScore(a, b), 0);
    QCOMPARE(contest::CompareUchInfoByCode(a, a), 0);
}

void TestRecords::compareShkolaByAverage_data() {
    QTest::addColumn<int>("pupilsA");
    QTest::addColumn<double>("sumA");
    QTest::addColumn<int>("pupilsB");
    QTest::addColumn<double>("sumB");
    QTest::addColumn<int>("sign");
    QTest::newRow("same average, other totals") << 100 << 3.0 << 200 << 6.0 << 0;
    QTest::newRow("higher average first") << 4 << 300.0 << 3 << 200.0 << -1;
    QTest::newRow("lower average after") << 2 << 10.0 << 1 << 6.0 << 1;
    QTest::newRow("quarter points") << 3 << 100.25 << 6 << 200.5 << 0;
    QTest::newRow("a without pupils goes last") << 0 << 0.0 << 1 << 0.0 << 1;
    QTest::newRow("b without pupils goes last") << 1 << 0.0 << 0 << 0.0 << -1;
    QTest::newRow("both without pupils: a after b") << 0 << 0.0 << 0 << 0.0 << 1;
}

void TestRecords::compareShkolaByAverage() {
    QFETCH(int, pupilsA);
    QFETCH(double, sumA);
    QFETCH(int, pupilsB);
    QFETCH(double, sumB);
    QFETCH(int, sign);
    TShkola a, b;
    a.PupilsTotal = pupilsA;
    a.ScoreSumTotal = sumA;
    b.PupilsTotal = pupilsB;
    b.ScoreSumTotal = sumB;
    QCOMPARE(::sign(contest::CompareShkolaByAverage(a, b)), sign);
    // The same record is always equal to itself, with or without pupils.
    QCOMPARE(contest::CompareShkolaByAverage(a, a), 0);
    QCOMPARE(contest::CompareShkolaByPupils(a, a), 0);
}

// Records named by one letter each; the expected orders were worked out by
// hand, step by step, from the quicksort (middle record as pivot, scans from
// both ends, equal records swapped, left part first). A stable sort gives a
// different order in every row.
void TestRecords::sortTieOrder_data() {
    QTest::addColumn<QString>("comparator");
    QTest::addColumn<QList<int>>("pupils");
    QTest::addColumn<QList<double>>("sums");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three equal") << "pupils" << QList<int>{1, 1, 1} << QList<double>{0, 0, 0}
                                 << "cba";
    QTest::newRow("two pairs") << "pupils" << QList<int>{5, 7, 5, 7} << QList<double>{0, 0, 0, 0}
                               << "dbac";
    QTest::newRow("pivot moves") << "pupils" << QList<int>{1, 2, 2, 2} << QList<double>{0, 0, 0, 0}
                                 << "cdba";
    QTest::newRow("no ties") << "pupils" << QList<int>{3, 1, 2} << QList<double>{0, 0, 0} << "acb";
    QTest::newRow("without pupils last")
        << "average" << QList<int>{0, 0, 1} << QList<double>{0, 0, 10} << "cba";
    QTest::newRow("equal averages")
        << "average" << QList<int>{0, 1, 0, 2} << QList<double>{0, 10, 0, 20} << "dbca";
    // The pivot is the middle record itself, never a copy: a record without
    // pupils goes after every other, itself excepted.
    QTest::newRow("pivot without pupils")
        << "average" << QList<int>{0, 0, 0} << QList<double>{0, 0, 0} << "bac";
    QTest::newRow("empty") << "pupils" << QList<int>{} << QList<double>{} << "";
    QTest::newRow("one") << "average" << QList<int>{0} << QList<double>{0} << "a";
}

void TestRecords::sortTieOrder() {
    QFETCH(QString, comparator);
    QFETCH(QList<int>, pupils);
    QFETCH(QList<double>, sums);
    QFETCH(QString, expected);
    RecordList<TShkola> list;
    for (int i = 0; i < pupils.size(); ++i) {
        TShkola *r = list.add();
        r->Code = QByteArray(1, char('a' + i));
        r->PupilsTotal = pupils[i];
        r->ScoreSumTotal = sums[i];
    }
    if (comparator == QLatin1String("pupils"))
        list.sort(contest::CompareShkolaByPupils);
    else
        list.sort(contest::CompareShkolaByAverage);
    QByteArray order;
    for (const auto &r : list)
        order += r->Code.bytes();
    QCOMPARE(QString::fromLatin1(order), expected);
}

void TestRecords::sortTieOrderByScore() {
    // Score, surname; the first name tells the pupils apart.
    struct P {
        double score;
        const char *surname;
        const char *first;
    };
    const P input[] = {
        {100, "Б", "1"}, {100, "А", "2"}, {100, "Б", "3"}, {120, "В", "4"}, {100, "Б", "5"}};
    RecordList<TUchInfo> list;
    for (const P &p : input) {
        TUchInfo *r = list.add();
        r->Score = p.score;
        r->Surname = cp1251::lit(p.surname);
        r->FirstName = QByteArrayView(p.first);
    }
    list.sort(contest::CompareUchInfoByScore);
    QByteArray order;
    for (const auto &r : list)
        order += r->FirstName.bytes();
    QCOMPARE(order, QByteArray("42513")); // a stable sort gives 42135
}

void TestRecords::sortOrdersLargeLists() {
    // Many ties, runs already in order and runs in reverse: the result is
    // ordered and no record is lost.
    QRandomGenerator rng(7);
    RecordList<TUchInfo> list;
    for (int i = 0; i < 30000; ++i) {
        TUchInfo *r = list.add();
        const int kind = i % 3;
        r->Score = kind == 0 ? 75 : kind == 1 ? 150 - (i % 600) * 0.25 : rng.bounded(600) * 0.25;
        r->Surname = QByteArray::number(rng.bounded(20));
    }
    list.sort(contest::CompareUchInfoByScore);
    QCOMPARE(list.count(), 30000);
    for (int i = 1; i < list.count(); ++i)
        QVERIFY(contest::CompareUchInfoByScore(list[i - 1], list[i]) <= 0);
}

void TestRecords::referencesFallBackWhenShkolaListIsCleared() {
    stats::ResultStore data;
    QVERIFY(data.totalIsZeroRecord());
    TShkola *place = data.ShkolaList.add();
    place->PupilsTotal = 12;
    TShkola *contest = data.ShkolaList.add();
    contest->Code = QByteArrayView("00");
    contest->PupilsTotal = 40;
    data.setTotalShkola(contest);
    data.setCurrentShkola(place);
    QCOMPARE(data.TotalShkola().PupilsTotal, 40);
    QCOMPARE(data.CurrentShkola().PupilsTotal, 12);

    data.ShkolaList.clear();
    QVERIFY(data.totalIsZeroRecord());
    QVERIFY(data.currentIsZeroRecord());
    QCOMPARE(data.TotalShkola(), TShkola());
    QCOMPARE(data.CurrentShkola(), TShkola());

    // Replacing the whole list counts as clearing it.
    data.setTotalShkola(data.ShkolaList.add());
    RecordList<TShkola> other;
    other.add();
    data.ShkolaList = std::move(other);
    QVERIFY(data.totalIsZeroRecord());
    QCOMPARE(data.ShkolaList.count(), 1);
}

void TestRecords::staleListsReadTheFilesAgain() {
    // Lists once read are kept while the files change under them, until they
    // are marked stale: then every list, the sorted place lists too, shows the
    // files as they are now.
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) {
        return fileio::join(dir.path(), QString::fromLatin1(name));
    };
    QVERIFY(writeFile(path("shkola.dat"), fixtureBytes(QStringLiteral("results/shkola.dat"))));
    QVERIFY(writeFile(path("great.dat"), fixtureBytes(QStringLiteral("results/great.dat"))));
    stats::ResultStore data;
    const auto counts = [&data, &dir] {
        for (const auto &report :
             {data.LoadShkolaFile(dir.path()), data.LoadShkolaByPupils(dir.path()),
              data.LoadShkolaByAverage(dir.path()), data.LoadGreatByCode(dir.path()),
              data.LoadGreatByScore(dir.path())})
            if (!report.ok())
                return QList<int>();
        return QList<int>{data.ShkolaList.count(), data.ShkolaByPupils->count(),
                          data.ShkolaByAverage->count(), data.GreatByCodeList.count(),
                          data.GreatByScoreList.count()};
    };
    QCOMPARE(counts(), (QList<int>{3, 3, 3, 5, 5}));

    // New files, as a checking run leaves them.
    for (const char *name : {"shkola.dat", "great1.dat", "great2.dat"})
        QVERIFY(writeFile(path(name), QByteArray()));
    QCOMPARE(counts(), (QList<int>{3, 3, 3, 5, 5}));
    data.markStale();
    QCOMPARE(counts(), (QList<int>{0, 0, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
