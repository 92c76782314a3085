#pragma once

#include <string>

#include "console/terminal_title/cell_painter.h"
#include "console/terminal_title/colour_depth.h"

namespace console::terminal_title {

// The terminal's sequences, from its terminfo entry (TERM).
class TerminalCodes {
 public:
  // Throws std::runtime_error when TERM names no entry that can move the
  // cursor and set colours.
  explicit TerminalCodes(int terminal_fd);

  ColourDepth depth() const { return depth_; }
  PaintCodes paint_codes() const;
  const std::string& clear_screen() const { return clear_screen_; }
  const std::string& hide_cursor() const { return hide_cursor_; }
  const std::string& show_cursor() const { return show_cursor_; }
  const std::string& plain_colours() const { return plain_colours_; }
  std::string move(int row, int column) const;

 private:
  ColourDepth depth_ = ColourDepth::eight;
  std::string move_;
  std::string foreground_;
  std::string background_;
  std::string clear_screen_;
  std::string hide_cursor_;
  std::string show_cursor_;
  std::string plain_colours_;
};

}  // namespace console::terminal_title
