// What the statistics pages show, built from small lists: selector contents,
// record keys, titles and status texts, the classes and schools charts and
// tables.

#include "contest/Vocabulary.h"
#include "stats/LevelsView.h"
#include "stats/SchoolsView.h"
#include "stats/Selectors.h"
#include "text/Cp1251.h"

#include <QLocale>
#include <QTest>

using contest::RecordList;
using contest::TShkola;
using namespace stats;

namespace {

// Fills class slots 1 and 7 with the given pupils and score sums. Good and Excellent are set only
// for slot 1, by integer division: pupils6 = 6 gives Good 3 and Excellent 2, and pupils6 = 2 gives
// Good 1 and Excellent 0. Each total is the sum over the two slots. The record is returned so a
// test can change it further.
TShkola *addShkola(RecordList<TShkola> &list, const char *code, std::int32_t pupils6, double sum6,
                   std::int32_t pupils9f = 0, double sum9f = 0) {
    TShkola *r = list.add();
    r->Code = code;
    r->Pupils[1] = pupils6;
    r->ScoreSum[1] = sum6;
    r->Pupils[7] = pupils9f;
    r->ScoreSum[7] = sum9f;
    r->Good[1] = pupils6 / 2;
    r->Excellent[1] = pupils6 / 3;
    r->PupilsTotal = pupils6 + pupils9f;
    r->ScoreSumTotal = sum6 + sum9f;
    r->GoodTotal = r->Good[1];
    r->ExcellentTotal = r->Excellent[1];
    return r;
}

// Places of regions 1, 5 and 13 after a damaged "00000" and "00005", then the
// region records and the contest record, as shkola.dat holds them.
void fill(RecordList<TShkola> &list) {
    // The tests depend on this index order. list[3] is "05002", with 3 pupils and a score sum of
    // 190. list.last() is the contest record "00". Region record "5" holds 4 pupils with a sum of
    // 240, which the region table shows as average 60.
    addShkola(list, "00000", 0, 0);
    addShkola(list, "00005", 0, 0);
    addShkola(list, "01001", 4, 300);
    addShkola(list, "05002", 2, 100, 1, 90);
    addShkola(list, "05003", 1, 50);
    addShkola(list, "13005", 3, 200);
    addShkola(list, "1", 4, 300);
    addShkola(list, "5", 3, 150, 1, 90);
    addShkola(list, "13", 3, 200);
    addShkola(list, "00", 10, 650, 1, 90);
}

// Region names come as Windows-1251 bytes; decoding them lets the tests compare them with QString
// texts.
QString region(int n) {
    return cp1251::decode(contest::regionNameOf(n));
}

} // namespace

class TestStatsViews : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and sets the default locale back to C. The comma-locale tests
    // change it, and the decimal points expected elsewhere depend on it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void selectorsOfTheRegions();
    void keysNameOneExactRecord_data();
    void keysNameOneExactRecord();
    void statusAndTitles();
    void averageText_data();
    void averageText();
    void averageUnderACommaLocale();
    void nameAndTown_data();
    void nameAndTown();
    void levelsCharts();
    void levelsTable_data();
    void levelsTable();
    void levelsTableRows();
    void schoolsChart();
    void schoolsTable();
};

void TestStatsViews::selectorsOfTheRegions() {
    RecordList<TShkola> list;
    fill(list);
    // After the all-regions entry the expected list holds only regions 1, 5 and 13, so nothing is
    // listed for the damaged "00000" and "00005" codes. An empty list still gives the all-regions
    // entry.
    QCOMPARE(regionItems(list), QStringList({allRegionsText(), region(1), region(5), region(13)}));
    QCOMPARE(region(1), QStringLiteral("Крим"));
    // The places of region 5 follow the whole-region entry in list order. Region 0 gives an empty
    // list unless the third argument is true, and then only the whole-region entry appears. Region
    // 7 has no places and still gets that entry.
    QCOMPARE(placeItems(list, 5), QStringList({wholeRegionText(), "05002", "05003"}));
    QCOMPARE(placeItems(list, 0), QStringList());
    QCOMPARE(placeItems(list, 0, true), QStringList({wholeRegionText()}));
    QCOMPARE(placeItems(list, 7), QStringList({wholeRegionText()}));
    RecordList<TShkola> empty;
    QCOMPARE(regionItems(empty), QStringList({allRegionsText()}));
    // With true the list has ten entries led by the all-classes text. Index 7 of the list built
    // with false is the "10ф" class.
    QCOMPARE(classItems(true).size(), 10);
    QCOMPARE(classItems(true).first(), QStringLiteral("Всі класи разом"));
    QCOMPARE(classItems(false).at(7), QStringLiteral("10ф клас"));
}

