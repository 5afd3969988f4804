/*
 * Builds the tasks chart: a fixed 0..100 axis with a single series without a legend, and one bar
 * per task when both records are given.
 */
#include "TasksView.h"

namespace stats {

ChartState tasksChart(const contest::TZadacha *tasks, const contest::TShkola *participants,
                      int classIndex, const QString &title, const ChartStyles &styles) {
    ChartState chart = styledChart(styles, 2);
    chart.title = title;
    chart.legendVisible = false;
    chart.barWidth = 0.65;
    chart.valueRange = ValueRange::Fixed;
    chart.valueMin = 0;
    chart.valueMax = 100;
    BarSeries bars = styledSeries(styles.BarSeries3, QStringLiteral("BarSeries3"), QString(),
                                  MarkFormat::OneDecimal);
    if (tasks && participants) {
        // For all classes this takes the participant total and sums the solved counts over streams
        // 1..ClassCount. For a stream it takes that stream's own counts; Pupils and Correct are
        // both indexed by the stream number.
        const std::int32_t pupils =
            classIndex == 0 ? participants->PupilsTotal : participants->Pupils[classIndex];
        for (int t = 1; t <= contest::TaskCount; ++t) {
            double solved = 0;
            if (classIndex == 0) {
                for (int c = 1; c <= contest::ClassCount; ++c)
                    solved += tasks->Correct[c][t];
            } else {
                solved = tasks->Correct[classIndex][t];
            }
            // 40 solvers out of 160 pupils give 100 * 40 / 160 = 25.0. Zero pupils give 0 instead
            // of dividing.
            bars.values.append(pupils != 0 ? 100 * solved / pupils : 0.0);
            chart.categories.append(QString::number(t));
        }
    }
    chart.series = {bars};
    return chart;
}

} // namespace stats
