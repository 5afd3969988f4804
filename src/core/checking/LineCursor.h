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
        const char *stop = static_cast<const char *>(std::memchr(start, '\n', static_cast<size_t>(m_end - start)));
        if (stop) {
            m_pos = stop + 1;
        } else {
            stop = m_end;
            m_pos = m_end;
        }
        if (stop > start && stop[-1] == '\r')
            --stop;
        QByteArrayView line(start, stop - start);
        if (std::memchr(start, '\r', static_cast<size_t>(line.size()))) {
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
        const void *stop = std::memchr(m_pos, '\n', static_cast<size_t>(m_end - m_pos));
        m_pos = stop ? static_cast<const char *>(stop) + 1 : m_end;
    }

private:
    const char *m_pos;
    const char *m_end;
    QByteArray m_scratch;
};

} // namespace checking
