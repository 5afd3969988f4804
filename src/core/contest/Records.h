#pragma once
// The result records of a checking run and the lists that hold them.
//
//  - Records have no behaviour: a new record has every number 0 and every text
//    empty. Texts are Windows-1251 bytes of a fixed capacity; assigning a longer
//    text keeps its first N bytes. Tables are indexed from 1 (class 1..9 in the
//    order 6, 7, 8, 9, 10, 11, 9ф, 10ф, 11ф; task 1..30; letter 1..5 = А..Д).
//  - A RecordList owns its records; clearing it frees them. A record belongs to
//    one list only.
//  - RecordList::sort is the lists' own quicksort (QuickSort.h): records that
//    compare equal end up in the order it leaves (it is not stable), and that
//    order is written into the sorted pupil files, so it must not be replaced
//    by a library sort.

#include "QuickSort.h"
#include "Vocabulary.h"

#include "text/FixedText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace contest {

// A table indexed 1..N.
template <class T, int N> struct OneBased {
    std::array<T, N> items{};

    T &operator[](int i) { return items[static_cast<size_t>(i - 1)]; }
    const T &operator[](int i) const { return items[static_cast<size_t>(i - 1)]; }
    static constexpr int size() { return N; }

    friend bool operator==(const OneBased &, const OneBased &) = default;
};

constexpr int CodeCapacity = 5;
constexpr int ScoreBinCount = 15; // bins of ten points: [0,10), ..., [140,150]

// Statistics of one place, one region ("1".."25") or the whole contest ("00").
// The totals are never stored in a file: readers add them up.
struct TShkola {
    text::FixedText<CodeCapacity> Code;
    OneBased<std::int32_t, ClassCount> Pupils;
    std::int32_t PupilsTotal = 0;
    OneBased<double, ClassCount> ScoreSum;
    double ScoreSumTotal = 0;
    OneBased<std::int32_t, ClassCount> Good;
    std::int32_t GoodTotal = 0;
    OneBased<std::int32_t, ClassCount> Excellent;
    std::int32_t ExcellentTotal = 0;

    friend bool operator==(const TShkola &, const TShkola &) = default;
};

// Per class and task: pupils whose answer counted as right.
struct TZadacha {
    text::FixedText<CodeCapacity> Code;
    OneBased<OneBased<std::int32_t, TaskCount>, ClassCount> Correct;

    friend bool operator==(const TZadacha &, const TZadacha &) = default;
};

// Per class: the scores in 15 bins of ten points; a score of exactly 150 is in
// bin 15.
struct TBaly {
    text::FixedText<CodeCapacity> Code;
    OneBased<OneBased<std::int32_t, ScoreBinCount>, ClassCount> Bins;

    friend bool operator==(const TBaly &, const TBaly &) = default;
};

// Per class, task and letter: pupils who marked the letter.
struct TVidpovid {
    text::FixedText<CodeCapacity> Code;
    OneBased<OneBased<OneBased<std::int32_t, OptionCount>, TaskCount>, ClassCount> Marks;

    friend bool operator==(const TVidpovid &, const TVidpovid &) = default;
};

// One entry of the place directory: PlaceCode and the institution's name, a
// comma and its town (any length).
struct TNazva {
    text::FixedText<CodeCapacity> Code;
    QByteArray Name;

    friend bool operator==(const TNazva &, const TNazva &) = default;
};

constexpr int PlaceCodeCapacity = 8;
constexpr int PupilCodeCapacity = 8;
constexpr int NameCapacity = 20;

// One scored pupil (72 bytes: hundreds of thousands are held at once).
struct TUchInfo {
    text::FixedText<PlaceCodeCapacity> PlaceCode;
    text::FixedText<NameCapacity> Surname;
    text::FixedText<NameCapacity> FirstName;
    text::FixedText<PupilCodeCapacity> PupilCode;
    text::FixedText<KlasCapacity> Klas;
    double Score = 0;

    friend bool operator==(const TUchInfo &, const TUchInfo &) = default;
};

// Byte order of two texts: unsigned Windows-1251 bytes, at the first difference
// the smaller byte first, a prefix before the longer text; no case folding, no
// locale. Negative, 0 or positive.
int compareBytes(QByteArrayView a, QByteArrayView b);

// The comparators of the sorted lists: negative when a goes before b, 0 when
// they are equal for the order, positive when a goes after b; 0 at once when a
// and b are the same record.
// PlaceCode ascending, then PupilCode ascending.
int CompareUchInfoByCode(const TUchInfo &a, const TUchInfo &b);
// Score descending, then Surname ascending (nothing else is looked at).
int CompareUchInfoByScore(const TUchInfo &a, const TUchInfo &b);
// PupilsTotal descending.
int CompareShkolaByPupils(const TShkola &a, const TShkola &b);
// Records without pupils after all others (a without pupils goes after b even
// when b has none either); the others by average score descending, compared by
// cross-multiplying, never dividing.
int CompareShkolaByAverage(const TShkola &a, const TShkola &b);

// A list of records that owns them, indexed from 0.
template <class T> class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList &) = delete;
    RecordList &operator=(const RecordList &) = delete;
    RecordList(RecordList &&other) noexcept : m_items(std::move(other.m_items)) {}
    // Frees this list's records first (and tells whoever watches it).
    RecordList &operator=(RecordList &&other) noexcept {
        if (this != &other) {
            clear();
            m_items = std::move(other.m_items);
        }
        return *this;
    }
    ~RecordList() = default;

    // Appends a record (the list takes it over) and returns it.
    T *add(std::unique_ptr<T> record) {
        m_items.push_back(std::move(record));
        return m_items.back().get();
    }
    // Appends a new all-zero record and returns it.
    T *add() { return add(std::make_unique<T>()); }

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    T &operator[](int i) { return *m_items[static_cast<size_t>(i)]; }
    const T &operator[](int i) const { return *m_items[static_cast<size_t>(i)]; }
    T &last() { return *m_items.back(); }
    const T &last() const { return *m_items.back(); }
    void reserve(int n) { m_items.reserve(static_cast<size_t>(n)); }

    // Frees every record.
    void clear() {
        if (m_beforeClear)
            m_beforeClear();
        m_items.clear();
    }

    // The lists' quicksort. Records that compare equal stay in the order it
    // leaves them.
    template <class Compare> void sort(Compare compare) {
        if (m_items.size() > 1)
            quickSortRange(
                m_items.data(), 0, static_cast<std::ptrdiff_t>(m_items.size()) - 1,
                [](const std::unique_ptr<T> &item) -> const T & { return *item; }, compare);
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    // Called before the records are freed (the result store uses it to move
    // its references off ShkolaList).
    void setBeforeClear(std::function<void()> hook) { m_beforeClear = std::move(hook); }

private:
    std::vector<std::unique_ptr<T>> m_items;
    std::function<void()> m_beforeClear;
};

} // namespace contest
