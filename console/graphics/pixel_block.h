#pragma once

#include <cstdint>
#include <vector>

#include "console/graphics/display_memory.h"

namespace console {

// The pixels of a screen rectangle, row by row, as copy_block took them.
struct PixelBlock {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> colours;

  int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width_px + x)]; }
};

// The rectangle between two corners, both included, in either order. The
// part off the screen is cut away, so a rectangle wholly off it gives an
// empty block.
PixelBlock copy_block(const DisplayMemory& memory, int x1, int y1, int x2, int y2);

// Exclusive-ors the block onto the screen with its top-left pixel at (x, y):
// pasting it twice at the same point restores what was there. Pixels that
// fall off the screen are left out.
void paste_block(DisplayMemory& memory, int x, int y, const PixelBlock& block);

}  // namespace console
