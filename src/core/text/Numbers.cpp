#include "Numbers.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace num {

namespace {

// 2^63: the first double beyond the 64-bit integers; every double below it in
// magnitude is a whole number or rounds within the range.
constexpr double Int64Limit = 9223372036854775808.0;

std::int64_t clampedToInt64(double r) {
    if (fitsInt64(r))
        return static_cast<std::int64_t>(r);
    if (std::isnan(r))
        return 0;
    return r < 0 ? std::numeric_limits<std::int64_t>::min()
                 : std::numeric_limits<std::int64_t>::max();
}

} // namespace

bool fitsInt64(double v) {
    return v >= -Int64Limit && v < Int64Limit;
}

std::int64_t roundHalfEven(double v) {
    const double fl = std::floor(v);
    const double diff = v - fl;
    double r;
    if (diff > 0.5)
        r = fl + 1.0;
    else if (diff < 0.5)
        r = fl;
    else
        r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    return clampedToInt64(r);
}

std::int64_t trunc(double v) {
    return clampedToInt64(std::trunc(v));
}

int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t q = p / c;
    const std::int64_t rem = p % c;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (rem != 0) {
        const std::int64_t twice = 2 * (rem < 0 ? -rem : rem);
        const std::int64_t absC = c < 0 ? -static_cast<std::int64_t>(c) : c;
        if (twice >= absC)
            q += ((p < 0) != (c < 0)) ? -1 : 1;
    }
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

std::optional<std::int32_t> strToInt(QByteArrayView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char ch = text[i];
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal may spell the whole 32-bit pattern ($FFFFFFFF is -1).
        std::int32_t bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return negative ? negate32(bits) : bits;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> strToInt(QStringView text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    return strToInt(QByteArrayView(text.toLatin1()));
}

QByteArray formatInt(std::int64_t v) {
    return QByteArray::number(static_cast<qlonglong>(v));
}

namespace {

void formatRealSlow(double v, char *out) {
    char buf[64];
    const double a = std::fabs(v);
    // d.ddddddddddddddde[+-]xx: 15 significant digits, rounded to nearest.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const char *e =
        static_cast<const char *>(std::memchr(buf, 'e', static_cast<size_t>(res.ptr - buf)));
    out[0] = v < 0 ? '-' : ' ';
    std::memcpy(out + 1, buf, 16);
    out[17] = 'E';
    int exponent = 0;
    std::from_chars(e + 2, res.ptr, exponent);
    if (a == 0.0)
        exponent = 0;
    out[18] = e[1] == '-' && exponent != 0 ? '-' : '+';
    for (int i = 22; i >= 19; --i) {
        out[i] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    }
}

// Scores are multiples of a quarter point from 0 to 150: their 601 texts are
// made once by the general path and copied from then on.
constexpr int QuarterTexts = 601;
const std::array<std::array<char, RealWidth>, QuarterTexts> &quarterTexts() {
    static const auto texts = [] {
        std::array<std::array<char, RealWidth>, QuarterTexts> t{};
        for (int i = 0; i < QuarterTexts; ++i)
            formatRealSlow(i / 4.0, t[static_cast<size_t>(i)].data());
        return t;
    }();
    return texts;
}

} // namespace

void formatRealTo(double v, char *out) {
    const double quarters = v * 4.0;
    if (quarters >= 0.0 && quarters < QuarterTexts &&
        quarters == static_cast<double>(static_cast<int>(quarters))) {
        std::memcpy(out, quarterTexts()[static_cast<size_t>(quarters)].data(), RealWidth);
        return;
    }
    formatRealSlow(v, out);
}

QByteArray formatReal(double v) {
    QByteArray out(RealWidth, Qt::Uninitialized);
    formatRealTo(v, out.data());
    return out;
}

std::optional<std::int64_t> parseIntToken(QByteArrayView token) {
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i >= token.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        const char ch = token[i];
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > 0x7FFFFFFFFFFFLL)
            return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {

// The form every real of the data files is written in, "1.50000000000000E+0002"
// (after its blank or sign): fifteen digits and a small exponent. Such a value
// is m * 10^k with m below 2^53 and |k| <= 22, where one multiplication or
// division of two exact doubles is correctly rounded: the same double as the
// general parser gives, without it.
std::optional<double> parseFileReal(QByteArrayView t) {
    if (t.size() != 22 || t[1] != '.' || t[16] != 'E' || (t[17] != '+' && t[17] != '-'))
        return std::nullopt;
    std::int64_t m = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 1)
            continue;
        const unsigned d = static_cast<unsigned char>(t[i]) - '0';
        if (d > 9)
            return std::nullopt;
        m = m * 10 + d;
    }
    int e = 0;
    for (int i = 18; i < 22; ++i) {
        const unsigned d = static_cast<unsigned char>(t[i]) - '0';
        if (d > 9)
            return std::nullopt;
        e = e * 10 + static_cast<int>(d);
    }
    const int k = (t[17] == '-' ? -e : e) - 14;
    if (k < -22 || k > 22)
        return std::nullopt;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double mantissa = static_cast<double>(m);
    return k >= 0 ? mantissa * powers[k] : mantissa / powers[-k];
}

} // namespace

std::optional<double> parseRealToken(QByteArrayView token) {
    if (!token.isEmpty()) {
        const bool negative = token[0] == '-';
        const QByteArrayView body = negative || token[0] == '+' ? token.sliced(1) : token;
        if (const auto v = parseFileReal(body))
            return negative ? -*v : *v;
    }
    // Check the grammar first; from_chars alone would accept "inf" or "nan".
    // On the way, the power of ten of the first significant digit, which tells
    // a value too large for a double from one too small.
    qsizetype i = 0;
    const qsizetype n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-'))
        ++i;
    const qsizetype mantStart = i;
    int digits = 0;
    std::int64_t magnitude = 0; // the power of ten of the first nonzero digit
    bool significant = false;
    while (i < n && token[i] >= '0' && token[i] <= '9') {
        if (significant)
            ++magnitude;
        else if (token[i] != '0')
            significant = true;
        ++i;
        ++digits;
    }
    if (i < n && token[i] == '.') {
        ++i;
        while (i < n && token[i] >= '0' && token[i] <= '9') {
            if (!significant) {
                --magnitude;
                significant = token[i] != '0';
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            negativeExponent = token[i++] == '-';
        int expDigits = 0;
        std::int64_t exponent = 0;
        while (i < n && token[i] >= '0' && token[i] <= '9') {
            exponent = std::min<std::int64_t>(exponent * 10 + (token[i] - '0'), 1'000'000);
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != n)
        return std::nullopt;
    double v = 0;
    const char *begin = token.data() + mantStart;
    auto r = std::from_chars(begin, token.data() + n, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large for a double is no number; too small reads 0.
        if (magnitude > 0)
            return std::nullopt;
        v = 0;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    if (mantStart > 0 && token[0] == '-')
        v = -v;
    return v;
}

QString formatGeneral(double v) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', 15);
}

double average1(double sum, double count) {
    if (count == 0)
        return 0;
    return static_cast<double>(roundHalfEven(10.0 * sum / count)) / 10.0;
}

} // namespace num
