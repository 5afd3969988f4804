/*
 * Sums the 16 count texts of each application into a [language][class] table and turns it into
 * display strings. readParticipantSums fetches the rows of one region or of all regions.
 * participantSums folds them through add, and participantStatsView formats the result for the
 * window. A register failure comes back unchanged, before any summing.
 */
#include "registration/ParticipantStats.h"

namespace registration {

std::int64_t ParticipantSums::classTotal(int column) const {
    return sums[0][size_t(column)] + sums[1][size_t(column)];
}

std::int64_t ParticipantSums::grandTotal() const {
    std::int64_t total = 0;
    for (int c = 0; c < ClassColumns; ++c)
        total += classTotal(c);
    return total;
}

void ParticipantSums::add(const db::ApplicationRow &row) {
    // The count columns hold every Ukrainian class first, then every Russian one. With eight
    // classes, language 1 and class index 2 read column FirstCountColumn + 10.
    for (int language = 0; language < 2; ++language)
        for (int c = 0; c < ClassColumns; ++c)
            sums[size_t(language)][size_t(c)] += countOf(row.texts[size_t(
                db::ApplicationRow::FirstCountColumn + language * ClassColumns + c)]);
}

ParticipantSums participantSums(const QList<db::ApplicationRow> &rows) {
    ParticipantSums out;
    for (const db::ApplicationRow &row : rows)
        out.add(row);
    return out;
}

db::DbResult<ParticipantSums> readParticipantSums(db::ApplicationsDb &db,
                                                  std::optional<int> region) {
    const db::DbResult<QList<db::ApplicationRow>> rows =
        region ? db.applicationsOfRegion(*region) : db.allApplications();
    if (!rows)
        return rows.error();
    return participantSums(*rows);
}

ParticipantStatsView participantStatsView(const QString &regionName, const ParticipantSums &sums) {
    ParticipantStatsView view;
    // The caption as the contest's office has always read it.
    view.caption = regionName.isEmpty() ? QStringLiteral("Статистика усіх областях")
                                        : QStringLiteral("Статистика по : ") + regionName;
    for (int language = 0; language < 2; ++language)
        for (int c = 0; c < ClassColumns; ++c) {
            const std::int64_t sum = sums.sums[size_t(language)][size_t(c)];
            // A zero sum leaves its cell empty, while the class totals below always show a number,
            // 0 included.
            view.cells[size_t(language)] << (sum == 0 ? QString() : QString::number(sum));
        }
    for (int c = 0; c < ClassColumns; ++c)
        view.classTotals << QString::number(sums.classTotal(c));
    // The grand total gets the same "Разом : " prefix the payment code uses.
    view.grandTotal = totalText(sums.grandTotal());
    return view;
}

} // namespace registration
