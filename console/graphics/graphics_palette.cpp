#include "console/graphics/graphics_palette.h"

namespace console {
namespace {

// clang-format off
// The bright forms, as the mode showed them by default.
constexpr int fixed_palettes[2][3] = {
    {10, 12, 14},  // green, red, yellow
    {11, 13, 15},  // cyan, magenta, white
};
// clang-format on

}  // namespace

std::array<Rgb, 4> palette_colours(const GraphicsPalette& palette) {
  const int* fixed = fixed_palettes[palette.palette & 1];
  return {pc_colours[palette.background & 15], pc_colours[fixed[0]], pc_colours[fixed[1]],
          pc_colours[fixed[2]]};
}

}  // namespace console
