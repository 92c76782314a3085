#pragma once

#include <string_view>
#include <vector>

#include "console/graphics/display_memory.h"

namespace console {

// One pen move: a unit direction and how many pixels to go.
struct PathMove {
  int step_x = 0;
  int step_y = 0;
  long long count_px = 0;
};

// A count beyond this goes only this far: the pen is then far off the
// screen anyway, and the sums stay small.
inline constexpr long long max_path_count_px = 32767;

// Reads a path of commands, each a letter and a decimal count: U up, D down,
// L left, R right, E up-right, F down-right, G down-left, H up-left. Letters
// may be lower case, a missing count is 1, blanks and ';' between commands
// are skipped. Anything else raises ConsoleError 5 (illegal function call).
std::vector<PathMove> parse_path(std::string_view commands);

struct PenPoint {
  long long x = 0;
  long long y = 0;
};

// Draws the path from (x, y) in `colour`: each move draws its straight run of
// pixels, both ends included, and only the part on the screen. The path is
// checked whole before anything is drawn. Returns where the pen ends.
PenPoint draw_path(DisplayMemory& memory, int x, int y, std::string_view commands, int colour);

}  // namespace console
