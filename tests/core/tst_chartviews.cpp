// The charts of the regions, tasks, scores and answers pages built from small
// lists: merging of small regions and the foot text, the threshold texts, the
// option controls of the regions page, the task shares, the score bins and
// their axis labels, the answer counts with the options of the key, and the
// contest record found by its exact code on every page.

#include "checking/AnswerKey.h"
#include "checking/Scoring.h"
#include "contest/Vocabulary.h"
#include "stats/AnswersView.h"
#include "stats/RegionsView.h"
#include "stats/ScoresView.h"
#include "stats/Selectors.h"
#include "stats/TasksView.h"
#include "text/Cp1251.h"

#include <QLocale>
#include <QTest>

using contest::RecordList;
using contest::TBaly;
using contest::TShkola;
using contest::TVidpovid;
using contest::TZadacha;
using namespace stats;

namespace {

// A region's name as the pie and the foot write it.
QString regionName(int n) {
    // The expected labels and foot texts are built through the same cp1251 decoding the views use,
    // so the tests do not depend on how each region name is spelled.
    return cp1251::decode(contest::regionDisplayName(n));
}

// Pupils[1] holds the 6th class and Pupils[8] holds 10ф, the class indices the views take.
// PupilsTotal is their sum, so the all-classes total matches the two counts set here.
TShkola *addShkola(RecordList<TShkola> &list, const char *code, std::int32_t pupils6,
                   std::int32_t pupils10f = 0) {
    TShkola *r = list.add();
    r->Code = code;
    r->Pupils[1] = pupils6;
    r->Pupils[8] = pupils10f;
    r->PupilsTotal = pupils6 + pupils10f;
    return r;
}

// Region aggregates with the given totals (6th class) and specialised-class
// counts (10ф), after places "00000" and "00013" whose codes read as the
// numbers 0 and 13, and before the contest record.
void fillRegions(RecordList<TShkola> &list, const QList<std::pair<int, int>> &regions,
                 const QList<int> &special = {}) {
    // "13001" is a place whose code starts with region 13. None of these three records may give a
    // slice or a foot entry, as every expected label list shows.
    addShkola(list, "00000", 7);
    addShkola(list, "00013", 9);
    addShkola(list, "13001", 5);
    std::int32_t total = 0;
    for (qsizetype i = 0; i < regions.size(); ++i) {
        // The 10ф count is taken out of the region's total, so PupilsTotal stays the given number.
        // For example {13, 300} with special 7 gives 293 pupils in the 6th class and 7 in 10ф.
        const int sp = i < special.size() ? special[i] : 0;
        addShkola(list, QByteArray::number(regions[i].first).constData(), regions[i].second - sp,
                  sp);
        total += regions[i].second;
    }
    // The contest record "00" carries the sum over the regions only, so the three places above do
    // not count in it.
    addShkola(list, "00", total);
}

QStringList labels(const ChartState &chart) {
    QStringList out;
    for (const PieSlice &s : chart.slices)
        out << s.label;
    return out;
}

QList<double> values(const ChartState &chart) {
    QList<double> out;
    for (const PieSlice &s : chart.slices)
        out << s.value;
    return out;
}

QStringList marks(const ChartState &chart) {
    QStringList out;
    // series.value(0) yields an empty series when the chart has none, so the loop does not run and
    // series[0] is never read out of range.
    for (double v : chart.series.value(0).values)
        out << markText(v, chart.series[0].markFormat);
    return out;
}

} // namespace

class TestChartViews : public QObject {
    Q_OBJECT
private slots:
    // Puts the default locale back to C after each test, because thresholdInTheUsersNotation
    // switches to German parsing.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void regionPie_data();
    void regionPie();
    void regionColoursAndLooks();
    void footWrapsLongLists_data();
    void footWrapsLongLists();
    void regionThreshold_data();
    void regionThreshold();
    void thresholdInTheUsersNotation();
    void regionControls();
    void taskShares_data();
    void taskShares();
    void scoreBins();
    void scoresOfAClass_data();
    void scoresOfAClass();
    void scoreStatusTexts();
    void rightOptions_data();
    void rightOptions();
    void answersPie();
    void contestRecordByExactCode();
};

