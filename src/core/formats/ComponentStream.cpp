/*
 * Writes and reads a tagged binary value stream: four signature bytes, then values each led by one
 * tag byte, with numbers little-endian. The writer appends to a byte buffer, choosing the shortest
 * integer form and a string form by the text's content. The reader walks the same bytes with a
 * position and checks each tag against what the caller asks for. On any problem it returns false
 * and keeps the first error text. A list is a TagList byte, its items and a TagNull byte, so a
 * reader calls readListBegin, loops on peekListEnd, then calls readListEnd.
 */
#include "ComponentStream.h"

#include "StreamMessages.h"
#include "text/Cp1251.h"

#include <algorithm>

namespace formats {

namespace {

// The tag byte before each value; the reader also accepts the wide and UTF-8 string forms, and of
// the two the writer emits only UTF-8.
enum Tag : unsigned char {
    TagNull = 0x00,
    TagList = 0x01,
    TagInt8 = 0x02,
    TagInt16 = 0x03,
    TagInt32 = 0x04,
    TagString = 0x06,
    TagLString = 0x0C,
    TagWString = 0x12,
    TagUtf8String = 0x14,
};

const char Signature[4] = {'T', 'P', 'F', '0'};

bool isPlainAscii(QByteArrayView text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

} // namespace

// ---- writer ------------------------------------------------------------------------

void CompStreamWriter::putLe(std::uint32_t v, int size) {
    // Low byte first: 0x1234 with size 2 appends 34 12.
    for (int i = 0; i < size; ++i)
        m_bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void CompStreamWriter::writeSignature() {
    m_bytes.append(Signature, 4);
}

void CompStreamWriter::writeListBegin() {
    m_bytes.append(static_cast<char>(TagList));
}

void CompStreamWriter::writeListEnd() {
    m_bytes.append(static_cast<char>(TagNull));
}

namespace {

// Puts v with its tag at `out`; returns where the next value goes.
char *putTaggedInteger(char *out, std::int32_t v) {
    const auto bits = static_cast<std::uint32_t>(v);
    int size = 4;
    // Example: 100 takes TagInt8 and one byte, 200 takes TagInt16 with C8 00, and 70000 takes
    // TagInt32 with four bytes. A negative value keeps its two's-complement low bytes, so -1 is
    // TagInt8 FF.
    if (v >= -128 && v <= 127) {
        *out = static_cast<char>(TagInt8);
        size = 1;
    } else if (v >= -32768 && v <= 32767) {
        *out = static_cast<char>(TagInt16);
        size = 2;
    } else {
        *out = static_cast<char>(TagInt32);
    }
    for (int i = 0; i < size; ++i)
        out[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out + 1 + size;
}

} // namespace

void CompStreamWriter::writeInteger(std::int32_t v) {
    // One tag byte plus at most four value bytes.
    char tagged[5];
    m_bytes.append(tagged, putTaggedInteger(tagged, v) - tagged);
}

void CompStreamWriter::writeIntegers(const std::int32_t *values, qsizetype count) {
    // A file of counts holds millions: they go in a block at a time.
    constexpr qsizetype Block = 256;
    // Each value takes at most five bytes, so a block of 256 fits; 600 values go as blocks of 256,
    // 256 and 88.
    char tagged[5 * Block];
    for (qsizetype from = 0; from < count; from += Block) {
        char *out = tagged;
        for (qsizetype i = from; i < std::min(count, from + Block); ++i)
            out = putTaggedInteger(out, values[i]);
        m_bytes.append(tagged, out - tagged);
    }
}

void CompStreamWriter::writeString(QByteArrayView text) {
    // Any byte 0x80 or above sends the text down the UTF-8 path below.
    if (isPlainAscii(text)) {
        // 255 is the largest length one byte can hold; a longer ASCII text takes a four-byte
        // length.
        if (text.size() <= 255) {
            m_bytes.append(static_cast<char>(TagString));
            putLe(static_cast<std::uint32_t>(text.size()), 1);
        } else {
            m_bytes.append(static_cast<char>(TagLString));
            putLe(static_cast<std::uint32_t>(text.size()), 4);
        }
        m_bytes.append(text.data(), text.size());
        return;
    }
    // Non-ASCII bytes are read as Windows-1251 and stored as UTF-8 with the UTF-8 length, which
    // can exceed the input's, since each Cyrillic letter takes two bytes.
    const QByteArray utf8 = cp1251::decode(text).toUtf8();
    m_bytes.append(static_cast<char>(TagUtf8String));
    putLe(static_cast<std::uint32_t>(utf8.size()), 4);
    m_bytes.append(utf8);
}

// ---- reader ------------------------------------------------------------------------

bool CompStreamReader::fail(QString text) {
    // Only the first error is kept, so a later failure while callers unwind does not hide the
    // cause; the false return lets callers write return fail(...).
    if (m_error.isEmpty())
        m_error = std::move(text);
    return false;
}

bool CompStreamReader::take(qsizetype n, QByteArrayView &out) {
    // Comparing with the bytes left, not m_pos + n, keeps a huge n from overflowing; a negative n,
    // such as a length read as int32, fails here.
    if (n < 0 || n > m_bytes.size() - m_pos)
        return fail(streammsg::streamReadError());
    // The position moves only on success, so a failed take leaves it where it was.
    out = m_bytes.sliced(m_pos, n);
    m_pos += n;
    return true;
}

bool CompStreamReader::takeLe(int size, std::uint32_t &out) {
    QByteArrayView b;
    if (!take(size, b))
        return false;
    out = 0;
    for (int i = 0; i < size; ++i)
        out |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    return true;
}

bool CompStreamReader::readSignature() {
    QByteArrayView b;
    if (!take(4, b))
        return false;
    if (b != QByteArrayView(Signature, 4))
        return fail(streammsg::invalidStreamFormat());
    return true;
}

bool CompStreamReader::readListBegin() {
    std::uint32_t tag = 0;
    if (!takeLe(1, tag))
        return false;
    if (tag != TagList)
        return fail(streammsg::invalidPropertyValue());
    return true;
}

bool CompStreamReader::peekListEnd(bool *atEnd) {
    // Looks at the next tag without moving, so the item loop can stop before readListEnd takes it;
    // running out of bytes here is a failure, not the end of the list.
    if (m_pos >= m_bytes.size())
        return fail(streammsg::streamReadError());
    *atEnd = static_cast<unsigned char>(m_bytes[m_pos]) == TagNull;
    return true;
}

bool CompStreamReader::readListEnd() {
    std::uint32_t tag = 0;
    if (!takeLe(1, tag))
        return false;
    if (tag != TagNull)
        return fail(streammsg::invalidPropertyValue());
    return true;
}

bool CompStreamReader::readInteger(std::int32_t &out) {
    std::uint32_t tag = 0;
    if (!takeLe(1, tag))
        return false;
    std::uint32_t v = 0;
    switch (tag) {
    case TagInt8:
        if (!takeLe(1, v))
            return false;
        // The cast sign-extends: byte FF gives -1, while TagInt16 with C8 00 gives 200.
        out = static_cast<std::int8_t>(v);
        return true;
    case TagInt16:
        if (!takeLe(2, v))
            return false;
        out = static_cast<std::int16_t>(v);
        return true;
    case TagInt32:
        if (!takeLe(4, v))
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    default:
        return fail(streammsg::invalidPropertyValue());
    }
}

bool CompStreamReader::readString(QByteArray &out) {
    std::uint32_t tag = 0;
    if (!takeLe(1, tag))
        return false;
    std::uint32_t len = 0;
    QByteArrayView payload;
    switch (tag) {
    case TagString:
        // A one-byte length, so this form holds at most 255 bytes.
        if (!takeLe(1, len) || !take(len, payload))
            return false;
        out = payload.toByteArray();
        return true;
    case TagLString:
        // Lengths come from the file: a negative or oversized one is a
        // damaged file, checked before anything is taken.
        if (!takeLe(4, len) || !take(static_cast<std::int32_t>(len), payload))
            return false;
        out = payload.toByteArray();
        return true;
    case TagUtf8String:
        if (!takeLe(4, len) || !take(static_cast<std::int32_t>(len), payload))
            return false;
        out = cp1251::encode(QString::fromUtf8(payload));
        return true;
    case TagWString: {
        if (!takeLe(4, len))
            return false;
        const auto units = static_cast<std::int32_t>(len);
        // Units are checked against half the bytes left before doubling, so the multiplication
        // cannot overflow and a negative or too-large count fails as a read error.
        if (units < 0 || units > (m_bytes.size() - m_pos) / 2 ||
            !take(qsizetype(units) * 2, payload))
            return fail(streammsg::streamReadError());
        QString text(units, Qt::Uninitialized);
        // Each pair of bytes is one UTF-16 unit, low byte first; the text is then encoded to
        // Windows-1251, as the UTF-8 form is.
        for (qsizetype i = 0; i < units; ++i)
            text[i] =
                QChar(static_cast<char16_t>(static_cast<unsigned char>(payload[2 * i]) |
                                            (static_cast<unsigned char>(payload[2 * i + 1]) << 8)));
        out = cp1251::encode(text);
        return true;
    }
    default:
        return fail(streammsg::invalidPropertyValue());
    }
}

} // namespace formats
