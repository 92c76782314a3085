/*
 * Draws the frame described by the screen's current panel and stores the computed left column back
 * into it, where later placement can read it.
 */
#include "toolkit/framed_panel.h"

#include <cmath>
#include <string>

#include "toolkit/screen_state.h"

namespace toolkit {
namespace {

// clang-format off
constexpr char kTopLeft     = '\xC9';
// Each edge character is a single byte, so a string's length equals the cells it covers.
constexpr char kHorizontal  = '\xCD';
constexpr char kTopRight    = '\xBB';
constexpr char kVertical    = '\xBA';
constexpr char kBottomLeft  = '\xC8';
constexpr char kBottomRight = '\xBC';
// clang-format on

}  // namespace

void draw_panel(ScreenState& s) {
  auto& c = s.console;
  FramedPanel& p = s.panel;
  c.set_colour(s.colours.text, s.colours.panel_background);
  // Dividing by 2.0 keeps the half: width 31 gives 24.5, floored to 24, with the right edge at 56.
  // Width 78 spans columns 1 to 80; anything wider starts left of column 1.
  p.left_column = static_cast<int>(std::floor(40.0 - p.inner_width / 2.0));
  const std::string edge(p.inner_width, kHorizontal);
  c.move_cursor(p.top_row, p.left_column);
  c.put_text(kTopLeft + edge + kTopRight);
  // With top_row 3 and height 5, the sides take rows 4 to 8 and the bottom edge row 9.
  for (int i = 1; i <= p.height; ++i) {
    c.move_cursor(p.top_row + i, p.left_column);
    c.put_text(std::string(1, kVertical));
    c.move_cursor(p.top_row + i, p.left_column + p.inner_width + 1);
    c.put_text(std::string(1, kVertical));
  }
  c.move_cursor(p.top_row + p.height + 1, p.left_column);
  c.put_text(kBottomLeft + edge + kBottomRight);
  c.set_colour(s.colours.text, s.colours.background);
}

void draw_panel(ScreenState& s, int height, int top_row, int inner_width) {
  s.panel.height = height;
  s.panel.top_row = top_row;
  s.panel.inner_width = inner_width;
  draw_panel(s);
}

}  // namespace toolkit
