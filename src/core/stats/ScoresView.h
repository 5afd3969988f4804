#pragma once
// What the scores page shows: how the pupils of a selection spread over the
// fifteen score bins of ten points, each bin in per cent of the selection's
// participants (Chart6), and the texts of its status bar.

#include "ChartState.h"
#include "ChartStyles.h"
#include "contest/Records.h"

#include <QString>
#include <optional>

namespace stats {

// The chart of a selection's score record and participant record (the records
// with the selection's code; null when the list has none) for class stream
// `classIndex` 1..9, or all classes for 0. With both records: 15 bars, bin b
// as 100 x its pupils / the participants of `current` (the participant record
// the page has chosen), 0 when there are none; the axis is labelled at the bin
// boundaries "0", "10", .., "140" and "150" and runs from 0 to the largest
// bar. Without either record: no bars and no labels. The title is set in both
// cases.
ChartState scoresChart(const contest::TBaly *scores, const contest::TShkola *participants,
                       const contest::TShkola &current, int classIndex, const QString &title,
                       const ChartStyles &styles);

// Panel 2: "  Кількість учасників: " + the participants of the class stream
// (all classes for 0).
QString participantsCountText(const contest::TShkola &record, int classIndex);

// Panel 0 after a selection of the place list: for "Вся область" (index 0 of a
// shown list) the region status text, for a place "  " + its institution
// name in the place directory (empty without an entry); nothing for all
// regions, where the list is hidden and the panel keeps its text.
std::optional<QString> placeStatusText(const QString &regionText, bool placeShown, int placeIndex,
                                       const QString &placeText,
                                       const contest::RecordList<contest::TNazva> &nazva);

} // namespace stats
