#include "TextReader.h"

#include "Blanks.h"
#include "Messages.h"
#include "Numbers.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

TextReader::TextReader(QByteArray bytes) : m_bytes(std::move(bytes)) {
    const qsizetype eof = m_bytes.indexOf('\x1A');
    m_end = eof < 0 ? m_bytes.size() : eof;
}

TextReader TextReader::withoutEndMark(QByteArray bytes) {
    TextReader reader;
    reader.m_bytes = std::move(bytes);
    reader.m_end = reader.m_bytes.size();
    return reader;
}

QByteArrayView TextReader::readLineViewSlow(qsizetype cap) {
    const char *base = m_bytes.constData();
    // Past the end: an empty line that still points into the buffer.
    if (m_pos >= m_end)
        return QByteArrayView(base + m_end, 0);
    const qsizetype start = m_pos;
    const void *lf = std::memchr(base + start, '\n', static_cast<size_t>(m_end - start));
    qsizetype stop = lf ? static_cast<const char *>(lf) - base : m_end;
    m_pos = lf ? stop + 1 : m_end;

    // A CR before the LF ends the line with it: the usual line is a view into
    // the buffer and never copied.
    if (stop > start && base[stop - 1] == '\r')
        --stop;
    QByteArrayView line(base + start, stop - start);
    if (std::memchr(line.data(), '\r', static_cast<size_t>(line.size()))) {
        // A lone CR is dropped: only such a line is copied.
        m_scratch.resize(0);
        for (char ch : line)
            if (ch != '\r')
                m_scratch.append(ch);
        line = QByteArrayView(m_scratch);
    }
    if (cap >= 0 && line.size() > cap)
        line = line.first(cap);
    return line;
}

QByteArray TextReader::readLine(qsizetype cap) {
    return readLineView(cap).toByteArray();
}

void TextReader::skipLine() {
    if (m_pos >= m_end)
        return;
    const char *base = m_bytes.constData();
    const void *lf = std::memchr(base + m_pos, '\n', static_cast<size_t>(m_end - m_pos));
    m_pos = lf ? static_cast<const char *>(lf) - base + 1 : m_end;
}

bool TextReader::nextToken(QByteArrayView &token) {
    const char *base = m_bytes.constData();
    // Blanks, control bytes and line ends before the number are skipped.
    while (m_pos < m_end && isBlank(base[m_pos]))
        ++m_pos;
    if (m_pos >= m_end) {
        token = {};
        return false;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_end && !isBlank(base[m_pos]))
        ++m_pos;
    token = QByteArrayView(base + start, m_pos - start);
    // The rest of the line is ignored.
    const void *lf = std::memchr(base + m_pos, '\n', static_cast<size_t>(m_end - m_pos));
    m_pos = lf ? static_cast<const char *>(lf) - base + 1 : m_end;
    return true;
}

namespace {

// A line without a token reads as 0; a token that is no number fails the read.
template <class T, class Parse>
bool parseNumber(bool found, QByteArrayView token, Parse parse, T &out, QString &error) {
    out = 0;
    if (!found)
        return true;
    const auto v = parse(token);
    if (!v) {
        error = msg::invalidNumericInput();
        return false;
    }
    out = *v;
    return true;
}

} // namespace

bool TextReader::readInt(std::int64_t &out) {
    QByteArrayView token;
    const bool found = nextToken(token);
    return parseNumber(found, token, num::parseIntToken, out, m_error);
}

bool TextReader::readInt(std::int32_t &out) {
    std::int64_t v = 0;
    const bool ok = readInt(v);
    if (ok && (v > INT32_MAX || v < INT32_MIN)) {
        m_error = msg::invalidNumericInput();
        out = 0;
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return ok;
}

bool TextReader::readReal(double &out) {
    QByteArrayView token;
    const bool found = nextToken(token);
    return parseNumber(found, token, num::parseRealToken, out, m_error);
}

} // namespace text
