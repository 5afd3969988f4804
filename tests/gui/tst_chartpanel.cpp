// The chart panel: what it draws from a chart state, and its pictures.

#include "common/ChartPanel.h"
#include "common/VclConv.h"
#include "support/PieLegend.h"
#include "support/TestFiles.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QValueAxis>

using stats::ChartState;

// Registering both types as metatypes is what lets the data functions below use them as QTest
// columns and lets QFETCH read them back.
Q_DECLARE_METATYPE(stats::ChartState)
Q_DECLARE_METATYPE(stats::ValueRange)

namespace {

// Builds one bar series from the given legend, colour, mark format and values, and leaves every
// other field at its default. Some tests change a field afterwards, such as turning marks off.
stats::BarSeries barSeries(const QString &legend, std::int32_t color, QList<double> values,
                           stats::MarkFormat format = stats::MarkFormat::General) {
    stats::BarSeries s;
    s.legend = legend;
    s.color = color;
    s.markFormat = format;
    s.values = std::move(values);
    return s;
}

// The title keeps a double blank and text that looks like HTML. Because the tests compare
// `shownTitle()` with this string exactly, the panel must show the markup as literal text and must
// not collapse the two blanks.
ChartState barChart(QList<stats::BarSeries> series, QStringList categories) {
    ChartState c;
    // Two blanks after the comma, and text that would be markup, shown as typed.
    c.title = QStringLiteral("Крим,  <b>01005</b> & Co");
    c.series = std::move(series);
    c.categories = std::move(categories);
    return c;
}

// The scores chart: five bins labelled at their edges.
ChartState scoresChart() {
    // Five bins with no categories. The six `boundaryLabels` are one more than the bins, so each
    // label falls on a bin edge rather than a bin centre. `boundaryLabels()` expects label i at i
    // − 0.5.
    ChartState c = barChart({barSeries(QStringLiteral("Бали"), 0x000000FF, {3, 0, 12.5, 7, 0},
                                       stats::MarkFormat::TwoDecimals)},
                            {});
    c.boundaryLabels =
        QStringList{QStringLiteral("0"),  QStringLiteral("10"), QStringLiteral("20"),
                    QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    c.valueRange = stats::ValueRange::ZeroToAutomatic;
    // In this integer the low byte is red: the test expects 0x00800000 to come out as QColor(0, 0,
    // 0x80). The bars' "red" 0x000000FF follows the same order.
    c.bottomAxisFont.color = 0x00800000;
    c.background = 0x00C0FFFF;
    return c;
}

// Slice n is labelled "Область n+1" and gets colour 0x40·n. For three values the colours are 0,
// 0x40 and 0x80.
ChartState pieChart(QList<double> values) {
    ChartState c;
    c.kind = stats::ChartKind::Pie;
    for (qsizetype i = 0; i < values.size(); ++i)
        c.slices.append(
            {QStringLiteral("Область %1").arg(i + 1), values[i], std::int32_t(0x40 * i)});
    return c;
}

// The title as the chart shows it: its rich text read back as plain text,
// fixed blanks as blanks, without the blank line that may keep room under it.
QString shownTitle(QChart *chart) {
    // The chart holds its title as rich text. It is converted back to plain text, and only the
    // first line is kept so that a trailing blank line does not count. Non-breaking spaces become
    // blanks, so a title with fixed double blanks still equals the typed string.
    return QTextDocumentFragment::fromHtml(chart->title())
        .toPlainText()
        .section(QLatin1Char('\n'), 0, 0)
        .replace(QChar(0x00A0), QLatin1Char(' '));
}

// Returns null when the panel holds no `QChartView`; `findChild` searches grandchildren too.
QChart *chartOf(ChartPanel &panel) {
    auto *view = panel.findChild<QChartView *>();
    return view ? view->chart() : nullptr;
}

// Gathers the text of every visible simple text item in the scene. The list is sorted so the order
// of drawing does not matter. Sorting is by string, so "10" comes before "2.3" and "4".
QStringList markTexts(QChart *chart) {
    QStringList texts;
    for (QGraphicsItem *item : chart->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item); text && text->isVisible())
            texts.append(text->text());
    texts.sort();
    return texts;
}

} // namespace

