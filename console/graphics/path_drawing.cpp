/*
 * Turns a string of pen commands into moves and draws them as straight runs of pixels. parse_path
 * reads the whole string first; draw_path then draws each move from where the last one ended. Each
 * run is clipped by working out which steps are visible, so a long move off the screen costs no
 * pixel writes.
 */
#include "console/graphics/path_drawing.h"

#include <algorithm>
#include <cctype>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {
namespace {

struct Direction {
  char letter;
  int step_x;
  int step_y;
};

// clang-format off
constexpr Direction directions[] = {
    {'U',  0, -1},
    {'D',  0,  1},
    {'L', -1,  0},
    {'R',  1,  0},
    {'E',  1, -1},
    {'F',  1,  1},
    {'G', -1,  1},
    {'H', -1, -1},
};
// clang-format on

const Direction* direction_for(char letter) {
  // std::toupper is undefined for negative values other than EOF, so the char goes through
  // unsigned char.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const Direction& d : directions) {
    if (d.letter == upper) {
      return &d;
    }
  }
  return nullptr;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `at`, saturating at the largest count.
long long read_count(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !is_digit(text[at])) {
    return 1;
  }
  long long count = 0;
  while (at < text.size() && is_digit(text[at])) {
    // Capping at each digit prevents overflow while the remaining digits are still consumed: 99999
    // reaches 9999, then stops at 32767. A written 0 stays 0, and such a move draws just the pen's
    // own pixel.
    count = std::min(count * 10 + (text[at] - '0'), max_path_count_px);
    ++at;
  }
  return count;
}

// The steps t in [0, count] for which start + step * t lies in [0, size).
struct StepRange {
  // The default range is empty, as last lies below first.
  long long first = 0;
  long long last = -1;
};

// Expects a step of -1, 0 or 1. From 310 with step 1, count 20 and size 320, to_edge is 9, giving
// steps 0 to 9. From 330 with step -1, the first visible step is 11, at 319.
StepRange visible_steps(long long start, int step, long long count, int size) {
  if (step == 0) {
    return start >= 0 && start < size ? StepRange{0, count} : StepRange{};
  }
  const long long to_zero = step > 0 ? -start : start;
  const long long to_edge = step > 0 ? size - 1 - start : start - (size - 1);
  return {std::max(0LL, step > 0 ? to_zero : to_edge),
          std::min(count, step > 0 ? to_edge : to_zero)};
}

void draw_move(DisplayMemory& memory, PenPoint from, const PathMove& move, int colour) {
  const StepRange along_x = visible_steps(from.x, move.step_x, move.count_px, screen_width_px);
  const StepRange along_y = visible_steps(from.y, move.step_y, move.count_px, screen_height_px);
  // A pixel shows only when both coordinates are in range, so the two ranges are intersected;
  // without a common step the loop does not run.
  const long long first = std::max(along_x.first, along_y.first);
  const long long last = std::min(along_x.last, along_y.last);
  for (long long t = first; t <= last; ++t) {
    memory.set_pixel(from.x + move.step_x * t, from.y + move.step_y * t, colour);
  }
}

}  // namespace

std::vector<PathMove> parse_path(std::string_view commands) {
  std::vector<PathMove> moves;
  std::size_t at = 0;
  while (at < commands.size()) {
    const char c = commands[at];
    if (c == ' ' || c == ';') {
      ++at;
      continue;
    }
    const Direction* d = direction_for(c);
    if (d == nullptr) {
      throw ConsoleError(error::illegal_function_call, "bad path command");
    }
    ++at;
    moves.push_back({d->step_x, d->step_y, read_count(commands, at)});
  }
  return moves;
}

PenPoint draw_path(DisplayMemory& memory, int x, int y, std::string_view commands, int colour) {
  PenPoint pen{x, y};
  for (const PathMove& move : parse_path(commands)) {
    draw_move(memory, pen, move, colour);
    // The pen travels the full count even where nothing was drawn, so a path can leave the screen
    // and come back in the right place.
    pen.x += move.step_x * move.count_px;
    pen.y += move.step_y * move.count_px;
  }
  return pen;
}

}  // namespace console
