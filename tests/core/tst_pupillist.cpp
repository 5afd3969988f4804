// The pupils list over a small great.dat: the place, specials and winners
// filters, grouping by class stream, the marks and the three counters.

#include "contest/Records.h"
#include "contest/Vocabulary.h"
#include "formats/ResultFiles.h"
#include "stats/FirstViews.h"
#include "stats/PupilList.h"
#include "text/Cp1251.h"

#include "../support/TestFiles.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using contest::RecordList;
using contest::TUchInfo;
using stats::PupilChoice;
using stats::PupilList;

namespace {

// Class 6 (and "12", which counts as 6): excellent above 100, good above 29,
// so a score of 30 is good. Class 11: 60 and 40. Class 9ф: 80 and 50. The
// others keep 105 and 75.
contest::Limits fixtureLimits() {
    // A default Limits keeps 105 and 75 for every class; only indices 1, 6 and 7 are overwritten.
    // For example, a class-6 score of 30 is above 29, so it is good.
    contest::Limits limits;
    limits.excellent[1] = 100;
    limits.good[1] = 29;
    limits.excellent[6] = 60;
    limits.good[6] = 40;
    limits.excellent[7] = 80;
    limits.good[7] = 50;
    return limits;
}

// Every body row as its seven cells joined by "|".
QStringList bodyRows(const PupilList &list) {
    QStringList rows;
    // Row 0 is the column-title row, which is checked on its own in rowsAndCounters(); only body
    // rows are collected here.
    for (int r = 1; r < list.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < PupilList::columnCount(); ++c)
            cells << list.cell(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Six separators make seven empty cells, one per column.
const QString Empty = QStringLiteral("||||||");
QString heading(const char *title) {
    // A heading row carries its title in the second cell and leaves the other six blank.
    return QStringLiteral("|%1|||||").arg(QString::fromUtf8(title));
}

// The cells are mark, place code, pupil code, surname, first name, class and score. Adamenko
// scores 120 against class 6's 100, so "**"; Vovk's 85 beats 9ф's 80; Yemets' 45 is above 11's
// good limit of 40, so "*".
const QString Adamenko = QStringLiteral("**|01001|0100101|Адаменко|Олег|6|120");
const QString Boiko = QStringLiteral("!|01001|0100102|Бойко|Ірина|6|30");
const QString Vovk = QStringLiteral("**|01001|0100103|Вовк|Петро|9ф|85");
const QString Hnatiuk = QStringLiteral("|01001|0100104|Гнатюк|Анна|11|30.25");
const QString Dorosh = QStringLiteral("|01001|0100105|Дорош|Іван||50");
const QString Yemets = QStringLiteral("*|02001|0200101|Ємець|Марія|11|45");
const QString Zhuk = QStringLiteral("|02001|0200102|Жук|Роман|9ф|29.75");
// Class "12" takes class 6's limits: 70 is above 29, so "*".
const QString Zinchenko = QStringLiteral("*|02001|0200103|Зінченко|Ольга|12|70");
// 10ф keeps 105 and 75, so 30 earns no grade, yet it is still marked "!".
const QString Ishchenko = QStringLiteral("!|02001|0200104|Іщенко|Тарас|10ф|30");

// The headings of classes 7 to 11 with nothing under 7 to 10, each after an
// empty row.
QStringList classes7to11() {
    QStringList rows;
    // Each heading is preceded by an empty row; the rows of class 11 are appended after this list
    // by the caller.
    for (const char *title : {"7 клас", "8 клас", "9 клас", "10 клас", "11 клас"})
        rows << Empty << heading(title);
    return rows;
}

// Holds the three expected counters as one data column.
struct Counts {
    int participants, excellent, good;
};

} // namespace

// Both types are registered as metatypes so QTest can store them in data columns.
Q_DECLARE_METATYPE(PupilChoice)
Q_DECLARE_METATYPE(Counts)

class TestPupilList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAndCounters_data();
    void rowsAndCounters();
    void marks_data();
    void marks();
    void emptySource_data();
    void emptySource();
    void rowsFollowTheirSource();
};

void TestPupilList::initTestCase() {
    // The expected score texts, such as "30.25", rely on the C locale being the default.
    QLocale::setDefault(QLocale::c());
}

void TestPupilList::rowsAndCounters_data() {
    QTest::addColumn<PupilChoice>("choice");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Counts>("counts");

    // Places apart by one empty row; "!" for 30 (a good score here, still
    // counted good); no "!" for 30.25 or 29.75; no class: no mark.
    QTest::newRow("all places") << PupilChoice{}
                                << QStringList{Adamenko, Boiko,  Vovk, Hnatiuk,   Dorosh,
                                               Empty,    Yemets, Zhuk, Zinchenko, Ishchenko}
                                << Counts{9, 2, 3};
    // Only place 02001's four pupils are listed. Of them, Yemets and Zinchenko are good.
    QTest::newRow("one place") << PupilChoice{QByteArray("02001")}
                               << QStringList{Yemets, Zhuk, Zinchenko, Ishchenko}
                               << Counts{4, 0, 2};
    // An unknown place still leaves one empty body row.
    QTest::newRow("place unknown")
        << PupilChoice{QByteArray("03001")} << QStringList{Empty} << Counts{0, 0, 0};
    // By score, no empty rows; every pupil of the choice still counts.
    QTest::newRow("winners") << PupilChoice{{}, false, true, false}
                             << QStringList{Adamenko, Vovk, Zinchenko, Yemets, Boiko}
                             << Counts{9, 2, 3};
    QTest::newRow("winners of a place") << PupilChoice{QByteArray("01001"), false, true, false}
                                        << QStringList{Adamenko, Vovk, Boiko} << Counts{5, 2, 1};
    // Only ф classes are kept. Vovk alone is excellent, and Zhuk's 29.75 is below 9ф's 50.
    QTest::newRow("specials") << PupilChoice{{}, true, false, false}
                              << QStringList{Vovk, Empty, Zhuk, Ishchenko} << Counts{3, 1, 0};
    QTest::newRow("special winners")
        << PupilChoice{{}, true, true, false} << QStringList{Vovk} << Counts{3, 1, 0};
    // Every group has its heading, empty or not; "12" falls into class 6; no
    // empty rows between places inside a group.
    QTest::newRow("grouped") << PupilChoice{{}, false, false, true}
                             << QStringList{heading("КЛАС ?"), Dorosh, Empty,    heading("6 клас"),
                                            Adamenko,          Boiko,  Zinchenko} +
                                    classes7to11() +
                                    QStringList{Hnatiuk,
                                                Yemets,
                                                Empty,
                                                heading("9Ф клас"),
                                                Vovk,
                                                Zhuk,
                                                Empty,
                                                heading("10ф клас"),
                                                Ishchenko,
                                                Empty,
                                                heading("11ф клас")}
                             << Counts{9, 2, 3};
    // Only the three ф headings appear, so the plain class groups are dropped entirely.
    QTest::newRow("grouped specials")
        << PupilChoice{{}, true, false, true}
        << QStringList{heading("9Ф клас"),  Vovk,      Zhuk,  Empty,
                       heading("10ф клас"), Ishchenko, Empty, heading("11ф клас")}
        << Counts{3, 1, 0};
    QTest::newRow("grouped winners")
        << PupilChoice{{}, false, true, true}
        << QStringList{heading("КЛАС ?"), Empty, heading("6 клас"), Adamenko, Zinchenko, Boiko} +
               classes7to11() + QStringList{Yemets,
                                            Empty,
                                            heading("9Ф клас"),
                                            Vovk,
                                            Empty,
                                            heading("10ф клас"),
                                            Empty,
                                            heading("11ф клас")}
        << Counts{9, 2, 3};
}

// As the pupils page lists them: the sorted file the choice needs is made from
// great.dat, read and listed.
void TestPupilList::rowsAndCounters() {
    QFETCH(PupilChoice, choice);
    QFETCH(QStringList, rows);
    QFETCH(Counts, counts);
    QTemporaryDir dir;
    // The fixture great.dat is copied into a fresh directory. A new ResultStore means nothing is
    // reused between rows.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("great.dat")),
                      fixtureBytes(QStringLiteral("pupils/great.dat"))));
    stats::ResultStore data;
    const stats::PupilsView view = stats::pupilsView(data, dir.path(), choice, fixtureLimits());
    QVERIFY(view.report.ok());
    const PupilList &list = view.list;
    QCOMPARE(bodyRows(list), rows);
    QCOMPARE(list.counters().participants, counts.participants);
    QCOMPARE(list.counters().excellent, counts.excellent);
    QCOMPARE(list.counters().good, counts.good);
    // In the title row the score column is named, while the mark column stays blank.
    QCOMPARE(list.cell(0, PupilList::ScoreColumn), QStringLiteral("Сума балів"));
    QCOMPARE(list.cell(0, PupilList::MarkColumn), QString());
}

