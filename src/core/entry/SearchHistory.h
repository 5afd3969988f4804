#pragma once
// One search history of the entry program (pupil codes, surnames or first
// names searched for during one run): at most ten texts, the most recently
// added first, never two texts that differ only in letter case. A text that is
// already there keeps its place.

#include <QString>
#include <QStringList>

namespace entry {

class SearchHistory {
public:
    static constexpr int Capacity = 10;

    // Adds a text that takes part in a search; an empty text is never added.
    void add(const QString &text);
    const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
};

} // namespace entry
