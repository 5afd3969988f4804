#include "TextWriter.h"

#include "Numbers.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace text {

namespace {
// Bytes collected before a streaming writer hands them to its device.
constexpr qsizetype SinkBlock = 256 * 1024;
} // namespace

void TextWriter::line(QByteArrayView text) {
    // Writers emit millions of short lines: the buffer grows geometrically
    // and lines are copied straight into it.
    const qsizetype needed = m_size + text.size() + 2;
    if (needed > m_bytes.size())
        m_bytes.resize(std::max<qsizetype>({needed, 2 * m_bytes.size(), m_bytes.capacity()}));
    char *d = m_bytes.data() + m_size;
    if (!text.isEmpty())
        std::memcpy(d, text.data(), static_cast<size_t>(text.size()));
    d[text.size()] = '\r';
    d[text.size() + 1] = '\n';
    m_size = needed;
    if (m_sink && m_size >= SinkBlock)
        drain();
}

void TextWriter::raw(QByteArrayView bytes) {
    if (m_sink && m_size + bytes.size() >= SinkBlock) {
        drain();
        // A large block goes to the device as it is, not through the buffer.
        if (bytes.size() >= SinkBlock) {
            if (!m_sinkFailed && m_sink->write(bytes.data(), bytes.size()) != bytes.size())
                m_sinkFailed = true;
            return;
        }
    }
    const qsizetype needed = m_size + bytes.size();
    if (needed > m_bytes.size())
        m_bytes.resize(std::max<qsizetype>({needed, 2 * m_bytes.size(), m_bytes.capacity()}));
    if (!bytes.isEmpty())
        std::memcpy(m_bytes.data() + m_size, bytes.data(), static_cast<size_t>(bytes.size()));
    m_size = needed;
}

void TextWriter::drain() {
    if (!m_sinkFailed && m_size > 0 && m_sink->write(m_bytes.constData(), m_size) != m_size)
        m_sinkFailed = true;
    m_size = 0;
}

bool TextWriter::finish() {
    if (m_sink)
        drain();
    return !m_sinkFailed;
}

void TextWriter::integer(std::int64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    line(QByteArrayView(buf, res.ptr - buf));
}

void TextWriter::real(double v) {
    char buf[num::RealWidth];
    num::formatRealTo(v, buf);
    line(QByteArrayView(buf, num::RealWidth));
}

} // namespace text