// A negative or zero threshold merges nothing. Otherwise regions with a total strictly below it
// are merged: with 50, Крим (12) and region 5 (49) go to the rest slice with 12 + 49 = 61, while
// region 7 with exactly 50 keeps its slice. With 12 nothing is below, so nothing merges. The foot
// is one line: the rest label, a colon and two spaces, then "name (count)" entries joined by ", ".
void TestChartViews::regionPie_data() {
    QTest::addColumn<double>("threshold");
    QTest::addColumn<bool>("specialOnly");
    QTest::addColumn<QList<int>>("special");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("foot");
    // Regions 1 (Крим) 12, 5 with 49, 7 with 50 and 13 with 300 participants.
    const QString r1 = QStringLiteral("Крим"), r5 = regionName(5), r7 = regionName(7),
                  r13 = regionName(13), rest = QStringLiteral("Решта областей");
    QTest::newRow("no threshold") << -1.0 << false << QList<int>{} << QStringList{r1, r5, r7, r13}
                                  << QList<double>{12, 49, 50, 300} << QStringList{};
    QTest::newRow("threshold 50") << 50.0 << false << QList<int>{} << QStringList{r7, r13, rest}
                                  << QList<double>{50, 300, 61}
                                  << QStringList{QStringLiteral("Решта областей:  Крим (12), ") +
                                                 r5 + QStringLiteral(" (49)")};
    QTest::newRow("all at or above")
        << 12.0 << false << QList<int>{} << QStringList{r1, r5, r7, r13}
        << QList<double>{12, 49, 50, 300} << QStringList{};
    QTest::newRow("threshold 0") << 0.0 << false << QList<int>{} << QStringList{r1, r5, r7, r13}
                                 << QList<double>{12, 49, 50, 300} << QStringList{};
    QTest::newRow("threshold below 0")
        << -3.0 << false << QList<int>{} << QStringList{r1, r5, r7, r13}
        << QList<double>{12, 49, 50, 300} << QStringList{};
    // Merging follows all participants; slices and counts are the 10ф pupils,
    // and a region without any keeps its slice.
    QTest::newRow("special classes")
        << 50.0 << true << QList<int>{2, 0, 0, 7} << QStringList{r7, r13, rest}
        << QList<double>{0, 7, 2}
        << QStringList{QStringLiteral("Решта областей:  Крим (2), ") + r5 + QStringLiteral(" (0)")};
    QTest::newRow("special classes, no threshold")
        << -1.0 << true << QList<int>{2, 0, 0, 7} << QStringList{r1, r5, r7, r13}
        << QList<double>{2, 0, 0, 7} << QStringList{};
    // The merged regions count nobody in the chosen classes: no rest slice,
    // but the list is finished.
    QTest::newRow("merged count 0")
        << 50.0 << true << QList<int>{0, 0, 3, 7} << QStringList{r7, r13} << QList<double>{3, 7}
        << QStringList{QStringLiteral("Решта областей:  Крим (0), ") + r5 + QStringLiteral(" (0)")};
}

void TestChartViews::regionPie() {
    QFETCH(double, threshold);
    QFETCH(bool, specialOnly);
    QFETCH(QList<int>, special);
    RecordList<TShkola> list;
    fillRegions(list, {{1, 12}, {5, 49}, {7, 50}, {13, 300}}, special);
    // The last argument becomes chart.footVisible; regionColoursAndLooks passes false and checks
    // the flag is off.
    const ChartState chart =
        stats::regionPie(list, ChartStyles::designed(), threshold, specialOnly, true);
    QCOMPARE(chart.kind, ChartKind::Pie);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, foot);
    QCOMPARE(::labels(chart), labels);
    QCOMPARE(::values(chart), values);
    QCOMPARE(chart.foot, foot);
    QVERIFY(chart.title.isEmpty());
    QVERIFY(chart.footVisible);
}

