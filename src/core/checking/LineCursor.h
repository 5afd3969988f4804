#pragma once
// The lines of a text file held in memory, handed out as views into its bytes,
// with the system's text-file rules (those of TextReader): LF or CR LF ends a
// line, a CR not followed by LF is dropped, byte 1A ends the file, past the
// end a line reads empty, and a field of capacity N keeps the first N bytes.
// The usual line (no CR, or one CR before its LF) is never copied, which is
// what makes reading half a million answer sheets cheap; a line with a lone
// CR is copied once without it. A view lasts until the next line is read.

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

namespace checking {

class LineCursor {
public:
    explicit LineCursor(QByteArrayView bytes)
        : m_pos(bytes.data()), m_end(bytes.data() + bytes.size())
    {
        if (const void *eof = std::memchr(m_pos, '\x1A', static_cast<size_t>(m_end - m_pos)))
            m_end = static_cast<const char *>(eof);
    }

    bool atEnd() const { return m_pos >= m_end; }

    QByteArrayView next(qsizetype cap)
    {
        if (m_pos >= m_end)
            return {};
        const char *start = m_pos;
        const char *stop = lineEnd(start);
        m_pos = stop < m_end ? stop + 1 : m_end;
        if (stop > start && stop[-1] == '\r')
            --stop;
        QByteArrayView line(start, stop - start);
        if (contains(line, '\r')) {
            m_scratch.resize(0);
            for (char ch : line)
                if (ch != '\r')
                    m_scratch.append(ch);
            line = m_scratch;
        }
        return line.size() > cap ? line.first(cap) : line;
    }

    void skip()
    {
        if (m_pos >= m_end)
            return;
        const char *stop = lineEnd(m_pos);
        m_pos = stop < m_end ? stop + 1 : m_end;
    }

private:
    // Most lines of an answer file are a few bytes long: look at the first
    // bytes directly and leave longer lines to memchr.
    static constexpr qsizetype Short = 8;

    const char *lineEnd(const char *from) const
    {
        const char *limit = m_end - from > Short ? from + Short : m_end;
        for (const char *p = from; p < limit; ++p)
            if (*p == '\n')
                return p;
        if (limit == m_end)
            return m_end;
        const void *lf = std::memchr(limit, '\n', static_cast<size_t>(m_end - limit));
        return lf ? static_cast<const char *>(lf) : m_end;
    }

    static bool contains(QByteArrayView line, char ch)
    {
        if (line.size() > Short)
            return std::memchr(line.data(), ch, static_cast<size_t>(line.size())) != nullptr;
        for (char c : line)
            if (c == ch)
                return true;
        return false;
    }

    const char *m_pos;
    const char *m_end;
    QByteArray m_scratch;
};

} // namespace checking
