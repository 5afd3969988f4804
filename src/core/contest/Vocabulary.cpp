/*
 * Holds the contest's fixed texts as Windows-1251 bytes, built once on first use by spellings(),
 * and the lookups that map between class indexes, class texts, region numbers and region names.
 * Class lookup compares a text with the six plain spellings and then the fifteen special ones.
 * Grading calls ClassIndexOf and reads the caller's Limits at that index. Place codes are put
 * together from zero-padded parts and checked as five ASCII digits.
 */
#include "Vocabulary.h"

#include "text/Cp1251.h"
#include "text/Numbers.h"

namespace contest {

namespace {

// Arrays of encoded texts built once. Each array's slot 0 lines up with index 0 of its lookup, so
// classText and regionNameOf index them directly.
struct Spellings {
    // Slot 0 is the empty text, so a ClassIndex 1..9 is used as the position without shifting.
    std::array<QByteArray, 10> canonical;
    // Laid out stream by stream: entries 0..4 are the 9 spellings, 5..9 the 10 ones, 10..14 the 11
    // ones, in the suffix order below.
    std::array<QByteArray, 15> special; // 9.., 10.., 11.. each in five spellings
    std::array<QByteArray, 26> regions;
};

const Spellings &spellings() {
    // The lambda runs once, on the first call; C++ makes that initialization thread-safe, and
    // later calls share the same table.
    static const Spellings s = [] {
        Spellings r;
        const char *canon[] = {"", "6", "7", "8", "9", "10", "11", "9ф", "10ф", "11ф"};
        for (int i = 0; i < 10; ++i)
            r.canonical[i] = cp1251::lit(canon[i]);
        // Cyrillic capital Ef, small ef, Latin small c, Cyrillic small es, small em.
        const char *suffixes[] = {"Ф", "ф", "c", "с", "м"};
        const char *streams[] = {"9", "10", "11"};
        // Builds each special spelling as stream plus suffix, e.g. s=1 and k=3 gives "10" followed
        // by the Cyrillic small es, stored at 1*5+3 = 8.
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 5; ++k)
                r.special[s * 5 + k] = cp1251::lit(streams[s]) + cp1251::lit(suffixes[k]);
        const char *names[] = {
            "Всі області разом", "Крим",           "Вінницька",   "Волинська",  "Дніпропетровська",
            "Донецька",          "Закарпатська",   "Житомирська", "Запорізька", "Івано-Франківська",
            "Київська",          "Кіровоградська", "Луганська",   "Львівська",  "Миколаївська",
            "Одеська",           "Полтавська",     "Рівненська",  "Сумська",    "Тернопільська",
            "Харківська",        "Херсонська",     "Хмельницька", "Черкаська",  "Чернівецька",
            "Чернігівська"};
        for (int i = 0; i < 26; ++i)
            r.regions[i] = cp1251::lit(names[i]);
        return r;
    }();
    return s;
}

} // namespace

QByteArray classText(int classIndex) {
    if (classIndex < 1 || classIndex > ClassCount)
        return {};
    return spellings().canonical[classIndex];
}

QByteArray classCaption(int classIndex) {
    return classText(classIndex) + cp1251::lit(" клас");
}

QByteArray classKeySuffix(int classIndex) {
    // Plain ASCII, with a Latin "c" for the special streams, unlike the Cyrillic texts used
    // elsewhere.
    static const char *suffixes[] = {"", "6", "7", "8", "9", "10", "11", "9c", "10c", "11c"};
    if (classIndex < 1 || classIndex > ClassCount)
        return {};
    return QByteArray(suffixes[classIndex]);
}

const std::array<int, ClassCount> &editorDisplayOrder() {
    static const std::array<int, ClassCount> order = {1, 2, 3, 4, 7, 5, 8, 6, 9};
    return order;
}

QByteArray NormalizeClassName(QByteArrayView text) {
    QByteArray out(text.data(), text.size());
    for (char &ch : out)
        ch = normalizeClassByte(ch);
    return out;
}