// Slice colours come from the styles passed in, indexed by region number, so overriding entry 24
// recolours region 24's slice. The rest slice always takes RestOfRegionsColour. With threshold 10,
// region 3 (0) and region 19 (4) are both merged. Only region 19 is listed, and the rest value is
// 4.
void TestChartViews::regionColoursAndLooks() {
    RecordList<TShkola> list;
    // A region whose total is 0 is merged but not listed.
    fillRegions(list, {{3, 0}, {19, 4}, {24, 90}});
    ChartStyles styles = ChartStyles::designed();
    QCOMPARE(styles.RegionColour[1], 0x0000FFFF);
    QCOMPARE(styles.RegionColour[12], 0x00FDFAC6);
    QCOMPARE(styles.RegionColour[25], 0x00808080);
    styles.RegionColour[24] = 0x00123456;
    ChartState chart = stats::regionPie(list, styles, 10, false, false);
    QCOMPARE(chart.slices.size(), 2);
    QCOMPARE(chart.slices[0].color, 0x00123456);
    QCOMPARE(chart.slices[1].color, RestOfRegionsColour);
    QCOMPARE(chart.slices[1].value, 4.0);
    QCOMPARE(chart.foot,
             QStringList{QStringLiteral("Решта областей:  ") + regionName(19) + " (4)"});
    QVERIFY(!chart.footVisible);

    // Nothing merged with a participant: the foot stays empty.
    chart = stats::regionPie(list, styles, 1, false, true);
    QCOMPARE(chart.foot, QStringList());
    QCOMPARE(labels(chart), QStringList({regionName(19), regionName(24)}));

    // No shkola.dat: no slices, no foot.
    RecordList<TShkola> none;
    chart = stats::regionPie(none, styles, 50, false, true);
    QVERIFY(chart.slices.isEmpty());
    QVERIFY(chart.foot.isEmpty());
}

void TestChartViews::footWrapsLongLists_data() {
    QTest::addColumn<bool>("specialOnly");
    QTest::newRow("all classes") << false;
    QTest::newRow("special classes, all 0") << true;
}

// Region r gets r participants, and threshold 1000 merges every region. With all classes that
// gives one rest slice. With only 10ф every count is 0, so there is no slice, while the foot still
// lists every region with 0.
void TestChartViews::footWrapsLongLists() {
    QFETCH(bool, specialOnly);
    // Every region below the threshold.
    QList<std::pair<int, int>> regions;
    QStringList entries;
    for (int r = 1; r <= contest::RegionCount; ++r) {
        regions.append({r, r});
        entries << regionName(r) + QStringLiteral(" (%1)").arg(specialOnly ? 0 : r);
    }
    RecordList<TShkola> list;
    fillRegions(list, regions);
    const ChartState chart =
        stats::regionPie(list, ChartStyles::designed(), 1000, specialOnly, true);
    QCOMPARE(chart.slices.size(), specialOnly ? 0 : 1);
    // More than three lines shows that the foot is wrapped. Joining the lines without separators
    // must give back exactly the one-line text, so the wrap only splits the text and adds nothing.
    QVERIFY(chart.foot.size() > 3);
    QCOMPARE(chart.foot.join(QString()),
             QStringLiteral("Решта областей:  ") + entries.join(QStringLiteral(", ")));
    for (qsizetype i = 0; i < chart.foot.size(); ++i) {
        const QString &line = chart.foot[i];
        QVERIFY(!line.isEmpty());
        QCOMPARE(line.startsWith(QStringLiteral("Решта")), i == 0);
        if (i + 1 < chart.foot.size()) {
            // A full line: longer than 70 characters with its last entry, not
            // before it.
            QVERIFY2(line.endsWith(QStringLiteral(", ")), qPrintable(line));
            QVERIFY(line.size() > 70);
            // chopped(2) drops the trailing ", ", and lastIndexOf finds the separator before the
            // line's last entry; +2 keeps that separator. The line up to there must fit in 70
            // characters. So a line breaks right after the entry that first takes it past 70,
            // never earlier.
            QVERIFY(line.left(line.chopped(2).lastIndexOf(QStringLiteral(", ")) + 2).size() <= 70);
        } else {
            QVERIFY2(!line.endsWith(QStringLiteral(", ")), qPrintable(line));
            QVERIFY(line.endsWith(entries.last()));
        }
    }
}

