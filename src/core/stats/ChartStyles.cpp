/*
 * Builds the designed look of the seven charts and moves it to and from the settings file's chart
 * record. It also turns one chart's or one series' style into the ChartState or BarSeries values
 * the pages draw. designed() gives the starting state, and setUpFonts() then adjusts the schools
 * chart. settings() and apply() copy only part of the fields. On the way in, apply() spreads each
 * chart's legend font to its axes, and the first series' marks to that chart's other series.
 * styledChart() and styledSeries() only read the styles.
 */
#include "ChartStyles.h"

#include "settings/WinColors.h"

namespace stats {

namespace {

// Windows colours of the designed charts.
constexpr std::int32_t Green = 0x00408000;
constexpr std::int32_t PaleCyan = 0x00FFFF80;

// Black Arial, 11 pixels high at 96 pixels per inch (8 points).
settings::VclFont arial(bool bold) {
    settings::VclFont font;
    font.color = 0;
    font.height = -11;
    font.name = QByteArray("Arial");
    font.pixelsPerInch = 96;
    font.bold = bold;
    return font;
}

} // namespace

ChartStyles ChartStyles::designed() {
    ChartStyles styles;
    // Chart is one-based, so charts 1..7 are all set here. Each gets the same look: a button-face
    // background, plain Arial for legend, axes and foot, and bold Arial for the title.
    for (int c = 1; c <= 7; ++c) {
        ChartStyle &chart = styles.Chart[c];
        chart.color = settings::clBtnFace;
        chart.legendFont = arial(false);
        chart.bottomAxisFont = arial(false);
        chart.leftAxisFont = arial(false);
        chart.titleFont = arial(true);
        chart.footFont = arial(false);
    }
    // Every series starts with its marks shown. Series4 shares BarSeries1's green, and BarSeries3
    // and BarSeries4 share Series3's yellow.
    styles.BarSeries1 = {Green, true};
    styles.BarSeries2 = {PaleCyan, true};
    styles.Series5 = {settings::clNavy, true};
    styles.Series2 = {settings::clRed, true};
    styles.Series3 = {settings::clYellow, true};
    styles.Series4 = {Green, true};
    styles.BarSeries3 = {settings::clYellow, true};
    styles.BarSeries4 = {settings::clYellow, true};
    // The list fills the one-based table in order, so its first colour belongs to region 1 and its
    // twenty-fifth to region 25.
    styles.RegionColour = {{
        0x0000FFFF, // yellow
        0x00FFFFFF, // white
        0x00FF0000, // blue
        0x00004080, // brown
        0x00FFFF00, // aqua
        0x00FF8080, // light blue
        0x00800000, // navy
        0x00008080, // olive
        0x000080FF, // orange
        0x00808080, // grey
        0x00FF00FF, // fuchsia
        0x00FDFAC6, // pale cyan
        0x00008000, // green
        0x00C0C0C0, // silver
        0x0000FF00, // lime
        0x00800080, // purple
        0x00408000, // dark green
        0x00000080, // maroon
        0x00000000, // black
        0x00408080, // olive grey
        0x00FF80FF, // pink
        0x008080FF, // salmon
        0x0000FF00, // lime, as region 15
        0x000000FF, // red
        0x00808080, // grey, as region 10
    }};
    return styles;
}

settings::VclFont ChartStyles::designedWindowFont() {
    // 8-point "MS Sans Serif" in the window text colour.
    return settings::designedPrintFont();
}

// Only the schools chart changes. Its legend takes the window font, and its bottom axis keeps the
// designed Arial at 7 points. apply() overwrites both of these fields with chart1Font, so this has
// to run after apply() for its changes to remain.
void ChartStyles::setUpFonts(const settings::VclFont &windowFont) {
    Chart[1].legendFont = windowFont;
    Chart[1].bottomAxisFont.setSize(7);
}

// Each chart keeps one font here, its legend font, plus one marks flag taken from a single series.
// Example: the marks of BarSeries2 and Series5 are not saved; apply() rebuilds them from
// BarSeries1's. Chart5 saves only its font, and Chart7 and RegionColour are not saved at all.
statsettings::ChartSettings ChartStyles::settings() const {
    statsettings::ChartSettings s;
    s.barSeries1Color = BarSeries1.color;
    s.barSeries2Color = BarSeries2.color;
    s.series5Color = Series5.color;
    s.chart3Color = Chart[3].color;
    s.chart4Color = Chart[4].color;
    s.chart3Font = Chart[3].legendFont;
    s.chart3Marks = BarSeries1.marks;
    s.series2Color = Series2.color;
    s.series3Color = Series3.color;
    s.series4Color = Series4.color;
    s.chart1Color = Chart[1].color;
    s.chart1Font = Chart[1].legendFont;
    s.chart1Marks = Series2.marks;
    s.barSeries3Color = BarSeries3.color;
    s.chart2Color = Chart[2].color;
    s.chart2Font = Chart[2].legendFont;
    s.chart2Marks = BarSeries3.marks;
    s.chart5Font = Chart[5].legendFont;
    s.barSeries4Color = BarSeries4.color;
    s.chart6Color = Chart[6].color;
    s.chart6Font = Chart[6].legendFont;
    s.chart6Marks = BarSeries4.marks;
    return s;
}

// Title and foot fonts of the charts other than 1 and 5 are left untouched. No field of Chart7 is
// set here.
void ChartStyles::apply(const statsettings::ChartSettings &s) {
    // The two classes charts.
    BarSeries1.color = s.barSeries1Color;
    BarSeries2.color = s.barSeries2Color;
    Series5.color = s.series5Color;
    Chart[3].color = s.chart3Color;
    Chart[4].color = s.chart4Color;
    // Both classes charts take chart3Font on legend and axes. Chart4's own legend font is
    // therefore never read back separately.
    for (int c : {3, 4}) {
        Chart[c].legendFont = s.chart3Font;
        Chart[c].bottomAxisFont = s.chart3Font;
        Chart[c].leftAxisFont = s.chart3Font;
    }
    BarSeries1.marks = BarSeries2.marks = Series5.marks = s.chart3Marks;

    // The schools chart.
    Series2.color = s.series2Color;
    Series3.color = s.series3Color;
    Series4.color = s.series4Color;
    Chart[1].color = s.chart1Color;
    Chart[1].legendFont = Chart[1].bottomAxisFont = Chart[1].leftAxisFont = s.chart1Font;
    Chart[1].titleFont = s.chart1Font;
    // The title gets a copy of the legend font that is then made bold, so the legend and axes stay
    // plain.
    Chart[1].titleFont.bold = true;
    Series2.marks = Series3.marks = Series4.marks = s.chart1Marks;

    // The tasks chart.
    BarSeries3.color = s.barSeries3Color;
    Chart[2].color = s.chart2Color;
    Chart[2].legendFont = Chart[2].bottomAxisFont = Chart[2].leftAxisFont = s.chart2Font;
    BarSeries3.marks = s.chart2Marks;

    // The regions pie.
    Chart[5].legendFont = Chart[5].footFont = s.chart5Font;

    // The scores chart.
    BarSeries4.color = s.barSeries4Color;
    Chart[6].color = s.chart6Color;
    Chart[6].legendFont = Chart[6].bottomAxisFont = Chart[6].leftAxisFont = s.chart6Font;
    BarSeries4.marks = s.chart6Marks;
}

// number must lie in 1..7 for the one-based lookup; for example, 3 gives the name "Chart3". Kind,
// series and categories keep ChartState's defaults, and callers fill them in.
ChartState styledChart(const ChartStyles &styles, int number) {
    const ChartStyle &style = styles.Chart[number];
    ChartState chart;
    chart.name = QStringLiteral("Chart%1").arg(number);
    chart.background = style.color;
    chart.titleFont = style.titleFont;
    chart.footFont = style.footFont;
    chart.legendFont = style.legendFont;
    chart.bottomAxisFont = style.bottomAxisFont;
    chart.leftAxisFont = style.leftAxisFont;
    return chart;
}

BarSeries styledSeries(const SeriesStyle &style, const QString &name, const QString &legend,
                       MarkFormat markFormat) {
    BarSeries series;
    series.name = name;
    series.legend = legend;
    series.color = style.color;
    series.marks = style.marks;
    series.markFormat = markFormat;
    // The mark font is always plain designed Arial, whatever fonts the chart's style holds.
    series.markFont = arial(false);
    return series;
}

} // namespace stats
