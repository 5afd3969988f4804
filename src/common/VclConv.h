#pragma once
// Windows colour values and stored fonts turned into Qt's for drawing, and back
// from what a colour or font dialog gives. The stored values stay the truth:
// a font that is not installed here keeps its name, and pixels per inch stay
// those of the stored font, never the screen's.

#include "settings/FontText.h"

#include <QColor>
#include <QFont>
#include <cstdint>

namespace vcl {

// 0x00BBGGRR -> QColor(r, g, b). Negative values are system colours, taken
// from the application palette (button face: Button, window text: WindowText).
QColor toQColor(std::int32_t windowsColor);
// QColor(r, g, b) -> 0x00BBGGRR.
std::int32_t fromQColor(const QColor &color);

// The font for drawing: family, point size, styles, fixed pitch.
QFont toQFont(const settings::VclFont &font);
// A font picked in a dialog, over the current stored font: colour, pixels per
// inch and pitch stay those of `current`; the height follows the new size at
// those pixels per inch. A family or size left unchanged keeps its stored form.
settings::VclFont fromQFont(const QFont &font, const settings::VclFont &current);

} // namespace vcl