// A count or a percent of the total is rounded half to even. 50.5 and 49.5 both give 50; 10% of
// 1234 = 123.4 gives 123; 12.5% of 4 = 0.5 gives 0; 50% of 9 = 4.5 gives 4. Only the chosen mode's
// text is read and is trimmed first. An empty chosen text, or no mode, gives -1 with no error.
// Text that does not parse as a finite number gives -1 with a quoted error. A negative number is
// returned as it is, and regionPie then merges nothing.
void TestChartViews::regionThreshold_data() {
    QTest::addColumn<bool>("byCount");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("byPercent");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("error");
    QTest::newRow("count") << true << "50" << false << "" << 1000 << 50.0 << "";
    QTest::newRow("count half to even, down") << true << "50.5" << false << "" << 0 << 50.0 << "";
    QTest::newRow("count half to even, up") << true << "49.5" << false << "" << 0 << 50.0 << "";
    QTest::newRow("count with blanks") << true << " 7 " << false << "" << 0 << 7.0 << "";
    QTest::newRow("percent") << false << "" << true << "10" << 1234 << 123.0 << "";
    QTest::newRow("percent half to even") << false << "" << true << "12.5" << 4 << 0.0 << "";
    QTest::newRow("percent, count text kept") << false << "99" << true << "50" << 9 << 4.0 << "";
    QTest::newRow("empty count") << true << "" << false << "10" << 100 << -1.0 << "";
    QTest::newRow("empty percent") << false << "5" << true << "" << 100 << -1.0 << "";
    QTest::newRow("no mode") << false << "5" << false << "5" << 100 << -1.0 << "";
    QTest::newRow("a lone minus") << true << "-" << false << "" << 100 << -1.0
                                  << "'-' is not a valid floating point value";
    QTest::newRow("not a number") << false << "" << true << "1e" << 100 << -1.0
                                  << "'1e' is not a valid floating point value";
    QTest::newRow("infinity") << true << "inf" << false << "" << 100 << -1.0
                              << "'inf' is not a valid floating point value";
    QTest::newRow("negative") << true << "-2" << false << "" << 100 << -2.0 << "";
}

void TestChartViews::regionThreshold() {
    QFETCH(bool, byCount);
    QFETCH(QString, count);
    QFETCH(bool, byPercent);
    QFETCH(QString, percent);
    QFETCH(int, total);
    QFETCH(double, threshold);
    QFETCH(QString, error);
    const RegionThreshold t = stats::regionThreshold(byCount, count, byPercent, percent, total);
    QCOMPARE(t.value, threshold);
    QCOMPARE(t.error, error);
}

// The text is read in the default locale: under German "12,5" is 12.5, which rounds half to even
// to 12.
void TestChartViews::thresholdInTheUsersNotation() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(stats::regionThreshold(true, "12,5", false, "", 0).value, 12.0);
    // The group separator is no part of a threshold.
    QVERIFY(!stats::regionThreshold(true, "1.000", false, "", 0).error.isEmpty());
}

