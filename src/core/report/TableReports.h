#pragma once
// The printed class and school tables: the table the page shows, row by row,
// in the page frame (header bar with the headings of the layout, footer
// "стор. N", names wrapped in the places layout). They read only the table's
// texts and the page's switches, never a window.
//
// Class table: four columns are the regions layout, any other count the
// places layout; with the per-class rows shown, an empty separator (or a
// place without a name) that would leave fewer than seven lines for the next
// record starts a new page. School table: a record whose three rows would not
// fit above the limit starts on the next page.

#include "PageFrame.h"
#include "stats/TextGrid.h"

namespace report {

Outcome printClassTable(ReportCanvas &canvas, const settings::VclFont &printFont,
                        const stats::TextGrid &table, bool perClassRows,
                        const PageProgress &progress = {});
Outcome printSchoolTable(ReportCanvas &canvas, const settings::VclFont &printFont,
                         const stats::TextGrid &table, bool byRegions,
                         const PageProgress &progress = {});

} // namespace report
