#pragma once
// What the tasks page shows: for each of the 30 tasks the share of the pupils
// of a selection who solved it, in per cent (Chart2).

#include "ChartState.h"
#include "ChartStyles.h"
#include "contest/Records.h"

#include <QString>

namespace stats {

// The chart of a selection's task record and participant record (the records
// with the selection's code; null when the list has none) for class stream
// `classIndex` 1..9, or all classes for 0. With both records: 30 bars "1".."30",
// 100 x the pupils who solved the task / the participants, 0 when there are
// no participants; the values are not rounded. Without either record: no bars.
// The title is set in both cases.
ChartState tasksChart(const contest::TZadacha *tasks, const contest::TShkola *participants,
                      int classIndex, const QString &title, const ChartStyles &styles);

} // namespace stats