// RegionControls is compared as a whole with operator==, so every field of `on` left unset must
// stay at its default, the foot check box included. mergeClicked(false, ...) brings back the exact
// starting state. Turning merging on again always selects the count mode, whatever mode was chosen
// before.
void TestChartViews::regionControls() {
    RegionControls c; // as the page starts
    QVERIFY(!c.radiosEnabled && !c.countEditEnabled && !c.percentEditEnabled);
    QVERIFY(!c.footCheckEnabled);

    c.mergeClicked(true, true, true);
    RegionControls on;
    on.mergeChecked = on.radiosEnabled = on.byCountChecked = on.countEditEnabled = true;
    QCOMPARE(c, on);

    c.modeChosen(false);
    QVERIFY(c.byPercentChecked && !c.byCountChecked);
    QVERIFY(c.percentEditEnabled && !c.countEditEnabled);
    c.editChanged();
    QVERIFY(c.footCheckEnabled);

    // Off: all disabled and unchecked; on again: the count mode anew, and the
    // foot check box follows the edits' texts.
    c.mergeClicked(false, false, true);
    QCOMPARE(c, RegionControls());
    c.mergeClicked(true, true, false);
    QVERIFY(c.byCountChecked && !c.byPercentChecked && c.countEditEnabled);
    QVERIFY(!c.percentEditEnabled);
    QVERIFY(c.footCheckEnabled);
}

// Each bar is the share of correct answers among the pupils of the chosen class. Index 0 sums
// every class. With 3 pupils in the 6th class and 2 in 10ф, task 2 has (1 + 2) / 5 = 60% over all
// classes and 1 / 3 = 33.3% in the 6th class. A class without pupils gives 0 rather than a
// division by zero.
void TestChartViews::taskShares_data() {
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QStringList>("firstMarks");
    // Pupils: three of the 6th class, none of the 7th, two of 10ф.
    QTest::newRow("all classes") << 0 << QStringList{"100", "60", "0", "20"};
    QTest::newRow("6th class") << 1 << QStringList{"100", "33.3", "0", "0"};
    QTest::newRow("class without pupils") << 2 << QStringList{"0", "0", "0", "0"};
    QTest::newRow("10ф class") << 8 << QStringList{"100", "100", "0", "50"};
}

void TestChartViews::taskShares() {
    QFETCH(int, classIndex);
    QFETCH(QStringList, firstMarks);
    RecordList<TShkola> shkola;
    addShkola(shkola, "00", 3, 2);
    TZadacha tasks;
    tasks.Code = "00";
    tasks.Correct[1][1] = 3;
    tasks.Correct[8][1] = 2;
    tasks.Correct[1][2] = 1;
    tasks.Correct[8][2] = 2;
    tasks.Correct[8][4] = 1;
    // This count stands against zero pupils of class 2; the qIsFinite loop below checks that no
    // bar comes out infinite or NaN.
    tasks.Correct[2][5] = 4; // a damaged count of a class without pupils
    const QString title = QStringLiteral("Всі області разом,  всі класи разом");
    const ChartState chart =
        tasksChart(&tasks, &shkola[0], classIndex, title, ChartStyles::designed());
    QCOMPARE(chart.title, title);
    QCOMPARE(chart.categories.size(), 30);
    QCOMPARE(chart.categories.first(), QStringLiteral("1"));
    QCOMPARE(chart.categories.last(), QStringLiteral("30"));
    QCOMPARE(chart.series.size(), 1);
    QCOMPARE(chart.series[0].values.size(), 30);
    // Bar k is read from Correct[class][k + 1], so the first four marks are tasks 1 to 4, and the
    // categories run "1" to "30".
    QCOMPARE(marks(chart).mid(0, 4), firstMarks);
    QCOMPARE(chart.series[0].color, 0x0000FFFF);
    QCOMPARE(chart.valueRange, ValueRange::Fixed);
    QCOMPARE(chart.valueMax, 100.0);
    QVERIFY(!chart.legendVisible);
    for (double v : chart.series[0].values)
        QVERIFY(qIsFinite(v));
    // Bars keep the exact share; rounding to one decimal happens only in markText.
    if (classIndex == 1)
        QCOMPARE(chart.series[0].values[1], 100.0 / 3); // not rounded

    // Without either record: no bars, the title all the same.
    for (const ChartState &none :
         {tasksChart(nullptr, &shkola[0], classIndex, title, ChartStyles::designed()),
          tasksChart(&tasks, nullptr, classIndex, title, ChartStyles::designed())}) {
        QVERIFY(none.series[0].values.isEmpty());
        QVERIFY(none.categories.isEmpty());
        QCOMPARE(none.title, title);
    }
}

