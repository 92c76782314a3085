#pragma once

#include "console/graphics/display_memory.h"

namespace tools {

// clang-format off
// Where the title program takes its two heart images from.
inline constexpr int relaxed_heart_left   = 20;
inline constexpr int contracted_heart_left = 220;
inline constexpr int heart_top            = 132;
inline constexpr int heart_width_px       = 91;
inline constexpr int heart_height_px      = 66;
// clang-format on

// The title picture "PHEART.PIC": the name, a trace across the middle, and
// the heart at rest (left) and contracted (right) in palette 1's colours on
// black, each wholly inside its rectangle so that the title can flash them.
console::DisplayMemory draw_title_picture();

}  // namespace tools
