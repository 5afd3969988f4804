#pragma once
// The participant statistics of the registration tab: how many participants
// the stored applications announce per class and language, for one region or
// for all. Counts are the free texts of the register's 16 count columns; a
// text that is no integer (an empty one among them) counts 0. Sums are kept
// in 64 bits, so absurd counts cannot overflow them.
//
// Reading the register fails with its own text; nothing here shows anything.

#include "db/ApplicationsDb.h"
#include "registration/Payment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace registration {

// The sums, [language][class]: language 0 Ukrainian, 1 Russian; classes 7, 8,
// 9, 9ф, 10, 10ф, 11, 11ф.
struct ParticipantSums {
    std::array<std::array<std::int64_t, ClassColumns>, 2> sums{};

    // Ukrainian plus Russian of a class.
    std::int64_t classTotal(int column) const;
    // All 16 sums.
    std::int64_t grandTotal() const;
    // Adds the 16 counts of one application.
    void add(const db::ApplicationRow &row);
};

ParticipantSums participantSums(const QList<db::ApplicationRow> &rows);

// Reads the applications of a region (its number; a number no region has
// selects nothing), or of every region when none is given, and sums them.
db::DbResult<ParticipantSums> readParticipantSums(db::ApplicationsDb &db,
                                                  std::optional<int> region);

// What the statistics window shows.
struct ParticipantStatsView {
    QString caption; // "Статистика усіх областях" or "Статистика по : " and the name
    // The count cells, [language][class]: the sum, empty when it is 0.
    std::array<QStringList, 2> cells;
    QStringList classTotals; // per class; 0 shows as "0"
    QString grandTotal;      // "Разом : " and the total
};

// The view of the sums; an empty region name means every region.
ParticipantStatsView participantStatsView(const QString &regionName, const ParticipantSums &sums);

} // namespace registration
