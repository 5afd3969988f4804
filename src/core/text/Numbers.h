#pragma once
// Number rules shared by every part of the system. File numbers never depend on
// the locale; screen numbers always follow QLocale() (the default locale).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace num {

// Whether v rounds to a 64-bit integer: a finite value inside that range.
// Numbers read from files are checked with it where they are read.
bool fitsInt64(double v);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// For a value that does not fit 64 bits the result is the nearer end of the
// range (0 for NaN): never an undefined cast, but no meaningful number either.
std::int64_t roundHalfEven(double v);
// Drops the fraction (towards zero); out of range as roundHalfEven.
std::int64_t trunc(double v);
// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0
// or the result does not fit 32 bits.
int mulDiv(int a, int b, int c);

// -v as the old platform computed it, in 32 bits: the most negative integer
// stays itself.
constexpr std::int32_t negate32(std::int32_t v) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

// The old platform's integer conversion: optional sign, then decimal digits, or
// hexadecimal digits after "$", "0x" or "0X". Nothing else, no blanks; a value
// outside 32 bits fails.
std::optional<std::int32_t> strToInt(QByteArrayView text);
std::optional<std::int32_t> strToInt(QStringView text);

// Integer and real fields of the data files.
QByteArray formatInt(std::int64_t v);
// 23 characters: sign or blank, d.dddddddddddddd, 'E', exponent sign, 4 digits;
// 150 -> " 1.50000000000000E+0002". For tests; the writers use formatRealTo.
QByteArray formatReal(double v);
constexpr int RealWidth = 23;
// The same into a buffer of RealWidth bytes (no terminating zero).
void formatRealTo(double v, char *out);
// Parses a whole token: optional sign and decimal digits.
std::optional<std::int64_t> parseIntToken(QByteArrayView token);
// Parses a whole token: a decimal number with '.' and an optional exponent. A
// value beyond the range of a double fails ("1E+9999"); one too small for it is 0.
std::optional<double> parseRealToken(QByteArrayView token);

// Screen form: general format, up to 15 significant digits, no trailing zeros,
// the default locale's decimal separator, no group separators.
QString formatGeneral(double v);
// An average shown to one decimal: Round(10 * sum / count) / 10; 0 without count.
double average1(double sum, double count);

} // namespace num
