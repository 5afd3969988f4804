#pragma once
// The lists' quicksort, in one place for every list it orders: RecordList::sort
// sorts its record pointers with it, and the sorted pupil files replay it on an
// array of pupils or of their positions (formats/SortedGreatFiles.cpp, also on
// several threads). Records that compare equal end in the order it leaves them
// (it is not stable), and the sorted pupil files hold that order, so every
// sort that must give the lists' order goes through these two functions.
//
// An item is a record or stands for one (a pointer, a position): `record(item)`
// gives the record. The pivot of a range is the record in its middle when the
// range is started: a reference to it when items stand for records (it does not
// move while they do), a copy when the items are the records themselves (the
// comparators of such records give 0 for a record and its copy).

#include <QtGlobal>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace contest {

// One step: partitions [l, r] around its middle record and gives the two parts
// left to sort, [l, j] and [i, r]. They never overlap, and what a part becomes
// depends only on its own items, so the parts may be sorted in any order, on
// any thread, and the items end the same.
template <class Item, class RecordOf, class Compare>
Q_ALWAYS_INLINE void quickSortPartition(Item *items, std::ptrdiff_t l, std::ptrdiff_t r,
                                        RecordOf record, Compare compare, std::ptrdiff_t &i,
                                        std::ptrdiff_t &j) {
    using Record = std::remove_cvref_t<decltype(record(items[l]))>;
    using Pivot = std::conditional_t<std::is_same_v<Item, Record>, const Record, const Record &>;
    i = l;
    j = r;
    Pivot p = record(items[(l + r) >> 1]);
    do {
        // The bounds only matter for a comparator that contradicts itself; a
        // sound one stops at the pivot.
        while (i < r && compare(record(items[i]), p) < 0)
            ++i;
        while (j > l && compare(record(items[j]), p) > 0)
            --j;
        if (i <= j) {
            std::swap(items[i], items[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// Sorts [l, r] on this thread: the smaller part first (to keep the nesting
// shallow), the larger in the loop.
template <class Item, class RecordOf, class Compare>
void quickSortRange(Item *items, std::ptrdiff_t l, std::ptrdiff_t r, RecordOf record,
                    Compare compare) {
    for (;;) {
        std::ptrdiff_t i = 0;
        std::ptrdiff_t j = 0;
        quickSortPartition(items, l, r, record, compare, i, j);
        if (j - l < r - i) {
            if (l < j)
                quickSortRange(items, l, j, record, compare);
            if (i >= r)
                return;
            l = i;
        } else {
            if (i < r)
                quickSortRange(items, i, r, record, compare);
            if (l >= j)
                return;
            r = j;
        }
    }
}

} // namespace contest
