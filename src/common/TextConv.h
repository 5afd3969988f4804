#pragma once
// Conversions at the widget edge: core texts are Windows-1251 bytes.

#include "text/Cp1251.h"

#include <QString>

inline QString ui(QByteArrayView bytes) {
    return cp1251::decode(bytes);
}
inline QByteArray bytesOf(QStringView text) {
    return cp1251::encode(text);
}
