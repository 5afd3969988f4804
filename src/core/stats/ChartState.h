#pragma once
// What one chart shows, as a value: built by the statistics pages from their
// data and the chart's entry of ChartStyles, drawn by the chart panel, read by
// the tests. Colours are Windows colour values (0x00BBGGRR, negative for system
// colours) and fonts the settings file's VclFont, as ChartStyles keeps them;
// nothing here is read back from what was drawn.

#include "settings/FontText.h"
#include "settings/WinColors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace stats {

// How many decimals a value mark shows: the general number format, or at most
// one ("#,##0.#") or two ("#,##0.##").
enum class MarkFormat { General, OneDecimal, TwoDecimals };

// A value mark's text: General as formatGeneral; otherwise the value rounded to
// at most that many decimals, halves away from zero, trailing zeros dropped,
// the default locale's decimal separator, no group separator; zero is "0".
QString markText(double value, MarkFormat format);

struct BarSeries {
    QString name;   // the series' component name ("BarSeries1")
    QString legend; // its legend text
    std::int32_t color = 0;
    bool marks = true;
    MarkFormat markFormat = MarkFormat::General;
    settings::VclFont markFont;
    QList<double> values; // one per category

    friend bool operator==(const BarSeries &, const BarSeries &) = default;
};

struct PieSlice {
    QString label; // legend text
    double value = 0;
    std::int32_t color = 0;

    friend bool operator==(const PieSlice &, const PieSlice &) = default;
};

enum class ChartKind { Bar, Pie };

// The value axis of a bar chart: from the data, a fixed range, or from 0 to a
// maximum taken from the data.
enum class ValueRange { Automatic, Fixed, ZeroToAutomatic };

struct ChartState {
    QString name; // the chart's component name ("Chart3")
    ChartKind kind = ChartKind::Bar;

    QString title; // empty: no title shown
    settings::VclFont titleFont;
    QStringList foot;
    bool footVisible = false;
    settings::VclFont footFont;
    bool legendVisible = true;
    settings::VclFont legendFont;
    std::int32_t background = settings::clBtnFace;
    bool bevel = true;

    // Bar charts.
    QStringList categories; // one label per bar group, under the group
    // When not empty, the axis is labelled at the group boundaries instead:
    // label i stands at the left edge of group i, the last one at the right
    // edge of the last group.
    QStringList boundaryLabels;
    QList<BarSeries> series;
    double barWidth = 0.8; // share of a group's slot the bars take
    ValueRange valueRange = ValueRange::Automatic;
    double valueMin = 0;
    double valueMax = 0; // Fixed only
    settings::VclFont bottomAxisFont;
    settings::VclFont leftAxisFont;

    // Pie charts.
    QList<PieSlice> slices;

    friend bool operator==(const ChartState &, const ChartState &) = default;
};

// The largest value of the axis for ValueRange::ZeroToAutomatic and Automatic:
// the largest value of all series, or 10 when there is none above 0.
double automaticMaximum(const ChartState &chart);

} // namespace stats
