/*
 * Converts between Windows-1251 bytes and UTF-16 text at one byte per character, so decode and
 * encode always return as many units as they were given. Bytes below 0x80 stand for themselves,
 * 0xC0..0xFF are one unbroken run of 64 letters, and only the 64 bytes between go through kHigh.
 * canEncode and lit are built on encode, while toUpper works on the bytes directly without
 * converting them.
 */
#include "Cp1251.h"

#include <array>

namespace {

// Unicode of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

char16_t toUnicode(unsigned char b) {
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return char16_t(0x0410 + (b - 0xC0));
    return kHigh[b - 0x80];
}

// Returns the byte for a character, or -1 when the code page lacks it.
int toByte(char16_t c) {
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    // A linear search of the 64 table entries, where the first match wins.
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace cp1251 {

QString decode(QByteArrayView bytes) {
    // An uninitialized buffer is enough because the loop writes every one of the bytes.size()
    // slots.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray encode(QStringView text, bool *ok) {
    QByteArray out(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = toByte(text[i].unicode());
        if (b < 0) {
            all = false;
            // A '?' keeps the character's position, so the output still has one byte per UTF-16
            // unit.
            out[i] = '?';
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    if (ok)
        *ok = all;
    return out;
}

bool canEncode(QStringView text) {
    // The encoded bytes are thrown away; only the flag is wanted.
    bool ok = false;
    encode(text, &ok);
    return ok;
}

QByteArray lit(const char *utf8) {
    // A character outside the code page silently becomes '?', because no flag is asked for.
    return encode(QString::fromUtf8(utf8));
}

QByteArray toUpper(QByteArrayView bytes) {
    QByteArray out(bytes.data(), bytes.size());
    for (char &ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        // Lower-case letters sit 32 above their capitals: ASCII 'a' is 'A' + 32, and 0xE0..0xFF
        // map to 0xC0..0xDF.
        if (b >= 'a' && b <= 'z')
            ch = static_cast<char>(b - 32);
        else if (b >= 0xE0)
            ch = static_cast<char>(b - 32);
        else if (b == 0xB3 || b == 0xBA || b == 0xBF || b == 0xB4 || b == 0xB8 || b == 0xA2)
            // і є ї ґ ё ў
            ch = static_cast<char>(b == 0xB3   ? 0xB2
                                   : b == 0xBA ? 0xAA
                                   : b == 0xBF ? 0xAF
                                   : b == 0xB4 ? 0xA5
                                   : b == 0xB8 ? 0xA8
                                               : 0xA1);
    }
    return out;
}

} // namespace cp1251
