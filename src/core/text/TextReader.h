#pragma once
// Reads the system's line-oriented text files from bytes held in memory, with
// the old text-file rules:
//  - LF or CR LF ends a line, a CR not followed by LF is dropped;
//  - byte 1A ends the file;
//  - past the end a line reads empty and a number reads 0;
//  - a text field of capacity N keeps the first N bytes of its line;
//  - a number field skips blanks, control bytes and whole line ends before it,
//    is the run of bytes up to the next blank or control byte, and the rest of
//    its line is ignored.
// Texts stay Windows-1251 bytes.

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

class TextReader {
public:
    explicit TextReader(QByteArray bytes);
    // For bytes already known to hold no byte 1A: they are not searched for
    // it, so a large mapped file is not read through before its first line.
    static TextReader withoutEndMark(QByteArray bytes);

    // True when no byte is left (the old "end of file" test).
    bool atEnd() const { return m_pos >= m_end; }
    // Where the next line starts in the bytes given.
    qsizetype position() const { return m_pos; }

    // The next line without its line end; empty past the end. cap < 0 keeps all.
    QByteArray readLine(qsizetype cap = -1);
    // The same as a view into the reader's buffer (valid until the next read);
    // the hot paths of the checking run use it to avoid allocations.
    inline QByteArrayView readLineView(qsizetype cap = -1);
    // Skips one line.
    void skipLine();

    // Number fields. False with error() set to "Invalid numeric input" when the
    // token is not a number.
    bool readInt(std::int64_t &out);
    bool readInt(std::int32_t &out);
    bool readReal(double &out);

    const QString &error() const { return m_error; }

private:
    TextReader() = default;
    bool nextToken(QByteArrayView &token);
    QByteArrayView readLineViewSlow(qsizetype cap);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    QByteArray m_scratch;
    QString m_error;
};

// Most lines are short (a mask of five marks, a code, a name): when the line
// end lies in the next eight bytes, one word tells where it is and whether a
// CR comes before it, and the call costs nothing more. Other lines, and the
// end, take the long way.
inline QByteArrayView TextReader::readLineView(qsizetype cap) {
    const char *base = m_bytes.constData();
    const qsizetype start = m_pos;
    if (m_end - start >= 8) {
        // Bit 7 set in each byte of the word that equals the byte looked for;
        // only the lowest marked byte is sure (a borrow may mark one above).
        constexpr std::uint64_t Ones = 0x0101010101010101ull;
        constexpr std::uint64_t Highs = 0x8080808080808080ull;
        const auto bytesEqual = [](std::uint64_t word, unsigned char ch) {
            const std::uint64_t x = word ^ (Ones * ch);
            return (x - Ones) & ~x & Highs;
        };
        std::uint64_t word;
        std::memcpy(&word, base + start, 8);
        if (const std::uint64_t lf = bytesEqual(word, '\n')) {
            const qsizetype n = std::countr_zero(lf) / 8;
            const std::uint64_t cr = bytesEqual(word, '\r');
            const qsizetype firstCr = cr ? std::countr_zero(cr) / 8 : 8;
            if (firstCr >= n - 1) {
                m_pos = start + n + 1;
                const qsizetype size = firstCr == n - 1 ? n - 1 : n;
                return QByteArrayView(base + start, cap >= 0 && size > cap ? cap : size);
            }
        }
    }
    return readLineViewSlow(cap);
}

} // namespace text
