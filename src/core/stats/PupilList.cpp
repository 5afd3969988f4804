/*
 * Builds the pupils page's row list and serves its cells. The rows are stored as indexes into a
 * TUchInfo list, plus negative codes for empty and heading rows. build() filters by place, special
 * class and winners, counts participants and grades, and either separates places by empty rows or
 * groups pupils by class index. Rows are read one-based, with row 0 holding the headings. The list
 * keeps a pointer to the source list, so that list must outlive it and must not shrink.
 */
#include "PupilList.h"

#include "text/Cp1251.h"
#include "text/Numbers.h"

#include <array>

namespace stats {

namespace {

// Every pupil starts with this score before the tasks are counted.
constexpr double StartingScore = 30;

// The groups of a grouped list: ClassIndex 0 (no class) to 9.
constexpr int GroupCount = contest::ClassCount + 1;
// The specialised streams 9ф, 10ф, 11ф.
constexpr int FirstSpecialGroup = 7;

// Widths are indexed by column, in the same order as headings().
constexpr std::array<int, PupilList::ColumnCount> Widths = {18, 69, 69, 130, 113, 45, 66};

} // namespace

QString specialsCaption() {
    return QStringLiteral(" Тільки спецкласи");
}

QString winnersCaption() {
    return QStringLiteral("Тільки переможці конкурсу");
}

QString groupedCaption() {
    return QStringLiteral(" Згрупувати по рівнях");
}

PupilList PupilList::build(const contest::RecordList<contest::TUchInfo> &source,
                           const PupilChoice &choice, const contest::Limits &limits) {
    PupilList list;
    list.m_source = &source;
    list.m_limits = limits;
    PupilCounters &counters = list.m_counters;
    // With no place chosen, every pupil passes.
    const auto passesPlace = [&choice](const contest::TUchInfo &pupil) {
        return !choice.place || pupil.PlaceCode == QByteArrayView(*choice.place);
    };
    // A shown pupil's grade counts; the mark itself is made when asked for.
    const auto show = [&](const contest::TUchInfo &pupil) {
        if (contest::IsExcellent(pupil.Klas.view(), pupil.Score, limits))
            ++counters.excellent;
        if (contest::IsGood(pupil.Klas.view(), pupil.Score, limits))
            ++counters.good;
    };
    const auto shown = [&](const contest::TUchInfo &pupil) {
        return !choice.winnersOnly || contest::IsWinner(pupil.Klas.view(), pupil.Score, limits);
    };
    const int n = source.count();

    if (!choice.grouped) {
        const contest::TUchInfo *previous = nullptr;
        for (int i = 0; i < n; ++i) {
            const contest::TUchInfo &pupil = source[i];
            if (!passesPlace(pupil))
                continue;
            if (choice.specialsOnly && !contest::IsSpecialClass(pupil.Klas.view()))
                continue;
            // Participants are counted before the winners filter. With winnersOnly, they therefore
            // include pupils who are not listed.
            ++counters.participants;
            if (!shown(pupil))
                continue;
            // Places stand apart by an empty row, unless winners are listed
            // by score.
            if (!choice.winnersOnly && previous && !(pupil.PlaceCode == previous->PlaceCode))
                list.m_rows.push_back(EmptyRow);
            list.m_rows.push_back(i);
            show(pupil);
            previous = &pupil;
        }
        return list;
    }

    // Grouped: the pupils of each class stream in source order, one scan.
    const int firstGroup = choice.specialsOnly ? FirstSpecialGroup : 0;
    std::array<std::vector<std::int32_t>, GroupCount> groups;
    for (int i = 0; i < n; ++i) {
        const contest::TUchInfo &pupil = source[i];
        if (!passesPlace(pupil))
            continue;
        // The class index is used directly as an array index into GroupCount slots, so it must
        // fall in 0..GroupCount-1.
        const int group = contest::ClassIndexOf(pupil.Klas.view());
        if (group < firstGroup)
            continue;
        ++counters.participants;
        if (!shown(pupil))
            continue;
        groups[static_cast<size_t>(group)].push_back(i);
        show(pupil);
    }
    // Each group adds its members plus a heading and, after the first group, one empty row. This
    // reserves one slot more than is needed.
    size_t rows = 0;
    for (int g = firstGroup; g < GroupCount; ++g)
        rows += groups[static_cast<size_t>(g)].size() + 2;
    list.m_rows.reserve(rows);
    // A heading is written for every group from firstGroup on, even when the group has no members.
    for (int g = firstGroup; g < GroupCount; ++g) {
        if (g > firstGroup)
            list.m_rows.push_back(EmptyRow);
        // Headings store HeadingBase - g, and cellBytes recovers g by subtracting again. kind()
        // takes any value of 0 or more as a pupil index, so these codes must stay negative and
        // differ from EmptyRow.
        list.m_rows.push_back(HeadingBase - g);
        std::vector<std::int32_t> &members = groups[static_cast<size_t>(g)];
        list.m_rows.insert(list.m_rows.end(), members.begin(), members.end());
        // Swapping with an empty vector frees the group's storage once it has been copied.
        std::vector<std::int32_t>().swap(members);
    }
    return list;
}

int PupilList::columnWidth(int column) {
    return column >= 0 && column < ColumnCount ? Widths[static_cast<size_t>(column)] : 0;
}

QStringList PupilList::headings() {
    return {QString(),
            QStringLiteral("Код місця"),
            QStringLiteral("Код учня"),
            QStringLiteral("Прізвище"),
            QStringLiteral("Ім'я"),
            QStringLiteral("Клас"),
            QStringLiteral("Сума балів")};
}

QByteArray PupilList::groupTitle(int classIndex) {
    if (classIndex == 0)
        return cp1251::lit("КЛАС ?");
    // The heading of the first special stream has always been written with a
    // capital letter.
    if (classIndex == FirstSpecialGroup)
        return cp1251::lit("9Ф клас");
    return contest::classCaption(classIndex);
}

std::int32_t PupilList::value(int row) const {
    if (m_rows.empty())
        return EmptyRow;
    // Rows are one-based, so row r reads slot r - 1. Callers check the range first.
    return m_rows[static_cast<size_t>(row - 1)];
}

PupilList::RowKind PupilList::kind(int row) const {
    // Only rows 1..rowCount()-1 are looked up. Row 0 and anything out of range count as empty.
    if (row < 1 || row >= rowCount())
        return RowKind::Empty;
    const std::int32_t v = value(row);
    if (v >= 0)
        return pupil(row) ? RowKind::Pupil : RowKind::Empty;
    return v == EmptyRow ? RowKind::Empty : RowKind::Heading;
}

const contest::TUchInfo *PupilList::pupil(int row) const {
    if (row < 1 || row >= rowCount() || !m_source)
        return nullptr;
    const std::int32_t v = value(row);
    return v >= 0 && v < m_source->count() ? &(*m_source)[v] : nullptr;
}

QByteArray PupilList::mark(const contest::TUchInfo &pupil) const {
    // Later tests override earlier ones. A starting score of 30 gives "!" whatever the grade, and
    // good outranks excellent when both hold.
    QByteArray mark;
    if (contest::IsExcellent(pupil.Klas.view(), pupil.Score, m_limits))
        mark = "**";
    if (contest::IsGood(pupil.Klas.view(), pupil.Score, m_limits))
        mark = "*";
    if (pupil.Score == StartingScore)
        mark = "!";
    return mark;
}

QByteArray PupilList::cellBytes(int row, int column) const {
    if (column < 0 || column >= ColumnCount)
        return {};
    // Row 0 holds the headings, encoded back to CP1251 so every cell has one byte form.
    if (row == 0)
        return cp1251::encode(headings()[column]);
    if (const contest::TUchInfo *p = pupil(row)) {
        switch (column) {
        case MarkColumn:
            return mark(*p);
        case PlaceColumn:
            return p->PlaceCode.bytes();
        case PupilCodeColumn:
            return p->PupilCode.bytes();
        case SurnameColumn:
            return p->Surname.bytes();
        case FirstNameColumn:
            return p->FirstName.bytes();
        case ClassColumn:
            return p->Klas.bytes();
        default:
            return cp1251::encode(num::formatGeneral(p->Score));
        }
    }
    // A heading row shows its group title only in the place column; its other cells are blank.
    if (kind(row) == RowKind::Heading && column == PlaceColumn)
        return groupTitle(HeadingBase - value(row));
    return {};
}

QString PupilList::cell(int row, int column) const {
    // The score is formatted directly as a QString, skipping the round trip through CP1251 bytes.
    if (column == ScoreColumn)
        if (const contest::TUchInfo *p = pupil(row))
            return num::formatGeneral(p->Score);
    return cp1251::decode(cellBytes(row, column));
}

} // namespace stats
