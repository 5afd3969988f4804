#pragma once
// What the classes page shows: the participants chart (Chart3), the average
// scores chart (Chart4), the three status texts and the places or regions
// table in its three sort orders. Averages on screen are shown to one decimal
// (halves to even); chart points keep the unrounded quotient.

#include "ChartState.h"
#include "ChartStyles.h"
#include "TextGrid.h"
#include "contest/Records.h"

#include <QString>
#include <utility>

namespace stats {

// "0" without participants, else Round(10 * sum / count) / 10 in the general
// number format.
QString averageText(double sum, std::int32_t count);

// A directory name cut into institution and town at its last comma (the final
// character not counted); the town keeps its leading blank. Without a comma
// the whole name is the institution.
std::pair<QString, QString> splitNameAndTown(const QString &name);

// The two charts of a record; without a record, both charts without points.
struct LevelsCharts {
    ChartState participants; // Chart3
    ChartState averages;     // Chart4
};
LevelsCharts levelsCharts(const contest::TShkola *record, const contest::TShkola &contestRecord,
                          const ChartStyles &styles);

// Panels 1 and 2 of the status bar for a record.
QString participantsStatusText(const contest::TShkola &record); // "  Всього учасників:  n"
QString averageStatusText(const contest::TShkola &record); // "  Середній бал:  a"

enum class LevelsOrder { ByCode, ByPupils, ByAverage };

// The table of places (codes of five characters) or regions ("1".."25") of
// `source`, in its order, with nine class rows under each record when
// `perClass` is set and one empty row between records. Institution names come
// from the place directory.
TextGrid levelsTable(const contest::RecordList<contest::TShkola> &source,
                     const contest::RecordList<contest::TNazva> &nazva, bool byRegions,
                     bool perClass);

// The region column of the regions tables: the name, with " область" after
// every region but Крим.
QString regionColumnText(QByteArrayView code);

// What the tables take: places (codes of five characters), or regions.
bool tableTakes(const contest::TShkola &record, bool byRegions);
// A record row's first cells: the code, then the region's name, or the
// institution and its town from the place directory (both empty when the
// directory does not know the place).
QStringList recordNameCells(const contest::TShkola &record,
                            const contest::RecordList<contest::TNazva> &nazva, bool byRegions);

} // namespace stats
