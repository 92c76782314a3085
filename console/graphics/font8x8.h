#pragma once

#include <array>
#include <cstdint>

namespace console {

// The eight pixel rows of a character cell, the leftmost pixel in the top
// bit. The font is our own: codes 32 to 95 (blank, digits, punctuation and
// capitals); small letters show as capitals, every other code as a blank.
using GlyphRows = std::array<std::uint8_t, 8>;

GlyphRows glyph_rows(unsigned char code);

}  // namespace console