void TestStatsViews::keysNameOneExactRecord_data() {
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("placeSelected");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QByteArray>("found");
    // Each row names the record the selection should find. Region 0 with no place finds the
    // contest record "00". A region alone finds its region record. A selected place finds that
    // place's own record. Region 7 has no record and finds nothing.
    QTest::newRow("all regions") << 0 << false << "" << QByteArray("00");
    QTest::newRow("region 5") << 5 << false << "Вся область" << QByteArray("5");
    QTest::newRow("place") << 5 << true << "05003" << QByteArray("05003");
    QTest::newRow("region without record") << 7 << false << "Вся область" << QByteArray();
}

void TestStatsViews::keysNameOneExactRecord() {
    QFETCH(int, region);
    QFETCH(bool, placeSelected);
    QFETCH(QString, place);
    QFETCH(QByteArray, found);
    RecordList<TShkola> list;
    fill(list);
    // findRecord gives null when no record has the key; the null case is mapped to an empty
    // QByteArray so it compares with the last row.
    const TShkola *record = findRecord(list, selectionKey(region, placeSelected, place));
    QCOMPARE(record ? record->Code.bytes() : QByteArray(), found);
}

void TestStatsViews::statusAndTitles() {
    // Status texts start with two spaces. A name like region 1's stays as it is, while region 13
    // gets " область" appended.
    QCOMPARE(regionStatusText(allRegionsText()), QStringLiteral("  Всі області разом"));
    QCOMPARE(regionStatusText(QStringLiteral("Крим")), QStringLiteral("  Крим"));
    QCOMPARE(regionStatusText(region(13)), QStringLiteral("  ") + region(13) + " область");
    // Title parts are joined by a comma and two spaces. The expected texts show the all-classes
    // and whole-region parts starting with a lower-case letter. The place part appears only when
    // the second argument is true. With neither place nor class, the title is the region text
    // alone.
    QCOMPARE(chartTitle(allRegionsText(), false, QString(), allClassesText()),
             QStringLiteral("Всі області разом,  всі класи разом"));
    QCOMPARE(chartTitle(region(13), true, wholeRegionText()), region(13) + ",  вся область");
    QCOMPARE(chartTitle(region(13), true, "13005", QStringLiteral("9ф клас")),
             region(13) + ",  13005,  9ф клас");
    QCOMPARE(chartTitle(allRegionsText(), false, QString()), allRegionsText());
}

void TestStatsViews::averageText_data() {
    QTest::addColumn<double>("sum");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // One decimal with ties to even: 87.25 gives 87.2 and 87.251 gives 87.3. No decimal part is
    // shown when the value is whole (174 / 2 = 87). A zero count gives "0" instead of a division.
    // There is no thousands grouping (12345 / 10 = 1234.5).
    QTest::newRow("half to even") << 87.25 << 1 << "87.2";
    QTest::newRow("above half") << 87.251 << 1 << "87.3";
    QTest::newRow("whole") << 174.0 << 2 << "87";
    QTest::newRow("no pupils") << 0.0 << 0 << "0";
    QTest::newRow("thousands no group") << 12345.0 << 10 << "1234.5";
}

void TestStatsViews::averageText() {
    QFETCH(double, sum);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(stats::averageText(sum, count), text);
}

