#pragma once
// Builds the bytes of a text data file: one field a line, every line ended by
// CR LF, numbers in the locale-free file form. Saving is FileIo's job.

#include <QByteArray>
#include <cstdint>

class TextWriter {
public:
    void line(QByteArrayView text) { m_bytes.append(text.data(), text.size()); m_bytes.append("\r\n", 2); }
    // A text field cut to its capacity (cap < 0: whole).
    void field(QByteArrayView text, qsizetype cap) { line(cap >= 0 && text.size() > cap ? text.first(cap) : text); }
    void integer(std::int64_t v);
    void real(double v);
    void empty() { m_bytes.append("\r\n", 2); }

    void reserve(qsizetype n) { m_bytes.reserve(n); }
    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }
    void clear() { m_bytes.clear(); }

private:
    QByteArray m_bytes;
};
