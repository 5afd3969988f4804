#pragma once
// A font as the settings file stores it, and its text form FontText:
//   colour|height|name|pitch|pixels per inch|size|BIUS
// six fields each followed by "|", then four letters "y"/"n" for bold, italic,
// underline and strike-out, no blanks. The designed print font is
// "-16777208|-11|MS Sans Serif|0|96|8|nnnn".
//
// The value keeps every field exactly as stored, also for a font that is not
// installed here; a widget converts it to a QFont only for drawing.

#include "WinColors.h"
#include "text/Status.h"

#include <QByteArray>
#include <cstdint>

namespace settings {

struct VclFont {
    std::int32_t color = clWindowText;             // Windows colour
    std::int32_t height = -11;                     // negative: character height in pixels
    QByteArray name = QByteArray("MS Sans Serif"); // Windows-1251 bytes
    std::int32_t pitch = 0;                        // 0 default, 1 variable, 2 fixed (kept as read)
    std::int32_t pixelsPerInch = 96;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // Size in points, derived from the height: -MulDiv(height, 72, ppi).
    std::int32_t size() const;
    // Sets the height from a size in points: height := -MulDiv(size, ppi, 72).
    void setSize(std::int32_t points);

    friend bool operator==(const VclFont &, const VclFont &) = default;
};

// The designed print font: 8-point "MS Sans Serif" at 96 pixels per inch in the
// window text colour, regular.
VclFont designedPrintFont();

QByteArray FontToString(const VclFont &font);

// Sets the font from a FontText; an empty text leaves it unchanged. The fields
// are set in order and each field set stays set when a later one fails: a
// field that is no integer gives "'<field>' is not a valid integer value".
// The size sets the height again from the new pixels per inch.
text::Status StringToFont(QByteArrayView text, VclFont &font);

} // namespace settings