// The Ukrainian locale turns the decimal point into a comma but still adds no group separator;
// cleanup puts the C locale back afterwards.
void TestStatsViews::averageUnderACommaLocale() {
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QCOMPARE(stats::averageText(87.25, 1), QStringLiteral("87,2"));
    QCOMPARE(stats::averageText(12345.0, 10), QStringLiteral("1234,5"));
}

void TestStatsViews::nameAndTown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("institution");
    QTest::addColumn<QString>("town");
    // The split is at the last comma, so "А, Б, В" keeps "А, Б" as the institution, and the town
    // keeps the blank after the comma. When nothing follows the last comma, the whole text goes to
    // the town and the institution is empty. Text with no comma is all institution.
    QTest::newRow("one comma") << "Школа №1, Київ"
                               << "Школа №1"
                               << " Київ";
    QTest::newRow("two commas") << "А, Б, В"
                                << "А, Б"
                                << " В";
    QTest::newRow("final comma") << "Ліцей,"
                                 << ""
                                 << "Ліцей,";
    QTest::newRow("leading comma") << ",Київ"
                                   << ""
                                   << "Київ";
    QTest::newRow("no comma") << "Гімназія"
                              << "Гімназія"
                              << "";
    QTest::newRow("comma only") << ","
                                << ""
                                << ",";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestStatsViews::nameAndTown() {
    QFETCH(QString, name);
    QFETCH(QString, institution);
    QFETCH(QString, town);
    // Structured binding of the pair splitNameAndTown returns, institution first and town second.
    const auto [i, t] = splitNameAndTown(name);
    QCOMPARE(i, institution);
    QCOMPARE(t, town);
}

void TestStatsViews::levelsCharts() {
    RecordList<TShkola> list;
    fill(list);
    const ChartStyles styles = ChartStyles::designed();
    // Built from place "05002" and the contest record. Category i reads class slot i + 1:
    // participants values[0] is Pupils[1] = 2, and averages values[6] is 90 / 1 from slot 7. The
    // first averages series is the place and the second is the contest, which gives 650 / 10 = 65
    // for the first class.
    const LevelsCharts charts = stats::levelsCharts(&list[3], list.last(), styles);
    QCOMPARE(charts.participants.name, QStringLiteral("Chart3"));
    QCOMPARE(charts.participants.categories.size(), 9);
    QCOMPARE(charts.participants.categories[6], QStringLiteral("9ф клас"));
    QCOMPARE(charts.participants.series.size(), 1);
    QCOMPARE(charts.participants.series[0].values[0], 2.0);
    QCOMPARE(charts.participants.series[0].values[1], 0.0);
    QCOMPARE(charts.participants.series[0].color, 0x00408000);
    QCOMPARE(charts.averages.series.size(), 2);
    QCOMPARE(charts.averages.series[0].values[0], 50.0);
    QCOMPARE(charts.averages.series[0].values[6], 90.0);
    QCOMPARE(charts.averages.series[0].values[2], 0.0); // no pupils, no division
    QCOMPARE(charts.averages.series[1].values[0], 65.0);
    QCOMPARE(charts.averages.series[1].legend, QStringLiteral(" Середній бал по конкурсу"));
    QCOMPARE(charts.averages.valueRange, ValueRange::Fixed);
    QCOMPARE(charts.averages.valueMax, 140.0);
    QCOMPARE(charts.averages.series[0].markFormat, MarkFormat::OneDecimal);

    // Without a place record both charts come out empty, even though the contest record is passed.
    const LevelsCharts none = stats::levelsCharts(nullptr, list.last(), styles);
    QVERIFY(none.participants.categories.isEmpty());
    QVERIFY(none.averages.series[0].values.isEmpty());

    // The status texts use the totals. "05002" has 3 pupils and a sum of 190, so 190 / 3 = 63.33
    // shows as "63.3". list[0] has no pupils and shows "0".
    QCOMPARE(participantsStatusText(list[3]), QStringLiteral("  Всього учасників:  3"));
    QCOMPARE(averageStatusText(list[3]), QStringLiteral("  Середній бал:  63.3"));
    QCOMPARE(averageStatusText(list[0]), QStringLiteral("  Середній бал:  0"));
}

