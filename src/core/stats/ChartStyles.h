#pragma once
// The look of the workstation's seven charts as the settings file and the chart
// option dialogs know it: the colour and the value marks of every bar series,
// each chart's background, and the fonts of its legend, axis labels, title and
// foot. Values stay in the settings file's own forms (Windows colours 0x00BBGGRR,
// fonts as their FontText fields), so what was read is written back unchanged;
// the chart tabs turn them into Qt's colours and fonts only for drawing.
//
// The charts: Chart1 schools, Chart2 tasks, Chart3 and Chart4 classes (the
// participants and the average scores), Chart5 regions (pie), Chart6 scores,
// Chart7 answers (pie).

#include "ChartState.h"
#include "contest/Records.h"
#include "settings/StatSettings.h"

#include <cstdint>

namespace stats {

struct SeriesStyle {
    std::int32_t color = 0;
    bool marks = true; // the value marks over the bars are shown

    friend bool operator==(const SeriesStyle &, const SeriesStyle &) = default;
};

struct ChartStyle {
    std::int32_t color = 0; // background
    settings::VclFont legendFont;
    settings::VclFont bottomAxisFont;
    settings::VclFont leftAxisFont;
    settings::VclFont titleFont;
    settings::VclFont footFont;

    friend bool operator==(const ChartStyle &, const ChartStyle &) = default;
};

struct ChartStyles {
    contest::OneBased<ChartStyle, 7> Chart;
    SeriesStyle BarSeries1; // classes: participants
    SeriesStyle BarSeries2; // classes: average score of the selection
    SeriesStyle Series5;    // classes: average score of the contest
    SeriesStyle Series2;    // schools: all participants
    SeriesStyle Series3;    // schools: good results
    SeriesStyle Series4;    // schools: excellent results
    SeriesStyle BarSeries3; // tasks
    SeriesStyle BarSeries4; // scores
    // The regions pie's slice colour of each region 1..25. It starts from the
    // designed colours at every start of the program and is never saved.
    contest::OneBased<std::int32_t, contest::RegionCount> RegionColour;

    // The charts as they are designed, before the start-up sets their fonts.
    static ChartStyles designed();
    // The font of the main window (and of the panels that keep it).
    static settings::VclFont designedWindowFont();

    // The start-up's font set-up: every chart font is switched to the Cyrillic
    // character set (which the stored fonts do not carry, so nothing changes
    // there); the schools chart's legend takes the window's font, and its
    // bottom axis labels are made 7 points.
    void setUpFonts(const settings::VclFont &windowFont);

    // What the settings file keeps of the charts.
    statsettings::ChartSettings settings() const;
    // Takes the values the settings file gave, with what follows from each:
    // the legend font of a chart goes to its axis labels (the classes charts
    // share one font, the schools chart's title takes it in bold, the regions
    // chart's foot takes it), and the marks of the first series of the
    // classes and schools charts go to the other series of those charts.
    void apply(const statsettings::ChartSettings &settings);

    friend bool operator==(const ChartStyles &, const ChartStyles &) = default;
};

// Chart number 1..7 with its background and fonts from the styles, and no
// series or slices yet.
ChartState styledChart(const ChartStyles &styles, int number);
// A bar series in its style's colour, with its marks shown or not.
BarSeries styledSeries(const SeriesStyle &style, const QString &name, const QString &legend,
                       MarkFormat markFormat);

} // namespace stats
