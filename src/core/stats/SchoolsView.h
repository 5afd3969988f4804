#pragma once
// What the schools page shows: the chart of participants, good and excellent
// results per class stream with the totals (Chart1), and the places or regions
// table with three rows per record.

#include "ChartState.h"
#include "ChartStyles.h"
#include "TextGrid.h"
#include "contest/Records.h"

namespace stats {

// The chart of a record with its title; without a record the series have no
// points and the chart no categories.
ChartState schoolsChart(const contest::TShkola *record, const QString &title,
                        const ChartStyles &styles);

// Places (codes of five characters) or regions ("1".."25") in the order of
// ShkolaList: the record row, then "   Відмінних результатів" and
// "   Добрих результатів" with their totals. No record: three empty rows.
TextGrid schoolsTable(const contest::RecordList<contest::TShkola> &shkola,
                      const contest::RecordList<contest::TNazva> &nazva, bool byRegions);

} // namespace stats