void TestStatsViews::levelsTable_data() {
    QTest::addColumn<bool>("byRegions");
    QTest::addColumn<bool>("perClass");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("heading");
    const QStringList places{"Код", "Назва", "Населений пункт", "Кількість учасників",
                             "Середній бал"};
    const QStringList regions{"Код", "Область", "Кількість учасників", "Середній бал"};
    // six five-character codes; three regions
    QTest::newRow("places") << false << false << 1 + 6 << places;
    // Per class, each of the six places adds nine class rows (54), and a separator stands between
    // consecutive places (5). For the three regions the same counts are 27 and 2.
    QTest::newRow("places per class") << false << true << 1 + 6 + 54 + 5 << places;
    QTest::newRow("regions") << true << false << 1 + 3 << regions;
    QTest::newRow("regions per class") << true << true << 1 + 3 + 27 + 2 << regions;
}

void TestStatsViews::levelsTable() {
    QFETCH(bool, byRegions);
    QFETCH(bool, perClass);
    QFETCH(int, rows);
    QFETCH(QStringList, heading);
    RecordList<TShkola> list;
    fill(list);
    RecordList<contest::TNazva> nazva;
    // With no name records the name cells stay blank; only the row count and the heading are
    // checked here.
    const TextGrid grid = stats::levelsTable(list, nazva, byRegions, perClass);
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.row(0), heading);
    // The last row holds text, so no separator follows the last group.
    QVERIFY(!grid.row(rows - 1).join(QString()).isEmpty()); // nothing trails
}

void TestStatsViews::levelsTableRows() {
    RecordList<TShkola> list;
    fill(list);
    RecordList<contest::TNazva> nazva;
    contest::TNazva *entry = nazva.add();
    entry->Code = "05002";
    entry->Name = cp1251::lit("Ліцей №2, Одеса");

    const TextGrid places = stats::levelsTable(list, nazva, false, true);
    const int row = 1 + 3 * 11; // "05002": fourth record, after three records with class rows
    // The name comes from the TNazva entry with the same code, split at its last comma. The code
    // and the totals fill the record row (190 / 3 shows as "63.3").
    QCOMPARE(places.row(row), QStringList({"05002", "Ліцей №2", " Одеса", "3", "63.3"}));
    // Class rows leave code and town empty and show an indented class name. row + 1 is slot 1 (2
    // pupils, 100 / 2 = 50) and row + 7 is slot 7 (1 pupil, 90).
    QCOMPARE(places.row(row + 1), QStringList({"", "         6 клас", "", "2", "50"}));
    QCOMPARE(places.row(row + 7), QStringList({"", "         9ф клас", "", "1", "90"}));
    // A class with no pupils shows "0" as its average.
    QCOMPARE(places.row(row + 2).at(4), QStringLiteral("0"));
    QCOMPARE(places.row(row - 1), QStringList(5)); // the separator

    const TextGrid regions = stats::levelsTable(list, nazva, true, false);
    // Region rows hold code, name, total pupils and average. Region 1 gives 300 / 4 = 75 and
    // region 5 gives 240 / 4 = 60, and only region 5's name gains " область".
    QCOMPARE(regions.row(1), QStringList({"1", "Крим", "4", "75"}));
    QCOMPARE(regions.row(2), QStringList({"5", region(5) + " область", "4", "60"}));

    // A sorted list that starts with a record the table does not take.
    RecordList<TShkola> sorted;
    addShkola(sorted, "00", 10, 650);
    addShkola(sorted, "5", 3, 150);
    addShkola(sorted, "05002", 2, 100);
    // The contest record "00" leads the list and neither table takes it, so no separator comes
    // before the first group. The heading, one record row and its nine class rows make 11.
    QCOMPARE(stats::levelsTable(sorted, nazva, true, true).rowCount(), 1 + 10);
    QCOMPARE(stats::levelsTable(sorted, nazva, false, true).rowCount(), 1 + 10);

    RecordList<TShkola> none;
    // An empty list still gives the heading and one row of five empty cells.
    const TextGrid empty = stats::levelsTable(none, nazva, false, true);
    QCOMPARE(empty.rowCount(), 2);
    QCOMPARE(empty.row(1), QStringList(5));
}