// Each of the five scores is one pupil out of the place's 5 in the 6th class, so a bin with one
// score shows 20 and the last bin, with two, shows 40. Fifteen bars lie between sixteen boundary
// labels, which take the place of category names.
void TestChartViews::scoreBins() {
    // The checking run's bins: 9 in the first, 139.75 below 140, and 140 and
    // the top score 150 in the last.
    RecordList<TShkola> shkola;
    TShkola *place = addShkola(shkola, "05001", 5);
    TBaly scores;
    scores.Code = "05001";
    for (double score : {9.0, 139.75, 140.0, 150.0, 75.5})
        ++scores.Bins[1][checking::scoreBin(score)];
    const ChartState chart =
        scoresChart(&scores, place, *place, 0, QStringLiteral("t"), ChartStyles::designed());
    QCOMPARE(chart.boundaryLabels, QStringList({"0", "10", "20", "30", "40", "50", "60", "70", "80",
                                                "90", "100", "110", "120", "130", "140", "150"}));
    QVERIFY(chart.categories.isEmpty());
    const QList<double> &v = chart.series[0].values;
    QCOMPARE(v.size(), 15);
    QCOMPARE(v[0], 20.0);  // "0".."10": 9
    QCOMPARE(v[7], 20.0);  // "70".."80": 75.5
    QCOMPARE(v[13], 20.0); // "130".."140": 139.75
    QCOMPARE(v[14], 40.0); // "140".."150": 140 and 150
    QCOMPARE(chart.series[0].markFormat, MarkFormat::TwoDecimals);
    QCOMPARE(chart.valueRange, ValueRange::ZeroToAutomatic);
    QCOMPARE(automaticMaximum(chart), 40.0);
    QVERIFY(!chart.legendVisible);

    // No record: no bars and no labels, the title set.
    const ChartState none =
        scoresChart(nullptr, place, *place, 0, QStringLiteral("t"), ChartStyles::designed());
    QVERIFY(none.series[0].values.isEmpty());
    QVERIFY(none.boundaryLabels.isEmpty());
    QCOMPARE(none.title, QStringLiteral("t"));
}

// Shares are in percent of the class's pupils. Over all classes there are 3 + 1 = 4 pupils, and
// bin 1 holds one pupil of each class: 2 / 4 = 50, and bins 2 and 3 each give 1 / 4 = 25. In the
// 6th class each bin is 1 / 3, which reads "33.33" in the two-decimal format. The count text
// starts with two spaces.
void TestChartViews::scoresOfAClass_data() {
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QStringList>("firstMarks");
    QTest::addColumn<QString>("count");
    // Three 6th class pupils, one in each of the first three bins; one of 10ф.
    QTest::newRow("all classes") << 0 << QStringList{"50", "25", "25"}
                                 << QStringLiteral("  Кількість учасників: 4");
    QTest::newRow("6th class") << 1 << QStringList{"33.33", "33.33", "33.33"}
                               << QStringLiteral("  Кількість учасників: 3");
    QTest::newRow("class without pupils")
        << 2 << QStringList{"0", "0", "0"} << QStringLiteral("  Кількість учасників: 0");
}

void TestChartViews::scoresOfAClass() {
    QFETCH(int, classIndex);
    QFETCH(QStringList, firstMarks);
    RecordList<TShkola> shkola;
    TShkola *record = addShkola(shkola, "7", 3, 1);
    TBaly scores;
    scores.Code = "7";
    scores.Bins[1][1] = scores.Bins[1][2] = scores.Bins[1][3] = 1;
    scores.Bins[8][1] = 1;
    const ChartState chart =
        scoresChart(&scores, record, *record, classIndex, QString(), ChartStyles::designed());
    QCOMPARE(chart.series[0].values.size(), 15);
    QCOMPARE(marks(chart).mid(0, 3), firstMarks);
    QCOMPARE(marks(chart).last(), QStringLiteral("0"));
    QFETCH(QString, count);
    QCOMPARE(participantsCountText(*record, classIndex), count);
    if (classIndex == 2) {
        QCOMPARE(chart.boundaryLabels.size(), 16);
        QCOMPARE(automaticMaximum(chart), 10.0); // every bar 0
    }

    // The denominators are those of the record the page has chosen.
    TShkola chosen;
    chosen.Pupils[1] = 6;
    chosen.PupilsTotal = 6;
    const ChartState other =
        scoresChart(&scores, record, chosen, classIndex, QString(), ChartStyles::designed());
    if (classIndex == 1)
        QCOMPARE(markText(other.series[0].values[0], MarkFormat::TwoDecimals),
                 QStringLiteral("16.67"));
}

