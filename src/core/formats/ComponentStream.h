#pragma once
// The tagged value stream of the distribution file. Every value starts with a
// one-byte tag; multi-byte numbers are little-endian:
//   "TPF0"                      signature
//   01 / 00                     list start / list end
//   02 i8, 03 i16, 04 i32       integers, always written in the shortest form
//   06 u8 L + L bytes           text, plain ASCII, L <= 255 (Windows-1251 bytes)
//   0C i32 L + L bytes          text, plain ASCII, longer
//   14 i32 L + L bytes UTF-8    text holding any other character
//   12 i32 N + 2N bytes UTF-16  text, accepted on reading only
// The reader works on bytes held in memory and checks every length against the
// bytes left before it takes them; a failure leaves error() set and stops it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace formats {

class CompStreamWriter {
public:
    void writeSignature();
    void writeListBegin();
    void writeListEnd();
    void writeInteger(std::int32_t v);
    // The same for each of `count` values in turn.
    void writeIntegers(const std::int32_t *values, qsizetype count);
    // A Windows-1251 text.
    void writeString(QByteArrayView text);

    // Bytes another writer made, as they stand.
    void writeBytes(QByteArrayView bytes) { m_bytes.append(bytes); }

    void reserve(qsizetype n) { m_bytes.reserve(n); }
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    void putLe(std::uint32_t v, int size);

    QByteArray m_bytes;
};

class CompStreamReader {
public:
    explicit CompStreamReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // "Invalid stream format" when the first four bytes are not "TPF0".
    bool readSignature();
    // "Invalid property value" unless the tag is 01.
    bool readListBegin();
    // Looks at the next byte without taking it: *atEnd is true for 00.
    bool peekListEnd(bool *atEnd);
    // "Invalid property value" unless the tag is 00.
    bool readListEnd();
    // "Invalid property value" for a tag other than 02, 03, 04.
    bool readInteger(std::int32_t &out);
    // The text as Windows-1251 bytes (a character the code page lacks becomes
    // '?'); "Invalid property value" for a tag other than 06, 0C, 14, 12.
    bool readString(QByteArray &out);

    // "Stream read error" when the bytes end inside a value.
    const QString &error() const { return m_error; }
    qsizetype position() const { return m_pos; }

private:
    bool take(qsizetype n, QByteArrayView &out);
    bool takeLe(int size, std::uint32_t &out);
    bool fail(QString text);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace formats
