#pragma once
// The answer-key editing rules of the options editor, free of any window.
// An entry of the key holds up to five characters, one per option А..Д; a
// position the entry lacks reads as "0" (not marked).

#include "contest/Vocabulary.h"

#include <QByteArray>
#include <array>

namespace keyediting {

// True when option 1..5 of the entry is "1".
bool IsMarked(const QByteArray &entry, int option);

// Toggles option 1..5: a short entry is first filled up with "0" to five
// characters; a "0" becomes "1", any other character becomes "0". Returns
// whether the option is now marked.
bool ToggleOption(QByteArray &entry, int option);

// The class number 0..8 that a toggle changes, given which class panels are
// selected (indexed by class number): the first selected of 6, 7, 8, 9, 10,
// 11, 9ф, 10ф, and 11ф when none of those is.
int ToggleClass(const std::array<bool, contest::ClassCount> &selected);

// An option tile's tag is task * 10 + option.
constexpr int OptionTag(int task, int option) {
    return task * 10 + option;
}
constexpr int TaskOfTag(int tag) {
    return tag / 10;
}
constexpr int OptionOfTag(int tag) {
    return tag % 10;
}

} // namespace keyediting
