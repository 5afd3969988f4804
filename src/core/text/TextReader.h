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
#include <cstdint>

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
    QByteArrayView readLineView(qsizetype cap = -1);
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

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    QByteArray m_scratch;
    QString m_error;
};

} // namespace text
