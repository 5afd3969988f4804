#pragma once
// The contest's vocabulary: the nine class streams and their numbering, the rule
// for class texts read from files, grading against the limits, the 25 regions,
// the padded parts of a place code and the word after a number of schools.
// All texts are Windows-1251 bytes. Nothing here keeps state: grading takes the
// limits it grades against from its caller.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace contest {

constexpr int ClassCount = 9;   // class streams, ClassIndex 1..9
constexpr int TaskCount = 30;   // tasks of every stream
constexpr int OptionCount = 5;  // options А..Д of a task
constexpr int RegionCount = 25; // regions 1..25; 0 is all regions together
constexpr int KlasCapacity = 3; // bytes of a class field

// Canonical class text of a ClassIndex 1..9 ("6" .. "11ф"), bytes.
QByteArray classText(int classIndex);
// Caption "N клас" of a ClassIndex 1..9, bytes.
QByteArray classCaption(int classIndex);
// Suffix of the limit keys of the settings file: "6".."11", "9c", "10c", "11c".
QByteArray classKeySuffix(int classIndex);
// The options editor's display order of the streams as ClassIndex values:
// 6, 7, 8, 9, 9ф, 10, 10ф, 11, 11ф.
const std::array<int, ClassCount> &editorDisplayOrder();

// Every byte that is not a digit becomes "ф" (0xF4); same length as the input.
// Callers keep the first three bytes.
QByteArray NormalizeClassName(QByteArrayView text);
// The rule for one byte: a digit stays, anything else becomes "ф".
inline char normalizeClassByte(char ch) {
    return ch >= '0' && ch <= '9' ? ch : '\xF4';
}
// 1..9 for the known spellings, 1 for any other non-empty text, 0 for "".
int ClassIndexOf(QByteArrayView klas);
// True for the fifteen spellings of the special streams.
bool IsSpecialClass(QByteArrayView klas);

// Position k (1..5, the options А..Д) of an answer or a key entry, a mask of
// "0"/"1": a position beyond the end of the text reads as '0', not marked.
inline char markAt(QByteArrayView mask, int k) {
    return k >= 1 && k <= mask.size() ? mask[k - 1] : '0';
}

// Limits in points, indexed by ClassIndex 1..9 (slot 0 unused). A missing key
// of the settings reads as 105 and 75.
struct Limits {
    std::array<std::int32_t, ClassCount + 1> excellent{};
    std::array<std::int32_t, ClassCount + 1> good{};
    Limits();
};

// Grading, strictly greater than the limit; a class with ClassIndex 0 is never
// graded (false).
bool IsExcellent(QByteArrayView klas, double score, const Limits &limits);
bool IsGood(QByteArrayView klas, double score, const Limits &limits);
bool IsWinner(QByteArrayView klas, double score, const Limits &limits);

// Region name of a number 0..25 (bytes), empty for any other number.
QByteArray regionNameOf(int number);
// The region name of a number given as decimal text ("01" is 1); an empty name
// for numbers outside 0..25; nullopt when the text is no integer (the caller
// reports msg::notValidInteger).
std::optional<QByteArray> RegionName(QByteArrayView numberText);
// 1..25 for an exact region name, 0 for any other text.
int RegionIndex(QByteArrayView name);
// How views name one region: name + " область", but "Крим" and
// "Всі області разом" stand alone.
QByteArray regionDisplayName(int number);

// "07", "25", "100"; "005", "042", "1000": pad, never cut.
QByteArray ZeroPad2(std::int32_t n);
QByteArray ZeroPad3(std::int32_t n);
// PlaceCode of a region and a place number: ZeroPad2 + ZeroPad3.
QByteArray PlaceCode(std::int32_t region, std::int32_t place);
// True for a place code as answer file names carry it: exactly five ASCII
// digits. Only such a code may become a file name.
bool isPlaceCode(QByteArrayView code);
bool isPlaceCode(QStringView code);

// " школа", " школи" or " шкіл" by the last digit of n.
QByteArray SchoolCountSuffix(std::int32_t n);

} // namespace contest
