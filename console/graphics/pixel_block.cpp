/*
 * Lifts a rectangle of pixels off the screen and stamps it back by exclusive-or. copy_block cuts
 * its rectangle to the screen before it reads, so a block taken across the left or top edge begins
 * at the first visible pixel, and that pixel is the one paste_block puts at its (x, y).
 */
#include "console/graphics/pixel_block.h"

#include <algorithm>

namespace console {

PixelBlock copy_block(const DisplayMemory& memory, int x1, int y1, int x2, int y2) {
  const long long left = std::max(std::min(x1, x2), 0);
  const long long right = std::min(std::max(x1, x2), screen_width_px - 1);
  const long long top = std::max(std::min(y1, y2), 0);
  const long long bottom = std::min(std::max(y1, y2), screen_height_px - 1);
  PixelBlock block;
  if (left > right || top > bottom) {
    return block;
  }
  block.width_px = static_cast<int>(right - left + 1);
  block.height_px = static_cast<int>(bottom - top + 1);
  block.colours.reserve(static_cast<std::size_t>(block.width_px * block.height_px));
  for (long long y = top; y <= bottom; ++y) {
    for (long long x = left; x <= right; ++x) {
      block.colours.push_back(static_cast<std::uint8_t>(memory.pixel(x, y)));
    }
  }
  return block;
}

void paste_block(DisplayMemory& memory, int x, int y, const PixelBlock& block) {
  for (int row = 0; row < block.height_px; ++row) {
    for (int column = 0; column < block.width_px; ++column) {
      // Widened before the addition, so that an x or y near the limit of int cannot overflow
      // before on_screen tests it.
      const long long px = static_cast<long long>(x) + column;
      const long long py = static_cast<long long>(y) + row;
      if (DisplayMemory::on_screen(px, py)) {
        // Block colour 0 leaves the pixel alone; 3 over 1 gives 2, and 3 over that 2 gives 1
        // again.
        memory.set_pixel(px, py, memory.pixel(px, py) ^ block.at(column, row));
      }
    }
  }
}

}  // namespace console
