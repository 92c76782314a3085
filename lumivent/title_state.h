#pragma once

#include "console/graphics/pixel_block.h"
#include "console/keyboard/key.h"

namespace lumivent {

// clang-format off
inline constexpr const char* path_a = "F1D1F1E1U12E1F1D8F2R8E4R4F4R2";
inline constexpr const char* path_b = "R8E2R2F2R3";
// clang-format on

// Everything the title program keeps for its one run.
struct TitleState {
  console::Key last_key;
  float trace_position = 0;  // x where the next piece of the trace starts
  float beat_count = 0;      // beats drawn since the trace last started at the left
  console::PixelBlock left_heart;
  console::PixelBlock right_heart;
};

}  // namespace lumivent
