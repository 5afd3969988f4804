#pragma once
// The list of scored pupils the pupils page shows, exports and prints: a row
// list over a loaded pupil list (by code, or by score for winners only), with
// the three counters of what it lists.
//
//  - Row 0 is the heading, rows 1.. the body, as in a TextGrid; there is always
//    at least one body row (an empty one when nothing is listed).
//  - A body row is a pupil, an empty row or a group heading. Rows refer to the
//    pupils by their index in the source list: nothing is copied per row, and
//    the cell texts are made when asked for. The source list must stay as it
//    was while the row list is read; a row whose pupil is no longer in it reads
//    as an empty row.
//  - Cells are Windows-1251 bytes (cellBytes) or screen texts (cell); the score
//    is written in the general number format of QLocale().

#include "contest/Records.h"
#include "contest/Vocabulary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace stats {

// What the selector and the three check boxes choose.
struct PupilChoice {
    // The place code to list; nullopt lists every place ("Всі учасники разом").
    std::optional<QByteArray> place;
    bool specialsOnly = false; // " Тільки спецкласи"
    bool winnersOnly = false; // "Тільки переможці конкурсу" (source: the list by score)
    bool grouped = false; // " Згрупувати по рівнях"
};

// The captions of the three check boxes, as the page shows them and the
// printed list's heading names them.
QString specialsCaption(); // " Тільки спецкласи"
QString winnersCaption();  // "Тільки переможці конкурсу"
QString groupedCaption();  // " Згрупувати по рівнях"

struct PupilCounters {
    int participants = 0; // every pupil taken, shown or not
    int excellent = 0;    // shown pupils with an excellent score
    int good = 0;         // shown pupils with a good score
};

class PupilList {
public:
    enum class RowKind { Pupil, Empty, Heading };
    enum Column {
        MarkColumn,
        PlaceColumn,
        PupilCodeColumn,
        SurnameColumn,
        FirstNameColumn,
        ClassColumn,
        ScoreColumn,
        ColumnCount
    };

    // The list of nothing: the heading and one empty row.
    PupilList() = default;

    // Builds the rows from `source` (the list by code, or the list by score
    // when winners only are chosen) in its order.
    static PupilList build(const contest::RecordList<contest::TUchInfo> &source,
                           const PupilChoice &choice, const contest::Limits &limits);

    int rowCount() const { return std::max<int>(1, static_cast<int>(m_rows.size())) + 1; }
    static int columnCount() { return ColumnCount; }
    // The designed widths in pixels: 18, 69, 69, 130, 113, 45, 66.
    static int columnWidth(int column);
    static QStringList headings();

    RowKind kind(int row) const;
    // The pupil of a body row, or null for an empty row, a group heading, the
    // heading row or a row outside the list.
    const contest::TUchInfo *pupil(int row) const;
    // "**" excellent, "*" good, "!" a score of exactly 30 (the starting score,
    // which replaces either star), else empty.
    QByteArray mark(const contest::TUchInfo &pupil) const;

    // Empty for a row or column outside the list.
    QByteArray cellBytes(int row, int column) const;
    QString cell(int row, int column) const;

    const PupilCounters &counters() const { return m_counters; }

    // The title of a group heading: "КЛАС ?" for ClassIndex 0, then "6 клас" ..
    // "11 клас", "9Ф клас", "10ф клас", "11ф клас".
    static QByteArray groupTitle(int classIndex);

private:
    // The body rows from row 1 on (none: one empty row). A value >= 0 is a
    // pupil's index in the source, EmptyRow an empty row, HeadingBase - g the
    // heading of group g.
    static constexpr std::int32_t EmptyRow = -1;
    static constexpr std::int32_t HeadingBase = -2;
    std::int32_t value(int row) const;

    const contest::RecordList<contest::TUchInfo> *m_source = nullptr;
    contest::Limits m_limits;
    std::vector<std::int32_t> m_rows;
    PupilCounters m_counters;
};

} // namespace stats
