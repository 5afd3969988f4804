#pragma once
// Windows-1251 <-> Unicode. Every text that comes from or goes to a data file of
// the system is Windows-1251; core keeps such texts as bytes and converts only at
// a widget or where a file name is built. The table is our own and lossless: the
// one unassigned byte 0x98 maps to U+0098 and back.

#include <QByteArray>
#include <QString>

namespace cp1251 {

// Bytes to text; never fails.
QString decode(QByteArrayView bytes);

// Text to bytes. A character the code page lacks becomes '?', and *ok (when
// given) turns false.
QByteArray encode(QStringView text, bool *ok = nullptr);

// True when every character of the text has a Windows-1251 byte.
bool canEncode(QStringView text);

// Windows-1251 bytes of a UTF-8 source literal, for the system's own constants
// ("ф", " школа", region names). Never compare UTF-8 literals with file bytes.
QByteArray lit(const char *utf8);

// ASCII upper-casing plus the Cyrillic letters of the code page.
QByteArray toUpper(QByteArrayView bytes);

} // namespace cp1251
