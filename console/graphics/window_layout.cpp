/*
 * Fits 4:3 rectangles into a given space in whole pixels. opening_window counts in steps of 4 x 3
 * and so keeps the shape exact, while letterbox rounds down to come closer to filling the space.
 */
#include "console/graphics/window_layout.h"

#include <algorithm>

namespace console {
namespace {

// The largest 4 x 3 multiple that fits; both sides in whole steps of 4 and
// 3 keep the shape exact.
int four_by_three_steps(int width_px, int height_px) {
  return std::max(1, std::min(width_px / 4, height_px / 3));
}

}  // namespace

Area opening_window(const Area& usable, const WindowFrame& frame) {
  const int room_w = usable.width_px - frame.left_px - frame.right_px;
  const int room_h = usable.height_px - frame.top_px - frame.bottom_px;
  const int steps = std::min(four_by_three_steps(room_w, room_h), largest_window_width_px / 4);
  const int w = steps * 4;
  const int h = steps * 3;
  const int outer_w = w + frame.left_px + frame.right_px;
  const int outer_h = h + frame.top_px + frame.bottom_px;
  // The result is the inside of the window, so the frame's left and top are added after the outer
  // size is centred.
  return {usable.x + std::max(0, (usable.width_px - outer_w) / 2) + frame.left_px,
          usable.y + std::max(0, (usable.height_px - outer_h) / 2) + frame.top_px, w, h};
}

Area letterbox(int width_px, int height_px) {
  if (width_px <= 0 || height_px <= 0) {
    return {0, 0, 0, 0};
  }
  const int w = std::min(width_px, height_px * 4 / 3);
  // Taken from the rounded width: 320 x 200 gives 266 x 199 at (27, 0).
  const int h = std::min(height_px, w * 3 / 4);
  return {(width_px - w) / 2, (height_px - h) / 2, w, h};
}

}  // namespace console
