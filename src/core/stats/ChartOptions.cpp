/*
 * Converts between the chart styles and what a chart option dialog holds: presetChartOptions reads
 * one colour per swatch and a font, and applyChartOptions writes them back. The private helpers
 * fix, per dialog, which series the swatches above the background swatch stand for, which chart
 * the background swatch shows and which chart's legend font is preset. Captions follow the same
 * swatch order, so index i of the captions and of the colours name the same swatch. The regions
 * dialog takes its own path through the region colours.
 */
#include "ChartOptions.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"

namespace stats {

namespace {

QString quoted(const QString &text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString backgroundCaption() {
    return QStringLiteral("Колір фону");
}

// The bar series each swatch above the background swatch colours.
template <class Styles>
auto swatchSeries(ChartOptionsDialog dialog, Styles &s) -> QList<decltype(&s.BarSeries1)> {
    switch (dialog) {
    case ChartOptionsDialog::Levels:
        return {&s.BarSeries1, &s.BarSeries2, &s.Series5};
    case ChartOptionsDialog::Schools:
        return {&s.Series2, &s.Series3, &s.Series4};
    case ChartOptionsDialog::Tasks:
        return {&s.BarSeries3};
    case ChartOptionsDialog::Scores:
        return {&s.BarSeries4};
    case ChartOptionsDialog::Regions:
        break;
    }
    return {};
}

// The chart whose background the background swatch shows, and the legend the
// sample font is preset from.
int backgroundChart(ChartOptionsDialog dialog) {
    switch (dialog) {
    case ChartOptionsDialog::Levels:
        return 3;
    case ChartOptionsDialog::Schools:
        return 1;
    case ChartOptionsDialog::Tasks:
        return 2;
    case ChartOptionsDialog::Scores:
        return 6;
    case ChartOptionsDialog::Regions:
        break;
    }
    // Regions never reaches this: preset and apply handle it before asking for a background chart.
    return 0;
}

// Only Levels and Regions preset the font from another chart: Levels from chart 4 while its
// background swatch shows chart 3, Regions from chart 5.
int fontChart(ChartOptionsDialog dialog) {
    switch (dialog) {
    case ChartOptionsDialog::Levels:
        return 4;
    case ChartOptionsDialog::Regions:
        return 5;
    default:
        return backgroundChart(dialog);
    }
}

} // namespace

// Series captions come first and "Колір фону" last, matching the colour order of
// presetChartOptions; Tasks and Scores share the same two-swatch layout.
QStringList swatchCaptions(ChartOptionsDialog dialog) {
    switch (dialog) {
    case ChartOptionsDialog::Levels:
        return {quoted(QStringLiteral("Кількість учасників")),
                quoted(QStringLiteral("Середній бал по місцю проведення")),
                quoted(QStringLiteral("Середній бал по конкурсу")), backgroundCaption()};
    case ChartOptionsDialog::Schools:
        return {quoted(QStringLiteral("Всього учасників")),
                quoted(QStringLiteral("Добрий результат")),
                quoted(QStringLiteral("Відмінний результат")), backgroundCaption()};
    case ChartOptionsDialog::Tasks:
    case ChartOptionsDialog::Scores:
        return {QStringLiteral("Колір стовбців"), backgroundCaption()};
    case ChartOptionsDialog::Regions:
        break;
    }
    // One caption per region 1..RegionCount, decoded from Windows-1251, in the order of
    // RegionColour[1..].
    QStringList regions;
    for (int r = 1; r <= contest::RegionCount; ++r)
        regions.append(cp1251::decode(contest::regionDisplayName(r)));
    return regions;
}

bool hasMarksOption(ChartOptionsDialog dialog) {
    return dialog != ChartOptionsDialog::Regions;
}

ChartOptions presetChartOptions(ChartOptionsDialog dialog, const ChartStyles &styles) {
    ChartOptions options;
    // The legend font of fontChart's chart, e.g. chart 4 for Levels.
    options.font = styles.Chart[fontChart(dialog)].legendFont;
    if (dialog == ChartOptionsDialog::Regions) {
        for (int r = 1; r <= contest::RegionCount; ++r)
            options.colours.append(styles.RegionColour[r]);
        return options;
    }
    // Styles is const here, so the template yields const pointers; Levels gives three series
    // colours and then chart 3's background, four swatches as its captions have.
    const QList<const SeriesStyle *> series = swatchSeries(dialog, styles);
    for (const SeriesStyle *s : series)
        options.colours.append(s->color);
    options.colours.append(styles.Chart[backgroundChart(dialog)].color);
    // The check box shows the first series' marks; applying writes that one value to every series.
    options.marks = series.first()->marks;
    return options;
}

void applyChartOptions(ChartOptionsDialog dialog, const ChartOptions &options,
                       ChartStyles &styles) {
    const settings::VclFont &font = options.font;
    if (dialog == ChartOptionsDialog::Regions) {
        // Bounded by both counts: a shorter colour list changes only the leading regions and
        // leaves the others as they were.
        for (int r = 1; r <= contest::RegionCount && r <= options.colours.size(); ++r)
            styles.RegionColour[r] = options.colours[r - 1];
        // Chart 5 takes the sample font for its legend and foot, not its axes.
        styles.Chart[5].legendFont = styles.Chart[5].footFont = font;
        return;
    }

    // Styles is mutable here, so the same template yields writable pointers in the same order as
    // the preset.
    const QList<SeriesStyle *> series = swatchSeries(dialog, styles);
    // A colour count other than the series plus one background leaves every style unchanged, the
    // font included.
    if (options.colours.size() != series.size() + 1)
        return;
    for (qsizetype i = 0; i < series.size(); ++i) {
        series[i]->color = options.colours[i];
        series[i]->marks = options.marks;
    }
    const std::int32_t background = options.colours.last();
    const int chart = backgroundChart(dialog);
    styles.Chart[chart].color = background;
    ChartStyle &target = styles.Chart[chart];
    // The legend and both axis fonts take the sample font; the title keeps its own except for
    // Schools.
    target.legendFont = target.bottomAxisFont = target.leftAxisFont = font;

    switch (dialog) {
    case ChartOptionsDialog::Levels: {
        // Both classes charts take the background and the font.
        ChartStyle &averages = styles.Chart[4];
        averages.color = background;
        averages.legendFont = averages.bottomAxisFont = averages.leftAxisFont = font;
        break;
    }
    case ChartOptionsDialog::Schools:
        // The title takes the font and stays bold.
        target.titleFont = font;
        target.titleFont.bold = true;
        break;
    default:
        break;
    }
}

} // namespace stats