int ClassIndexOf(QByteArrayView klas) {
    const auto &s = spellings();
    // Only the six plain streams are matched here; "9ф".."11ф" are among the fifteen special
    // spellings below, so they are found there.
    for (int c = 1; c <= 6; ++c)
        if (klas == s.canonical[c])
            return c;
    for (int i = 0; i < 15; ++i)
        if (klas == s.special[i])
            return 7 + i / 5;
    return klas.isEmpty() ? 0 : 1;
}

bool IsSpecialClass(QByteArrayView klas) {
    for (const QByteArray &sp : spellings().special)
        if (klas == sp)
            return true;
    return false;
}

Limits::Limits() {
    // fill also writes slot 0, so it is reset below; grading never reads it, because ClassIndexOf
    // 0 returns false first.
    excellent.fill(105);
    good.fill(75);
    excellent[0] = 0;
    good[0] = 0;
}

bool IsExcellent(QByteArrayView klas, double score, const Limits &limits) {
    const int c = ClassIndexOf(klas);
    if (c < 1)
        return false;
    // With the defaults, 110 is excellent but exactly 105 is not.
    return score > limits.excellent[c];
}

bool IsGood(QByteArrayView klas, double score, const Limits &limits) {
    const int c = ClassIndexOf(klas);
    if (c < 1)
        return false;
    // The excellent test keeps the grades apart: with 105 and 75, a score of 80 is good, 110 is
    // only excellent, and 75 is neither.
    return score > limits.good[c] && !IsExcellent(klas, score, limits);
}

bool IsWinner(QByteArrayView klas, double score, const Limits &limits) {
    return IsExcellent(klas, score, limits) || IsGood(klas, score, limits);
}

QByteArray regionNameOf(int number) {
    if (number < 0 || number > RegionCount)
        return {};
    return spellings().regions[number];
}

std::optional<QByteArray> RegionName(QByteArrayView numberText) {
    const auto n = num::strToInt(numberText);
    if (!n)
        return std::nullopt;
    return regionNameOf(*n);
}

int RegionIndex(QByteArrayView name) {
    const auto &r = spellings().regions;
    for (int i = 1; i <= RegionCount; ++i)
        if (name == r[i])
            return i;
    return 0;
}

QByteArray regionDisplayName(int number) {
    // Numbers 0 and 1 take no suffix. Any number outside 0..25 gives an empty name, and no suffix
    // is added to it.
    if (number == 0 || number == 1)
        return regionNameOf(number);
    const QByteArray name = regionNameOf(number);
    return name.isEmpty() ? name : name + cp1251::lit(" область");
}

QByteArray ZeroPad2(std::int32_t n) {
    QByteArray s = QByteArray::number(n);
    // Example: 7 gives "07", 25 stays "25".
    return n < 10 ? "0" + s : s;
}

QByteArray ZeroPad3(std::int32_t n) {
    QByteArray s = QByteArray::number(n);
    if (n < 10)
        return "00" + s;
    if (n < 100)
        return "0" + s;
    return s;
}

QByteArray PlaceCode(std::int32_t region, std::int32_t place) {
    // Example: region 3 and place 17 give "03" + "017" = "03017", five digits while region < 100
    // and place < 1000.
    return ZeroPad2(region) + ZeroPad3(place);
}

bool isPlaceCode(QByteArrayView code) {
    if (code.size() != 5)
        return false;
    for (char ch : code)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

bool isPlaceCode(QStringView code) {
    // Characters outside Latin-1 become "?", which is no digit.
    return code.size() == 5 && isPlaceCode(code.toLatin1());
}

QByteArray SchoolCountSuffix(std::int32_t n) {
    // Only the last digit is looked at: 1 and 21 give " школа", 3 gives " школи", 5 and 10 give "
    // шкіл".
    const int r = n % 10;
    if (r == 1)
        return cp1251::lit(" школа");
    if (r >= 2 && r <= 4)
        return cp1251::lit(" школи");
    return cp1251::lit(" шкіл");
}

} // namespace contest
