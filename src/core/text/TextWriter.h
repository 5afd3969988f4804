#pragma once
// Builds the bytes of a text data file: one field a line, every line ended by
// CR LF, numbers in the locale-free file form. Saving is FileIo's job.

#include <QByteArray>
#include <cstdint>

class QIODevice;

namespace text {

class TextWriter {
public:
    // Collects the bytes in memory.
    TextWriter() = default;
    // Streams the bytes to a device, a block at a time; finish() writes the
    // rest and tells whether every write succeeded.
    explicit TextWriter(QIODevice *sink) : m_sink(sink) {}
    bool finish();

    void line(QByteArrayView text);
    // A text field cut to its capacity (cap < 0: whole).
    void field(QByteArrayView text, qsizetype cap) {
        line(cap >= 0 && text.size() > cap ? text.first(cap) : text);
    }
    void integer(std::int64_t v);
    void real(double v);
    void empty() { line({}); }
    // Bytes already in the file's form (whole lines), as they stand.
    void raw(QByteArrayView bytes);

    void reserve(qsizetype n) { m_bytes.reserve(n); }
    const QByteArray &bytes() const {
        m_bytes.resize(m_size);
        return m_bytes;
    }
    QByteArray take() {
        m_bytes.resize(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }
    // Forgets the lines written; the buffer is kept for the next ones.
    void clear() { m_size = 0; }

private:
    // The buffer may run ahead of what was written: m_size bytes are valid.
    void drain();

    mutable QByteArray m_bytes;
    qsizetype m_size = 0;
    QIODevice *m_sink = nullptr;
    bool m_sinkFailed = false;
};

} // namespace text
