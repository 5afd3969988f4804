#pragma once
// The names list of the registration tab: key and name of every application,
// sorted by name without regard to letter case in the default locale (as a
// word sort: apostrophes and hyphens do not count). Equal names stay separate
// entries; an entry is found by its key, never by its text.

#include "db/ApplicationsDb.h"

#include <QList>

namespace registration {

class NamesList {
public:
    // Replaces the entries, sorted; equal names keep their order.
    void reset(QList<db::ApplicationName> names);

    int size() const { return int(m_entries.size()); }
    const db::ApplicationName &at(int index) const { return m_entries.at(index); }
    const QList<db::ApplicationName> &entries() const { return m_entries; }

    // The index of the entry with this key; -1 when there is none.
    int indexOf(int codeOfRegion, int codeOfPlace) const;
    // Adds an entry at its sorted place (after equal names) and gives its index.
    int insert(const db::ApplicationName &name);
    // Removes the entry with this key; gives its index, -1 when there was none.
    int remove(int codeOfRegion, int codeOfPlace);

private:
    QList<db::ApplicationName> m_entries;
};

} // namespace registration
