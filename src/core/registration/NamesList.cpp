/*
 * Keeps the names list sorted under one collator rule. reset sorts the whole list stably. insert
 * finds each new position with upper_bound using the same comparison, so the order holds without
 * sorting again. indexOf and remove find entries by key with a linear scan, so equal names never
 * mix up lookups.
 */
#include "registration/NamesList.h"

#include <QCollator>
#include <algorithm>

namespace registration {

namespace {

QCollator &collator() {
    // The default locale can change (tests pin it): made for each sort.
    static thread_local QCollator c;
    // The collator is rebuilt from the current default locale on each call, so a changed locale
    // applies to the next sort or insert.
    c = QCollator(QLocale());
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setIgnorePunctuation(true);
    return c;
}

} // namespace

void NamesList::reset(QList<db::ApplicationName> names) {
    const QCollator &c = collator();
    std::stable_sort(names.begin(), names.end(),
                     [&c](const db::ApplicationName &a, const db::ApplicationName &b) {
                         return c.compare(a.NameOfSchool, b.NameOfSchool) < 0;
                     });
    m_entries = std::move(names);
}

int NamesList::indexOf(int codeOfRegion, int codeOfPlace) const {
    for (int i = 0; i < size(); ++i)
        if (m_entries[i].CodeOfRegion == codeOfRegion && m_entries[i].CodeOfPlace == codeOfPlace)
            return i;
    return -1;
}

int NamesList::insert(const db::ApplicationName &name) {
    const QCollator &c = collator();
    const auto at =
        std::upper_bound(m_entries.begin(), m_entries.end(), name,
                         [&c](const db::ApplicationName &a, const db::ApplicationName &b) {
                             return c.compare(a.NameOfSchool, b.NameOfSchool) < 0;
                         });
    // upper_bound places the new entry after every equal name. With names A, B, B, inserting
    // another B gives index 3.
    const int index = int(at - m_entries.begin());
    m_entries.insert(index, name);
    return index;
}

int NamesList::remove(int codeOfRegion, int codeOfPlace) {
    const int index = indexOf(codeOfRegion, codeOfPlace);
    if (index >= 0)
        m_entries.removeAt(index);
    return index;
}

} // namespace registration