void TestPupilList::marks_data() {
    QTest::addColumn<int>("excellent");
    QTest::addColumn<int>("good");
    QTest::addColumn<QString>("klas");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("mark");
    // Marks need a score strictly above a limit, so a score of exactly 100 gets "*" and exactly 29
    // gets none.
    QTest::newRow("excellent") << 100 << 29 << "6" << 120.0 << "**";
    QTest::newRow("at the excellent limit") << 100 << 29 << "6" << 100.0 << "*";
    QTest::newRow("good") << 100 << 29 << "6" << 50.0 << "*";
    QTest::newRow("at the good limit") << 100 << 29 << "6" << 29.0 << "";
    // A score of exactly 30 shows "!" whatever its grade, even replacing "**", and even with no
    // class.
    QTest::newRow("30, good") << 100 << 29 << "6" << 30.0 << "!";
    QTest::newRow("30, excellent") << 20 << 10 << "6" << 30.0 << "!";
    QTest::newRow("30, no grade") << 105 << 75 << "6" << 30.0 << "!";
    QTest::newRow("30, no class") << 105 << 75 << "" << 30.0 << "!";
    // Scores of 30.25 and 29.75 are not 30, so their grade mark shows. Under 105 and 75, 29.75
    // gets nothing.
    QTest::newRow("30.25") << 100 << 29 << "6" << 30.25 << "*";
    QTest::newRow("29.75") << 100 << 29 << "6" << 29.75 << "*";
    QTest::newRow("29.75, no grade") << 105 << 75 << "6" << 29.75 << "";
    // With both limits 0, a pupil with no class is still never marked.
    QTest::newRow("no class is never graded") << 0 << 0 << "" << 120.0 << "";
}