// The result can be an empty optional or an optional holding an empty string. A code missing from
// the name list gives an empty string, while the last call, with the all-regions text, gives no
// value at all. The whole-region text writes the region name followed by "область".
void TestChartViews::scoreStatusTexts() {
    RecordList<contest::TNazva> nazva;
    contest::TNazva *entry = nazva.add();
    entry->Code = "13005";
    entry->Name = cp1251::lit("Ліцей №1, Львів");
    const QString lviv = cp1251::decode(contest::regionNameOf(13));
    QCOMPARE(placeStatusText(lviv, true, 0, wholeRegionText(), nazva),
             std::optional<QString>(QStringLiteral("  ") + lviv + QStringLiteral(" область")));
    QCOMPARE(placeStatusText(lviv, true, 1, QStringLiteral("13005"), nazva),
             std::optional<QString>(QStringLiteral("  Ліцей №1, Львів")));
    QCOMPARE(placeStatusText(lviv, true, 2, QStringLiteral("13006"), nazva),
             std::optional<QString>(QString()));
    QCOMPARE(placeStatusText(allRegionsText(), false, -1, QString(), nazva),
             std::optional<QString>());
}

// Position k - 1 of the entry marks option k as right only when it holds '1'. Any other character,
// and any position past the end of a short entry, means not right. So "x1 0Y" marks only option 2,
// Б.
void TestChartViews::rightOptions_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("right");
    QTest::newRow("А and В") << QByteArray("10100") << "АВ";
    QTest::newRow("short entry") << QByteArray("1") << "А";
    QTest::newRow("no key") << QByteArray() << "";
    QTest::newRow("all") << QByteArray("11111") << "АБВГД";
    QTest::newRow("other characters") << QByteArray("x1 0Y") << "Б";
}

void TestChartViews::rightOptions() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, right);
    const auto marked = stats::rightOptions(entry);
    QString letters;
    for (int k = 1; k <= 5; ++k) {
        const bool isRight = marked[static_cast<size_t>(k - 1)];
        if (isRight)
            letters += optionLetter(k);
        // Right options have one panel colour and font colour, and all other options share a
        // second pair, asserted as they are.
        const PanelLook look = optionPanelLook(isRight);
        QCOMPARE(look.color, isRight ? 0x000000FF : -16777201);
        QCOMPARE(look.fontColor, isRight ? 0x00FFFFFF : 0x00000000);
    }
    QCOMPARE(letters, right);
}

