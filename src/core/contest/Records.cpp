#include "Records.h"

#include <algorithm>

namespace contest {

int compareBytes(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        // memcmp compares as unsigned char.
        const int c = std::memcmp(a.data(), b.data(), static_cast<size_t>(n));
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareUchInfoByCode(const TUchInfo &a, const TUchInfo &b) {
    if (&a == &b)
        return 0;
    const int c = compareBytes(a.PlaceCode.view(), b.PlaceCode.view());
    if (c != 0)
        return c;
    return compareBytes(a.PupilCode.view(), b.PupilCode.view());
}

int CompareUchInfoByScore(const TUchInfo &a, const TUchInfo &b) {
    if (&a == &b)
        return 0;
    if (a.Score > b.Score)
        return -1;
    if (a.Score < b.Score)
        return 1;
    return compareBytes(a.Surname.view(), b.Surname.view());
}

int CompareShkolaByPupils(const TShkola &a, const TShkola &b) {
    if (&a == &b)
        return 0;
    if (a.PupilsTotal > b.PupilsTotal)
        return -1;
    if (a.PupilsTotal < b.PupilsTotal)
        return 1;
    return 0;
}

int CompareShkolaByAverage(const TShkola &a, const TShkola &b) {
    if (&a == &b)
        return 0;
    if (a.PupilsTotal == 0)
        return 1;
    if (b.PupilsTotal == 0)
        return -1;
    // Averages compared without dividing. Sums of scores are multiples of a
    // quarter point, so these products are exact in the extended type (and
    // in double for any realistic contest).
    const long double x =
        static_cast<long double>(b.PupilsTotal) * static_cast<long double>(a.ScoreSumTotal);
    const long double y =
        static_cast<long double>(a.PupilsTotal) * static_cast<long double>(b.ScoreSumTotal);
    if (x > y)
        return -1;
    if (x < y)
        return 1;
    return 0;
}

} // namespace contest
