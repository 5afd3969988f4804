/*
 * Implements the key-editing rules: reading one mark of an entry, flipping an option after padding
 * a short entry with "0", and picking which class a tile click edits.
 */
#include "KeyEditing.h"

namespace keyediting {

bool IsMarked(const QByteArray &entry, int option) {
    return contest::markAt(entry, option) == '1';
}

bool ToggleOption(QByteArray &entry, int option) {
    if (entry.size() < contest::OptionCount)
        entry.append(QByteArray(contest::OptionCount - entry.size(), '0'));
    // Option 1..5 maps to index 0..4; the padding above makes the entry at least OptionCount long,
    // so the index is in range.
    char &ch = entry[option - 1];
    ch = ch == '0' ? '1' : '0';
    return ch == '1';
}

// The loop stops one short of the last class, so class ClassCount - 1 is returned whether or not
// its own panel is selected.
int ToggleClass(const std::array<bool, contest::ClassCount> &selected) {
    for (int c = 0; c < contest::ClassCount - 1; ++c)
        if (selected[static_cast<size_t>(c)])
            return c;
    return contest::ClassCount - 1;
}

} // namespace keyediting
