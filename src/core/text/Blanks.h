#pragma once
// Blanks as the old text rules count them: a blank, and every control
// character or byte below it (line ends, tabs, byte 0x1A). Trimming drops
// them at both ends and keeps everything between.

#include <QByteArrayView>
#include <QStringView>

namespace text {

constexpr bool isBlank(char ch) {
    return static_cast<unsigned char>(ch) <= 0x20;
}
constexpr bool isBlank(QChar ch) {
    return ch.unicode() <= 0x20;
}

template <class View> View trimmedView(View text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

inline QByteArrayView trimmed(QByteArrayView text) {
    return trimmedView(text);
}
inline QStringView trimmed(QStringView text) {
    return trimmedView(text);
}

} // namespace text
