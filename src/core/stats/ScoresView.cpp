/*
 * Builds the scores page's chart and status texts. scoresChart draws, for each score bin, the
 * percentage of participants whose score falls in it, for one class or for all classes together.
 * The labels mark the bin boundaries. The other two functions build the status-line texts for the
 * participant count and for the chosen place.
 */
#include "ScoresView.h"

#include "Selectors.h"
#include "text/Cp1251.h"

namespace stats {

ChartState scoresChart(const contest::TBaly *scores, const contest::TShkola *participants,
                       const contest::TShkola &current, int classIndex, const QString &title,
                       const ChartStyles &styles) {
    ChartState chart = styledChart(styles, 6);
    chart.title = title;
    chart.legendVisible = false;
    chart.barWidth = 0.65;
    chart.valueRange = ValueRange::ZeroToAutomatic;
    BarSeries bars = styledSeries(styles.BarSeries4, QStringLiteral("BarSeries4"), QString(),
                                  MarkFormat::TwoDecimals);
    if (scores && participants) {
        // The denominator comes from `current`. `participants` only decides whether any bars are
        // drawn.
        const std::int32_t pupils =
            classIndex == 0 ? current.PupilsTotal : current.Pupils[classIndex];
        for (int b = 1; b <= contest::ScoreBinCount; ++b) {
            double inBin = 0;
            if (classIndex == 0) {
                // For all classes, each bin adds up the bins of classes 1..ClassCount.
                for (int c = 1; c <= contest::ClassCount; ++c)
                    inBin += scores->Bins[c][b];
            } else {
                inBin = scores->Bins[classIndex][b];
            }
            // With no pupils the bar is 0 instead of a division by zero. For example, 12 pupils in
            // a bin out of 48 gives 25.
            bars.values.append(pupils != 0 ? 100 * inBin / pupils : 0.0);
        }
        // Bin b holds 10(b-1) up to below 10b, the last one also 150.
        for (int b = 0; b <= contest::ScoreBinCount; ++b)
            chart.boundaryLabels.append(QString::number(10 * b));
    }
    chart.series = {bars};
    return chart;
}

QString participantsCountText(const contest::TShkola &record, int classIndex) {
    return QStringLiteral("  Кількість учасників: ") +
           QString::number(classIndex == 0 ? record.PupilsTotal : record.Pupils[classIndex]);
}

std::optional<QString> placeStatusText(const QString &regionText, bool placeShown, int placeIndex,
                                       const QString &placeText,
                                       const contest::RecordList<contest::TNazva> &nazva) {
    if (!placeShown)
        return std::nullopt;
    // An index of 0 or less means no place is chosen, so the region's text is used.
    if (placeIndex <= 0)
        return regionStatusText(regionText);
    const QByteArray *name = institutionName(nazva, placeText.toLatin1());
    // An unknown place code gives an empty text rather than nullopt.
    return name ? QStringLiteral("  ") + cp1251::decode(*name) : QString();
}

} // namespace stats
