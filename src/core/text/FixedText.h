#pragma once
// Fixed-capacity texts of the record classes and answer sheets.

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <cstring>

namespace text {

// A text of at most N Windows-1251 bytes, held in place (no allocation).
template <int N> class FixedText {
    static_assert(N > 0 && N < 256);

public:
    static constexpr int Capacity = N;

    FixedText() = default;
    FixedText(QByteArrayView text) { assign(text); }
    FixedText(const char *text) { assign(QByteArrayView(text)); }
    FixedText(const QByteArray &text) { assign(QByteArrayView(text)); }
    FixedText &operator=(QByteArrayView text) {
        assign(text);
        return *this;
    }
    FixedText &operator=(const QByteArray &text) {
        assign(QByteArrayView(text));
        return *this;
    }
    FixedText &operator=(const char *text) {
        assign(QByteArrayView(text));
        return *this;
    }
    // Keeps the first N bytes of the text.
    void assign(QByteArrayView text) {
        m_size = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        if (m_size)
            std::memcpy(m_bytes.data(), text.data(), m_size);
    }

    // The first `size` bytes (at most N) of `from`, which has at least N bytes
    // to read: copied N at a time, a few moves whatever the size; the bytes
    // past the size are of no account.
    void assignFrom(const char *from, qsizetype size) {
        std::memcpy(m_bytes.data(), from, N);
        m_size = static_cast<std::uint8_t>(size < N ? size : N);
    }

    QByteArrayView view() const { return QByteArrayView(m_bytes.data(), m_size); }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), m_size); }
    operator QByteArray() const { return bytes(); }
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    friend bool operator==(const FixedText &a, const FixedText &b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText &a, QByteArrayView b) { return a.view() == b; }

private:
    std::array<char, N> m_bytes{};
    std::uint8_t m_size = 0;
};

} // namespace text