void TestPupilList::marks() {
    QFETCH(int, excellent);
    QFETCH(int, good);
    QFETCH(QString, klas);
    QFETCH(double, score);
    QFETCH(QString, mark);
    contest::Limits limits;
    // The limits are indexed from 1 to ClassCount, so every class gets the same pair.
    for (int c = 1; c <= contest::ClassCount; ++c) {
        limits.excellent[static_cast<size_t>(c)] = excellent;
        limits.good[static_cast<size_t>(c)] = good;
    }
    RecordList<TUchInfo> source;
    // add() returns a new record held by the list itself.
    TUchInfo *pupil = source.add();
    pupil->PlaceCode = "01001";
    pupil->Klas = cp1251::encode(klas);
    pupil->Score = score;
    const PupilList list = PupilList::build(source, {}, limits);
    QCOMPARE(list.cell(1, PupilList::MarkColumn), mark);
    // The counters follow the grade, not the mark shown.
    QCOMPARE(list.counters().excellent,
             int(contest::IsExcellent(pupil->Klas.view(), score, limits)));
    QCOMPARE(list.counters().good, int(contest::IsGood(pupil->Klas.view(), score, limits)));
}

void TestPupilList::emptySource_data() {
    QTest::addColumn<PupilChoice>("choice");
    QTest::addColumn<int>("rows");
    // The header row plus one empty row.
    QTest::newRow("list") << PupilChoice{} << 2;
    QTest::newRow("winners") << PupilChoice{{}, false, true, false} << 2;
    // Ten headings and the nine empty rows between them.
    QTest::newRow("grouped") << PupilChoice{{}, false, false, true} << 20;
    // The header row, the three ф headings and the two empty rows between them make 6.
    QTest::newRow("grouped specials") << PupilChoice{{}, true, false, true} << 6;
}

void TestPupilList::emptySource() {
    QFETCH(PupilChoice, choice);
    QFETCH(int, rows);
    const RecordList<TUchInfo> none;
    const PupilList list = PupilList::build(none, choice, fixtureLimits());
    QCOMPARE(list.rowCount(), rows);
    QCOMPARE(list.counters().participants, 0);
    QCOMPARE(list.counters().excellent, 0);
    QCOMPARE(list.counters().good, 0);
    // Row 1 is a heading when grouped, and otherwise an empty row.
    QCOMPARE(list.kind(1),
             choice.grouped ? PupilList::RowKind::Heading : PupilList::RowKind::Empty);
    // A default-built list has the same two rows as an empty, ungrouped source.
    QCOMPARE(PupilList().rowCount(), 2);
}

// A list read after its source was emptied shows empty rows, never a freed
// pupil.
void TestPupilList::rowsFollowTheirSource() {
    RecordList<TUchInfo> source;
    QVERIFY(resultfiles::readGreatRecords(fixtureBytes(QStringLiteral("pupils/great.dat")), source)
                .ok());
    const PupilList list = PupilList::build(source, {}, fixtureLimits());
    QCOMPARE(list.kind(1), PupilList::RowKind::Pupil);
    // The list points into its source's records rather than holding copies.
    QCOMPARE(list.pupil(1), &source[0]);
    source.clear();
    // Once the source is cleared, row 1 reports Empty, a null pupil and blank cells.
    QCOMPARE(list.kind(1), PupilList::RowKind::Empty);
    QVERIFY(!list.pupil(1));
    QCOMPARE(list.cell(1, PupilList::SurnameColumn), QString());
}

// No application object is created; these tests need none.
QTEST_APPLESS_MAIN(TestPupilList)
#include "tst_pupillist.moc"
