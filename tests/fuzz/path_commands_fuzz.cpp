// Arbitrary bytes as path commands from a start point the first bytes
// give: a bad path draws nothing, a good one ends its pen where its moves
// add up to, with every count within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/console_error.h"
#include "console/graphics/path_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const int x = static_cast<std::int8_t>(data[0]) * 3;  // -384 to 381: off the screen too
  const int y = static_cast<std::int8_t>(data[1]) * 2;
  const std::string_view commands(reinterpret_cast<const char*>(data + 3), size - 3);
  console::DisplayMemory memory;
  try {
    const console::PenPoint pen = console::draw_path(memory, x, y, commands, data[2]);
    console::PenPoint sum{x, y};
    for (const console::PathMove& move : console::parse_path(commands)) {
      if (move.count_px < 0 || move.count_px > console::max_path_count_px) {
        std::abort();
      }
      sum.x += move.step_x * move.count_px;
      sum.y += move.step_y * move.count_px;
    }
    if (pen.x != sum.x || pen.y != sum.y) {
      std::abort();
    }
  } catch (const console::ConsoleError& e) {
    if (e.number() != 5 || memory.generation() != 0) {
      std::abort();
    }
  }
  return 0;
}
