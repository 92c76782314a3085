#pragma once

#include <cstdint>
#include <string>

#include "console/terminal/colour_depth.h"
#include "console/terminal_title/cell_painter.h"

namespace console::terminal_title {

// The terminal's sequences, from its terminfo entry (TERM). The entry stays
// loaded while this lives, so only one at a time.
class TerminalCodes {
 public:
  // Throws std::runtime_error when TERM is not set or names no entry that
  // can move the cursor and set colours.
  explicit TerminalCodes(int terminal_fd);
  ~TerminalCodes();  // frees the entry
  TerminalCodes(const TerminalCodes&) = delete;
  TerminalCodes& operator=(const TerminalCodes&) = delete;

  terminal::ColourDepth depth() const { return depth_; }
  PaintCodes paint_codes() const;
  const std::string& clear_screen() const { return clear_screen_; }
  const std::string& hide_cursor() const { return hide_cursor_; }
  const std::string& show_cursor() const { return show_cursor_; }
  const std::string& plain_colours() const { return plain_colours_; }
  std::string move(int row, int column) const;
  // Colours 0 to 15 and beyond, as the entry sets them; where it knows
  // only 8, colours 8 to 15 are the bright forms (SGR 90-97, 100-107).
  std::string foreground(std::uint32_t colour) const;
  std::string background(std::uint32_t colour) const;

 private:
  terminal::ColourDepth depth_ = terminal::ColourDepth::sixteen;
  int entry_colours_ = 8;
  std::string clear_screen_;
  std::string hide_cursor_;
  std::string show_cursor_;
  std::string plain_colours_;
};

}  // namespace console::terminal_title
