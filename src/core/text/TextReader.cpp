#include "TextReader.h"

#include "Messages.h"
#include "Numbers.h"

#include <cstring>

TextReader::TextReader(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const qsizetype eof = m_bytes.indexOf('\x1A');
    m_end = eof < 0 ? m_bytes.size() : eof;
}

namespace {

// Most lines of the data files are a few bytes long: look at the first bytes
// directly and leave longer lines to memchr.
constexpr qsizetype ShortLine = 8;

qsizetype findByte(const char *base, qsizetype from, qsizetype end, char ch)
{
    const qsizetype limit = end - from > ShortLine ? from + ShortLine : end;
    for (qsizetype p = from; p < limit; ++p)
        if (base[p] == ch)
            return p;
    if (limit == end)
        return -1;
    const void *hit = std::memchr(base + limit, ch, static_cast<size_t>(end - limit));
    return hit ? static_cast<const char *>(hit) - base : -1;
}

} // namespace

QByteArrayView TextReader::readLineView(qsizetype cap)
{
    if (m_pos >= m_end)
        return {};
    const char *base = m_bytes.constData();
    const qsizetype lf = findByte(base, m_pos, m_end, '\n');
    qsizetype stop = lf < 0 ? m_end : lf;
    const qsizetype start = m_pos;
    m_pos = lf < 0 ? m_end : lf + 1;

    // A CR before the LF ends the line with it: the usual line is a view into
    // the buffer and never copied.
    if (stop > start && base[stop - 1] == '\r')
        --stop;
    QByteArrayView line(base + start, stop - start);
    if (findByte(base, start, stop, '\r') >= 0) {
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

QByteArray TextReader::readLine(qsizetype cap)
{
    return readLineView(cap).toByteArray();
}

void TextReader::skipLine()
{
    if (m_pos >= m_end)
        return;
    const qsizetype lf = findByte(m_bytes.constData(), m_pos, m_end, '\n');
    m_pos = lf < 0 ? m_end : lf + 1;
}

bool TextReader::nextToken(QByteArrayView &token)
{
    const char *base = m_bytes.constData();
    // Blanks, control bytes and line ends before the number are skipped.
    while (m_pos < m_end && static_cast<unsigned char>(base[m_pos]) <= 0x20)
        ++m_pos;
    if (m_pos >= m_end) {
        token = {};
        return false;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_end && static_cast<unsigned char>(base[m_pos]) > 0x20)
        ++m_pos;
    token = QByteArrayView(base + start, m_pos - start);
    // The rest of the line is ignored.
    const void *lf = std::memchr(base + m_pos, '\n', static_cast<size_t>(m_end - m_pos));
    m_pos = lf ? static_cast<const char *>(lf) - base + 1 : m_end;
    return true;
}

bool TextReader::readInt(std::int64_t &out)
{
    QByteArrayView token;
    if (!nextToken(token)) {
        out = 0;
        return true;
    }
    const auto v = num::parseIntToken(token);
    if (!v) {
        m_error = msg::invalidNumericInput();
        out = 0;
        return false;
    }
    out = *v;
    return true;
}

bool TextReader::readInt(std::int32_t &out)
{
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

bool TextReader::readReal(double &out)
{
    QByteArrayView token;
    if (!nextToken(token)) {
        out = 0;
        return true;
    }
    const auto v = num::parseRealToken(token);
    if (!v) {
        m_error = msg::invalidNumericInput();
        out = 0;
        return false;
    }
    out = *v;
    return true;
}