class TestChartPanel : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a chart state and the sorted texts its visible simple text items must show.
    void bars_data() {
        QTest::addColumn<ChartState>("state");
        QTest::addColumn<QStringList>("marks"); // sorted

        const auto red = 0x000000FF, yellow = 0x0000FFFF, green = 0x00408000;
        // A bar of 0 still gets a "0" mark.
        QTest::newRow("one series, a zero bar")
            << barChart(
                   {barSeries(QStringLiteral("Учасники"), red, {12, 0, 7})},
                   {QStringLiteral("6 клас"), QStringLiteral("7 клас"), QStringLiteral("8 клас")})
            << QStringList{QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("7")};
        // The expected texts show the one-decimal format writing 10 as "10", 2.25 as "2.3", and
        // both 0.04 and 0 as "0".
        QTest::newRow("three series, one decimal")
            << barChart({barSeries(QStringLiteral("Всього"), red, {10, 4},
                                   stats::MarkFormat::OneDecimal),
                         barSeries(QStringLiteral("Добрий"), yellow, {2.25, 0},
                                   stats::MarkFormat::OneDecimal),
                         barSeries(QStringLiteral("Відмінний"), green, {1, 0.04},
                                   stats::MarkFormat::OneDecimal)},
                        {QStringLiteral("Школа 1"), QStringLiteral("Школа 2")})
            << QStringList{QStringLiteral("0"),  QStringLiteral("0"),   QStringLiteral("1"),
                           QStringLiteral("10"), QStringLiteral("2.3"), QStringLiteral("4")};
        ChartState noMarks = barChart({barSeries(QStringLiteral("Задачі"), green, {50, 80})},
                                      {QStringLiteral("1"), QStringLiteral("2")});
        // With marks off, no simple text item may remain visible.
        noMarks.series[0].marks = false;
        QTest::newRow("marks off") << noMarks << QStringList();
        // Two equal category labels must still give two groups and two marks.
        QTest::newRow("equal labels")
            << barChart({barSeries(QStringLiteral("Учасники"), red, {4, 5})},
                        {QStringLiteral("Школа"), QStringLiteral("Школа")})
            << QStringList{QStringLiteral("4"), QStringLiteral("5")};
        // The horizontal axis must grow to the longest series: here 3 groups from one label.
        QTest::newRow("a series longer than the labels")
            << barChart({barSeries(QStringLiteral("Учасники"), red, {1, 2, 3})},
                        {QStringLiteral("x")})
            << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    }

    void bars() {
        QFETCH(ChartState, state);
        QFETCH(QStringList, marks);
        ChartPanel panel;
        // The size is set before `render()` and before the window is exposed, so that the layout
        // the checks measure is the final one.
        panel.resize(500, 350);
        panel.render(state);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The panel must hand back the very state it was given.
        QCOMPARE(panel.state(), state);

        QChart *chart = chartOf(panel);
        QVERIFY(chart);
        QCOMPARE(shownTitle(chart), state.title);
        // `value(0)` gives null on an empty series list, so `qobject_cast` yields null and
        // `QVERIFY` fails instead of crashing.
        auto *bars = qobject_cast<QBarSeries *>(chart->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->count(), state.series.size());
        // `groups` is the larger of the category count and the longest series. For the last row
        // that is max(1, 3) = 3.
        qsizetype groups = state.categories.size();
        for (qsizetype i = 0; i < state.series.size(); ++i) {
            QCOMPARE(bars->barSets()[i]->label(), state.series[i].legend);
            QCOMPARE(bars->barSets()[i]->color(), vcl::toQColor(state.series[i].color));
            groups = std::max(groups, state.series[i].values.size());
        }
        auto *axis = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->count(), groups);
        QCOMPARE(axis->categories().first(), state.categories.first());
        QCOMPARE(markTexts(chart), marks);

        // Every mark stands centred over the end of its bar.
        const qreal slot = state.barWidth / qreal(state.series.size());
        for (QGraphicsItem *item : chart->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            // Text items not among the expected marks are skipped.
            if (!text || !marks.contains(text->text()))
                continue;
            // The box is taken into chart coordinates because `mapToPosition` returns positions in
            // that space.
            const QRectF box = text->mapRectToItem(chart, text->boundingRect());
            bool found = false;
            for (qsizetype i = 0; i < state.series.size() && !found; ++i)
                for (qsizetype j = 0; j < state.series[i].values.size() && !found; ++j) {
                    const double v = state.series[i].values[j];
                    const double x = double(j) - state.barWidth / 2 + (double(i) + 0.5) * slot;
                    const QPointF end = chart->mapToPosition(QPointF(x, v), bars);
                    // Scene y grows downward. A mark fits a bar when its centre is within 1 px of
                    // the bar's x and its bottom sits at most 5 px above the bar end. Any bar
                    // fitting the mark counts, so equal marks such as two "0" may match the same
                    // bar.
                    found = qAbs(box.center().x() - end.x()) < 1 && box.bottom() <= end.y() &&
                            box.bottom() > end.y() - 5;
                }
            QVERIFY2(found, qPrintable(text->text()));
        }
    }

    // `render()` alone, without showing, must already build the category axis.
    void boundaryLabels() {
        ChartPanel panel;
        panel.render(scoresChart());
        QChart *chart = chartOf(panel);
        auto *axis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
        QCOMPARE(axis->categoriesLabels(), scoresChart().boundaryLabels);
        // Five bins centred at 0…4 span −0.5 to 4.5. Label "0" ends at −0.5 and "50" at 4.5.
        QCOMPARE(axis->min(), -0.5);
        QCOMPARE(axis->max(), 4.5);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(axis->endValue(axis->categoriesLabels()[i]), i - 0.5);
        // This is the bottom axis font colour of `scoresChart`, 0x00800000, read with red in the
        // low byte.
        QCOMPARE(axis->labelsColor(), QColor(0, 0, 0x80));
    }

    // A mark at the top of the value axis stays clear of the title.
    void markAtTheTop_data() {
        // `markPoints` is the mark font size in points. The last row tests a font big enough to
        // push the mark upward.
        QTest::addColumn<stats::ValueRange>("range");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("markPoints");
        QTest::newRow("fixed 0 to 100, a task all solved")
            << stats::ValueRange::Fixed << QList<double>{40, 100, 75} << 8;
        QTest::newRow("automatic maximum, the tallest bar")
            << stats::ValueRange::ZeroToAutomatic << QList<double>{12.5, 50, 7} << 8;
        QTest::newRow("a large mark font")
            << stats::ValueRange::Fixed << QList<double>{100, 3} << 14;
    }

    void markAtTheTop() {
        QFETCH(stats::ValueRange, range);
        QFETCH(QList<double>, values);
        QFETCH(int, markPoints);
        // Empty categories leave the axis to follow the number of values.
        ChartState state = barChart({barSeries(QStringLiteral("Задачі"), 0x0000FFFF, values,
                                               stats::MarkFormat::OneDecimal)},
                                    {});
        state.title = QStringLiteral("Всі області разом,  всі класи разом");
        state.titleFont.bold = true;
        state.series[0].markFont.setSize(markPoints);
        state.valueRange = range;
        // `valueMax` only bounds the axis in the fixed rows. There, a bar of 100 reaches the top
        // of the axis.
        state.valueMax = 100;
        ChartPanel panel;
        panel.resize(978, 571);
        panel.render(state);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QChart *chart = chartOf(panel);

        // `title` ends up as the scene rectangle of the first laid-out line of the title item. A
        // blank line kept under the title is therefore ignored.
        QRectF title;
        for (QGraphicsItem *item : chart->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                text && text->isVisible() && text->toPlainText().startsWith(shownTitle(chart))) {
                const QTextBlock block = text->document()->begin();
                // A line rectangle is relative to its layout, so it is moved by the layout
                // position into document coordinates before being mapped to the scene.
                const QRectF line =
                    block.layout()->lineAt(0).rect().translated(block.layout()->position());
                title = text->mapRectToScene(line);
            }
        // An empty rectangle means no visible text item began with the shown title.
        QVERIFY(!title.isEmpty());
        // The tallest bar's mark is written with the same formatter the panel uses. For {40, 100,
        // 75} that is the text of 100.
        const QString top = stats::markText(*std::max_element(values.begin(), values.end()),
                                            stats::MarkFormat::OneDecimal);
        bool found = false;
        for (QGraphicsItem *item : chart->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
                text && text->text() == top) {
                found = true;
                const QRectF mark = text->mapRectToScene(text->boundingRect());
                // Every item showing that text must start at or below the title's bottom, because
                // y grows downward.
                QVERIFY2(mark.top() >= title.bottom(), qPrintable(top));
            }
        QVERIFY(found);
    }

    void valueAxis_data() {
        QTest::addColumn<stats::ValueRange>("range");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // In the fixed row the 0–140 bounds hold even though a value of 250 lies outside them.
        QTest::newRow("fixed") << stats::ValueRange::Fixed << QList<double>{30, 250} << 0.0
                               << 140.0;
        QTest::newRow("zero to automatic")
            << stats::ValueRange::ZeroToAutomatic << QList<double>{3, 47} << 0.0 << 50.0;
        // All-zero values must still give a usable range of 0 to 10 rather than an empty one.
        QTest::newRow("automatic, all zero")
            << stats::ValueRange::Automatic << QList<double>{0, 0} << 0.0 << 10.0;
    }

    void valueAxis() {
        QFETCH(stats::ValueRange, range);
        QFETCH(QList<double>, values);
        QFETCH(double, min);
        QFETCH(double, max);
        ChartState state = barChart({barSeries(QStringLiteral("s"), 0, values)}, {});
        state.valueRange = range;
        state.valueMin = 0;
        state.valueMax = 140;
        ChartPanel panel;
        // The axis range is checked without showing the panel.
        panel.render(state);
        auto *axis = qobject_cast<QValueAxis *>(chartOf(panel)->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->min(), min);
        QCOMPARE(axis->max(), max);
    }

    void pie_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("slices");
        // A slice of 0 stays a slice and keeps its legend marker. When every value is 0, the pie
        // has neither slices nor markers.
        QTest::newRow("a zero slice stays in the legend") << QList<double>{5, 0, 3} << 3;
        QTest::newRow("nothing in it") << QList<double>{0, 0} << 0;
    }

    void pie() {
        QFETCH(QList<double>, values);
        QFETCH(int, slices);
        ChartPanel panel;
        panel.render(pieChart(values));
        QChart *chart = chartOf(panel);
        auto *pie = qobject_cast<QPieSeries *>(chart->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), slices);
        QCOMPARE(chart->legend()->markers().size(), slices);
        // Slices carry no labels of their own; names appear only in the legend.
        for (QPieSlice *slice : pie->slices())
            QVERIFY(!slice->isLabelVisible());
    }

    // The regions pie of a national contest at the size it has in the window
    // of the default size: every region and the rest have their whole legend
    // entry, apart from each other, on screen and in the picture.
    void pieLegend_data() {
        // Four rows: the 8- and 14-point fonts, each with and without three lines of foot text.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("footLines");
        QTest::newRow("designed font") << 8 << 0;
        QTest::newRow("designed font, the rest listed") << 8 << 3;
        QTest::newRow("14 points") << 14 << 0;
        QTest::newRow("14 points, the rest listed") << 14 << 3;
    }

    void pieLegend() {
        QFETCH(int, points);
        QFETCH(int, footLines);
        // There are 25 equal slices of 240 plus a small rest slice of 30. Every label is long and
        // differs only in its number.
        ChartState state = pieChart(QList<double>(25, 240.0));
        for (int i = 0; i < 25; ++i)
            state.slices[i].label = QStringLiteral("Дніпропетровська область %1").arg(i + 1);
        state.slices.append({QStringLiteral("Решта областей"), 30, 0x0088FF80});
        state.legendFont.name = "Arial";
        state.legendFont.setSize(points);
        // The foot uses the legend font, so both grow together in the 14-point rows.
        state.footFont = state.legendFont;
        state.foot = QStringList(footLines, QStringLiteral("Решта областей:  Крим (3), "));
        state.footVisible = footLines > 0;
        ChartPanel panel;
        panel.resize(978, 568);
        panel.render(state);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The short wait lets queued layout and paint events run before the picture is taken.
        QTest::qWait(20);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("oblasti.bmp"));
        // An empty string from `saveBmp()` means success; otherwise it holds the error text.
        QCOMPARE(panel.saveBmp(path), QString());
        const QImage picture(path, "BMP");
        QCOMPARE(picture.size(), panel.size());

        QCOMPARE(panel.state().slices.size(), state.slices.size());
        QList<QRect> taken;
        // An empty result from `pieLegendFault` means the legend passed its check. The rectangles
        // it puts into `taken` are then checked against the foot.
        QCOMPARE(pieLegendFault(panel, picture, &taken), QString());
        if (footLines > 0) {
            // The foot is looked up by type as a direct child of the panel, whatever its name.
            auto *foot = panel.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(foot && foot->isVisible());
            const QRect footBox = foot->geometry();
            // No legend entry may overlap the foot label.
            for (const QRect &entry : std::as_const(taken))
                QVERIFY(!entry.intersects(footBox));
        }
    }

    void foot() {
        ChartState state = pieChart({1, 2});
        // The foot text is set, but `footVisible` keeps its default, and the test expects the
        // label hidden after the first `render()`.
        state.foot = QStringList{QStringLiteral("Решта областей:  Київська (3), "),
                                 QStringLiteral("Крим (1)")};
        ChartPanel panel;
        panel.render(state);
        panel.show();
        auto *label = panel.findChild<QLabel *>();
        QVERIFY(label);
        QVERIFY(label->isHidden());
        state.footVisible = true;
        panel.render(state);
        QVERIFY(label->isVisible());
        // The label shows the foot's entries one per line.
        QCOMPARE(label->text(), state.foot.join(QLatin1Char('\n')));
    }

    void saveBmp() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("baly.bmp"));
        // A file that is not a picture already sits at the path, so the save must overwrite it.
        QVERIFY(writeFile(path, "an older picture"));
        ChartPanel panel;
        panel.resize(420, 300);
        const ChartState state = scoresChart();
        panel.render(state);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        // The second round saves over the first picture. It also checks that the panel came back
        // unchanged after the first save.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(panel.saveBmp(path), QString());
            // "BM" is the signature at the start of every BMP file.
            QCOMPARE(fileBytes(path).left(2), QByteArray("BM"));
            QImage picture(path, "BMP");
            QCOMPARE(picture.size(), panel.size());
            // No bevel and a white background in the picture.
            QCOMPARE(picture.pixelColor(panel.width() - 1, panel.height() - 1), QColor(Qt::white));
            QCOMPARE(picture.pixelColor(0, panel.height() / 2), QColor(Qt::white));
            // The panel looks as before.
            QCOMPARE(panel.frameStyle(), QFrame::Panel | QFrame::Raised);
            QChart *chart = chartOf(panel);
            QCOMPARE(chart->backgroundBrush().color(), vcl::toQColor(state.background));
            QCOMPARE(chart->axes(Qt::Horizontal).value(0)->labelsColor(), QColor(0, 0, 0x80));
            // After saving, the panel's palette, chart background and axis colour must match the
            // state again.
            QCOMPARE(panel.palette().color(QPalette::Window), vcl::toQColor(state.background));
        }
        // Saving must leave no other files in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("baly.bmp")});
    }

    void saveBmpFails() {
        QTemporaryDir dir;
        ChartPanel panel;
        panel.render(pieChart({1, 2}));
        panel.show();

        const QString missing = dir.filePath(QStringLiteral("no such folder/oblasti.bmp"));
        const QString error = panel.saveBmp(missing);
        // The message opens with the path in native separators and quotes, then ". " and the
        // system's reason.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                      .arg(QDir::toNativeSeparators(missing))),
                 qPrintable(error));
        // The fixed part of the message is 23 characters and the path has the same length as
        // `missing`. Exceeding missing.size() + 24 therefore requires a reason of at least two
        // characters.
        QVERIFY(error.size() > missing.size() + 24); // the system's reason follows
        QVERIFY(!QFile::exists(missing));
        // A failed save must still put the panel's frame back.
        QCOMPARE(panel.frameStyle(), QFrame::Panel | QFrame::Raised);

        // A disk that fills up keeps the old picture.
        const QString path = dir.filePath(QStringLiteral("oblasti.bmp"));
        QVERIFY(writeFile(path, "old"));
        {
            // The block ends the fault object's life right after this one save. The save must
            // report "Stream write error".
            WriteFault fault;
            QCOMPARE(panel.saveBmp(path), QStringLiteral("Stream write error"));
        }
        // The failed save must leave the old bytes in place and no stray file beside them.
        QCOMPARE(fileBytes(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("oblasti.bmp")});
        // `pieChart` leaves the background at the `ChartState` default, and a failed save must
        // restore it.
        QCOMPARE(chartOf(panel)->backgroundBrush().color(), vcl::toQColor(ChartState().background));
    }
};

// `QTEST_MAIN` creates the application and runs each private slot in turn. Every `_data` slot
// feeds rows to the slot of the same name without the suffix.
QTEST_MAIN(TestChartPanel)
#include "tst_chartpanel.moc"
