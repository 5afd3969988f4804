/*
 * Builds the place directory in one pass over the register's names, keeping input order and
 * dropping any key that cannot form a five-digit place code.
 */
#include "PlaceDirectory.h"

#include "text/Cp1251.h"

namespace db {

std::vector<contest::TNazva> placeDirectoryRows(const QList<ApplicationName> &applications) {
    std::vector<contest::TNazva> rows;
    // The input size is an upper bound on the output; entries skipped below only leave spare
    // capacity.
    rows.reserve(static_cast<size_t>(applications.size()));
    for (const ApplicationName &application : applications) {
        if (application.CodeOfRegion < 0 || application.CodeOfRegion > 99 ||
            application.CodeOfPlace < 0 || application.CodeOfPlace > 999)
            continue;
        contest::TNazva row;
        row.Code = contest::PlaceCode(application.CodeOfRegion, application.CodeOfPlace);
        row.Name = cp1251::encode(application.NameOfSchool);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace db
