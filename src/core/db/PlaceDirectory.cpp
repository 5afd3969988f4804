#include "PlaceDirectory.h"

#include "text/Cp1251.h"

std::vector<TNazva> PlaceDirectoryRows(const QList<ApplicationName> &applications) {
    std::vector<TNazva> rows;
    rows.reserve(static_cast<size_t>(applications.size()));
    for (const ApplicationName &application : applications) {
        if (application.CodeOfRegion < 0 || application.CodeOfRegion > 99 ||
            application.CodeOfPlace < 0 || application.CodeOfPlace > 999)
            continue;
        TNazva row;
        row.Code = contest::PlaceCode(application.CodeOfRegion, application.CodeOfPlace);
        row.Name = cp1251::encode(application.NameOfSchool);
        rows.push_back(std::move(row));
    }
    return rows;
}