// Marks[class][task][option] holds answer counts. The pie has five slices for options А to Д in
// order, each with a fixed colour, and an option with 0 answers keeps its slice.
void TestChartViews::answersPie() {
    RecordList<TShkola> shkola;
    TShkola *place = addShkola(shkola, "05003", 4, 3);
    TVidpovid answers;
    answers.Code = "05003";
    // Task 30 of 11ф: the last counts of the record, on the key's last entry.
    answers.Marks[9][30][5] = 3;
    answers.Marks[1][2][1] = 2;
    answers.Marks[1][2][3] = 1;
    answers.Marks[1][2][4] = 2;
    const QString title = QStringLiteral("Всі області разом,  6 клас");

    ChartState pie = stats::answersPie(&answers, place, 1, 2, title, ChartStyles::designed());
    QCOMPARE(pie.kind, ChartKind::Pie);
    QCOMPARE(pie.title, title);
    QCOMPARE(labels(pie),
             QStringList({"Варіант А", "Варіант Б", "Варіант В", "Варіант Г", "Варіант Д"}));
    QCOMPARE(values(pie), QList<double>({2, 0, 1, 2, 0}));
    QList<std::int32_t> colours;
    for (const PieSlice &s : pie.slices)
        colours << s.color;
    QCOMPARE(colours,
             QList<std::int32_t>({0x00008000, 0x00FF0000, 0x0000FFFF, 0x00FFFFFF, 0x000000FF}));

    pie = stats::answersPie(&answers, place, 9, 30, title, ChartStyles::designed());
    QCOMPARE(values(pie), QList<double>({0, 0, 0, 0, 3}));
    checking::AnswerKey key;
    // Entry 270 is the one key.entry(9, 30) reads back. Its "00001" marks only option 5, the same
    // option whose count fills the pie above.
    key.setEntry(270, "00001");
    const auto right = stats::rightOptions(key.entry(9, 30));
    QCOMPARE(std::count(right.begin(), right.end(), true), 1);
    QVERIFY(right[4]);

    // Nobody answered, or no participant record: no slices, the title set.
    pie = stats::answersPie(&answers, place, 1, 3, title, ChartStyles::designed());
    QVERIFY(pie.slices.isEmpty());
    QCOMPARE(pie.title, title);
    pie = stats::answersPie(&answers, nullptr, 1, 2, title, ChartStyles::designed());
    QVERIFY(pie.slices.isEmpty());
    pie = stats::answersPie(nullptr, place, 1, 2, title, ChartStyles::designed());
    QVERIFY(pie.slices.isEmpty());

    QCOMPARE(taskPanelColour(true), 0x0000FFFF);
    QCOMPARE(taskPanelColour(false), -16777201);
}

// A place "00000" (a file "00000.dat") comes before the aggregates in every
// list; all regions still show the contest record "00", and "00013" is no
// region.
void TestChartViews::contestRecordByExactCode() {
    RecordList<TShkola> shkola;
    fillRegions(shkola, {{13, 6}});
    const QByteArray key = selectionKey(0, false, QString());
    const TShkola *contestRecord = findRecord(shkola, key);
    QVERIFY(contestRecord);
    QCOMPARE(contestRecord->PupilsTotal, 6);

    RecordList<TZadacha> tasks;
    RecordList<TBaly> scores;
    RecordList<TVidpovid> answers;
    for (const char *code : {"00000", "00013", "13001", "13", "00"}) {
        const bool contest = QByteArrayView(code) == "00";
        TZadacha *t = tasks.add();
        t->Code = code;
        t->Correct[1][1] = contest ? 3 : 0;
        TBaly *b = scores.add();
        b->Code = code;
        b->Bins[1][5] = contest ? 6 : 0;
        TVidpovid *v = answers.add();
        v->Code = code;
        v->Marks[1][1][2] = contest ? 4 : 0;
    }
    const ChartStyles styles = ChartStyles::designed();
    const ChartState taskChart =
        tasksChart(findRecord(tasks, key), contestRecord, 0, QString(), styles);
    QCOMPARE(taskChart.series[0].values.value(0), 50.0);
    const ChartState scoreChart =
        scoresChart(findRecord(scores, key), contestRecord, *contestRecord, 0, QString(), styles);
    QCOMPARE(scoreChart.series[0].values.value(4), 100.0);
    const ChartState answerPie =
        stats::answersPie(findRecord(answers, key), contestRecord, 1, 1, QString(), styles);
    QCOMPARE(values(answerPie), QList<double>({0, 4, 0, 0, 0}));
    // Only the region aggregate "13" becomes a slice. Neither "00013" nor "13001" counts as region
    // 13, so the value is 6.
    const ChartState regions = stats::regionPie(shkola, styles, -1, false, true);
    QCOMPARE(labels(regions), QStringList{regionName(13)});
    QCOMPARE(values(regions), QList<double>{6});
}

QTEST_GUILESS_MAIN(TestChartViews)
#include "tst_chartviews.moc"
