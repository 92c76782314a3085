#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/graphics/display_memory.h"

namespace console {

// How one output pixel of an axis is made from the picture's pixels: the
// blend of two neighbours, `weight_256` of the second (0 to 256).
struct ScaleTap {
  int first = 0;
  int second = 0;
  int weight_256 = 0;

  bool operator==(const ScaleTap&) const = default;
};

// The taps of an axis of `in_px` pixels shown on `out_px`: enlarged by the
// smallest whole multiple that reaches `out_px` (every pixel equally wide),
// then smoothed down to `out_px`. A pixel that falls inside one enlarged
// pixel has weight 0, so the edges stay square except where two meet.
std::vector<ScaleTap> scale_taps(int in_px, int out_px);

// Output rows, from `first` up to but not including `end`.
struct RowSpan {
  int first = 0;
  int end = 0;

  bool operator==(const RowSpan&) const = default;
};

// Paints the display memory as a `width_px` x `height_px` picture of
// 0xAARRGGBB pixels, `pitch_px` apart from row to row, in `colours` for
// colour numbers 0 to 3; only the output rows that pixel rows `changed` of
// the memory reach (all by default). Returns the output rows painted.
RowSpan scale_picture(const DisplayMemory& memory, const std::array<std::uint32_t, 4>& colours,
                      int width_px, int height_px, std::uint32_t* pixels, int pitch_px,
                      RowSpan changed = {0, screen_height_px});

// The pixel rows in which two pictures differ; an empty span when none.
RowSpan changed_rows(const DisplayMemory& before, const DisplayMemory& after);

}  // namespace console
