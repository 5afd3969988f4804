/*
 * Adds one search text to a short history, newest first, skipping case-only repeats.
 */
#include "SearchHistory.h"

namespace entry {

void SearchHistory::add(const QString &text) {
    if (text.isEmpty())
        return;
    for (const QString &item : std::as_const(m_items))
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return;
    m_items.prepend(text);
    // The eleventh distinct text pushes out the oldest, at the end.
    while (m_items.size() > Capacity)
        m_items.removeLast();
}

} // namespace entry
