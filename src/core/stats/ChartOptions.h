#pragma once
// What the chart option dialogs ("Параметри діаграми") show and change: the
// swatch colours, the marks check box and the sample font, preset from the
// chart styles and applied back to them when the dialog closes with OK.
//
// Four dialogs serve five charts. Each swatch and the check box read one
// property (the preset source) and, on OK, write that property and those that
// follow it; every font of the chart's font targets takes the sample font.
// Values keep their stored forms, so OK without a change writes back exactly
// what was preset, system colours and font fields included. The regions pie's
// swatches are the region colours.

#include "ChartStyles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace stats {

enum class ChartOptionsDialog {
    Levels,  // the two classes charts (TLevelOptForm)
    Schools, // the schools chart (TSchoolsOptForm)
    Tasks,   // the tasks chart (TZadachaOptForm)
    Scores,  // the scores chart (TZadachaOptForm)
    Regions, // the regions pie (TPieOptForm)
};

struct ChartOptions {
    QList<std::int32_t> colours; // the swatches, top to bottom
    bool marks = true;           // the regions dialog has no check box
    settings::VclFont font;      // the sample font

    friend bool operator==(const ChartOptions &, const ChartOptions &) = default;
};

// The swatches' labels, top to bottom: the chart's captions in double quotes,
// "Колір фону" without; the region names for the regions pie.
QStringList swatchCaptions(ChartOptionsDialog dialog);
// True when the dialog has the marks check box.
bool hasMarksOption(ChartOptionsDialog dialog);

ChartOptions presetChartOptions(ChartOptionsDialog dialog, const ChartStyles &styles);
// Applies what the dialog holds; `options` must have the dialog's swatch count.
void applyChartOptions(ChartOptionsDialog dialog, const ChartOptions &options, ChartStyles &styles);

} // namespace stats
