#pragma once

#include <array>

#include "console/screen/pc_colours.h"

namespace console {

// What set_graphics_palette chose: colour 0 is one of the 16 PC colours,
// colours 1 to 3 come from one of the mode's two fixed palettes.
struct GraphicsPalette {
  int background = 0;  // 0 to 15
  int palette = 1;     // 0: green, red, yellow; 1: cyan, magenta, white
  bool operator==(const GraphicsPalette&) const = default;
};

// The screen colours of colour numbers 0 to 3.
std::array<Rgb, 4> palette_colours(const GraphicsPalette& palette);

}  // namespace console
