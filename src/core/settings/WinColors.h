#pragma once
// The Windows colour values (0x00BBGGRR) the programs name. Negative values are
// system colours: a window takes them from its palette when it draws, and
// settings files keep them as they are.

#include <cstdint>

namespace settings {

constexpr std::int32_t clBlack = 0x00000000;
constexpr std::int32_t clWhite = 0x00FFFFFF;
constexpr std::int32_t clRed = 0x000000FF;
constexpr std::int32_t clBlue = 0x00FF0000;
constexpr std::int32_t clNavy = 0x00800000;
constexpr std::int32_t clYellow = 0x0000FFFF;
constexpr std::int32_t clSilver = 0x00C0C0C0;
constexpr std::int32_t clSkyBlue = 0x00F0CAA6;    // heading cells of the registration grids
constexpr std::int32_t clMediumGrey = 0x00A4A0A0; // total cells of the participant statistics
constexpr std::int32_t clBtnFace = -16777201;     // system colour: button face
constexpr std::int32_t clWindowText = -16777208;  // system colour: window text

} // namespace settings