void TestStatsViews::schoolsChart() {
    RecordList<TShkola> list;
    fill(list);
    // Good counts are set by hand for slot 7 and for the total, so the good-results series has
    // non-zero values to check.
    list[3].Good[7] = 1;
    list[3].GoodTotal = 2;
    // Ten categories: nine classes and then "Разом", whose index 9 reads the totals. Series 0
    // carries pupils (PupilsTotal 3). Series 1 carries good results (GoodTotal 2, Good[7] 1).
    // Series 2 carries excellent results (Excellent[1] = 2 / 3 = 0).
    const ChartState chart =
        stats::schoolsChart(&list[3], QStringLiteral("t"), ChartStyles::designed());
    QCOMPARE(chart.name, QStringLiteral("Chart1"));
    QCOMPARE(chart.title, QStringLiteral("t"));
    QCOMPARE(chart.categories.size(), 10);
    QCOMPARE(chart.categories[6], QStringLiteral("9Ф клас"));
    QCOMPARE(chart.categories[9], QStringLiteral("Разом"));
    QCOMPARE(chart.series.size(), 3);
    QCOMPARE(chart.series[0].values[9], 3.0);
    QCOMPARE(chart.series[1].values[9], 2.0);
    QCOMPARE(chart.series[1].values[6], 1.0);
    QCOMPARE(chart.series[2].values[0], 0.0);
    QCOMPARE(chart.series[2].legend, QStringLiteral("   Відмінний результат      "));
    QCOMPARE(chart.series[0].color, 0x000000FF);
    QCOMPARE(chart.series[0].markFont.height, -9);
    // A null record gives no categories and an empty first series.
    const ChartState none = stats::schoolsChart(nullptr, "t", ChartStyles::designed());
    QVERIFY(none.categories.isEmpty());
    QVERIFY(none.series[0].values.isEmpty());
}

void TestStatsViews::schoolsTable() {
    RecordList<TShkola> list;
    addShkola(list, "05002", 6, 100);
    addShkola(list, "05003", 3, 50);
    addShkola(list, "5", 9, 150);
    addShkola(list, "00", 9, 150);
    RecordList<contest::TNazva> nazva;
    // With no names, only the code fills the first row of a place. Each place then adds an
    // excellent row and a good row: 6 / 3 = 2 and 6 / 2 = 3. Two places give 1 + 2 × 3 = 7 rows,
    // with no separators.
    const TextGrid places = stats::schoolsTable(list, nazva, false);
    QCOMPARE(places.rowCount(), 7);
    QCOMPARE(places.row(1), QStringList({"05002", "", "", "6"}));
    QCOMPARE(places.row(2), QStringList({"", "   Відмінних результатів", "", "2"}));
    QCOMPARE(places.row(3), QStringList({"", "   Добрих результатів", "", "3"}));
    // The region table has no town column. Region 5 shows 9 pupils and 9 / 3 = 3 excellent
    // results, and an empty list still yields four rows.
    const TextGrid regions = stats::schoolsTable(list, nazva, true);
    QCOMPARE(regions.rowCount(), 4);
    QCOMPARE(regions.row(1), QStringList({"5", region(5) + " область", "9"}));
    QCOMPARE(regions.row(2), QStringList({"", "   Відмінних результатів", "3"}));
    RecordList<TShkola> none;
    QCOMPARE(stats::schoolsTable(none, nazva, true).rowCount(), 4);
}

QTEST_GUILESS_MAIN(TestStatsViews)
#include "tst_statsviews.moc"
