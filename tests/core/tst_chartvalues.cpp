// Value marks of the charts and the text tables of the statistics pages.

#include "stats/ChartState.h"
#include "stats/TextGrid.h"

#include <QLocale>
#include <QTest>

using namespace stats;

class TestChartValues : public QObject {
    Q_OBJECT
private slots:
    // Qt runs cleanup after every test function, so the default locale set by
    // markTextFollowsTheLocale is put back to C and cannot change the texts expected by the tests
    // that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void markText_data();
    void markText();
    void markTextFollowsTheLocale();
    void automaticMaximum();
    void gridCellsOutsideReadEmpty();
};

// The format travels as an int column and is cast back to MarkFormat in markText. Rounding is half
// up on the decimal value: 0.15 is stored as a double slightly below 0.15, yet "0.2" is expected.
// Trailing zeros and the point go away: 99.96 rounds to 100.0 and reads "100". A negative value
// that rounds to zero reads "0", not "-0".
void TestChartValues::markText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    const int one = int(MarkFormat::OneDecimal), two = int(MarkFormat::TwoDecimals),
              general = int(MarkFormat::General);
    QTest::newRow("zero") << 0.0 << one << "0";
    QTest::newRow("whole") << 100.0 << one << "100";
    QTest::newRow("third") << 100.0 / 3 << one << "33.3";
    QTest::newRow("two thirds") << 200.0 / 3 << one << "66.7";
    QTest::newRow("half up") << 87.25 << one << "87.3";
    QTest::newRow("decimal half up") << 0.15 << one << "0.2";
    QTest::newRow("carry") << 99.96 << one << "100";
    QTest::newRow("small to zero") << 0.04 << one << "0";
    QTest::newRow("negative small to zero") << -0.04 << one << "0";
    QTest::newRow("two decimals") << 3.125 << two << "3.13";
    QTest::newRow("two decimals trailing zero") << 12.5 << two << "12.5";
    QTest::newRow("two decimals tiny") << 0.005 << two << "0.01";
    // No group separator is written even above a thousand; the locale test checks the same for a
    // comma locale.
    QTest::newRow("large no group") << 1234.56 << one << "1234.6";
    QTest::newRow("general count") << 250.0 << general << "250";
    QTest::newRow("general zero") << 0.0 << general << "0";
}

void TestChartValues::markText() {
    QFETCH(double, value);
    QFETCH(int, format);
    QFETCH(QString, text);
    QCOMPARE(stats::markText(value, MarkFormat(format)), text);
}

// Under Ukrainian the decimal separator becomes a comma, while the group separator still never
// appears. In "1234,5" the two-decimal format drops the trailing zero as in the C locale.
void TestChartValues::markTextFollowsTheLocale() {
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QCOMPARE(stats::markText(87.25, MarkFormat::OneDecimal), QStringLiteral("87,3"));
    QCOMPARE(stats::markText(1234.5, MarkFormat::TwoDecimals), QStringLiteral("1234,5"));
    QCOMPARE(stats::markText(1234.0, MarkFormat::General), QStringLiteral("1234"));
}

// With no series, or with every value 0, the maximum falls back to 10. Otherwise it is the largest
// bar value, here 42.5, with no rounding up.
void TestChartValues::automaticMaximum() {
    ChartState chart;
    QCOMPARE(stats::automaticMaximum(chart), 10.0);
    chart.series.append(BarSeries{});
    chart.series[0].values = {0, 0, 0};
    QCOMPARE(stats::automaticMaximum(chart), 10.0);
    chart.series[0].values = {3, 42.5, 7};
    QCOMPARE(stats::automaticMaximum(chart), 42.5);
}

// The header texts make row 0, so two added rows give rowCount 3. A short row reads empty in its
// missing cells. A long row is cut to the column count, so row 2 keeps 4 cells. Any cell outside
// the table reads as a null QString rather than failing. The second list gives the column widths
// by index.
void TestChartValues::gridCellsOutsideReadEmpty() {
    TextGrid grid({"Код", "Область", "Кількість учасників", "Середній бал"}, {52, 491, 101, 85});
    grid.addRow({"1", "Крим", "5"});
    grid.addRow({"2", "x", "1", "2", "extra"});
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.columnCount(), 4);
    QCOMPARE(grid.cell(0, 1), QStringLiteral("Область"));
    QCOMPARE(grid.cell(1, 3), QString());
    QCOMPARE(grid.cell(2, 4), QString()); // a fifth cell of a four-column table
    QCOMPARE(grid.cell(3, 0), QString());
    QCOMPARE(grid.row(2).size(), 4);
    QCOMPARE(grid.columnWidth(1), 491);
}

QTEST_GUILESS_MAIN(TestChartValues)
#include "tst_chartvalues.moc"
