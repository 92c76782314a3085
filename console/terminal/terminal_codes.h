#pragma once

#include <functional>
#include <string>

namespace console::terminal {

// The control texts of one terminal entry that the renderer uses, as
// plain values: loaded from the terminal database for a real terminal,
// written out by hand in tests. An empty text or function: the entry has
// no such capability. Rows and columns count from 0.
struct TerminalCodes {
  std::string plain;  // every attribute off, the terminal's own colours
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string own_colours;        // the terminal's own colours, attributes kept
  std::string clear_screen;       // blanks everywhere, the cursor to the top left
  std::string clear_to_line_end;  // blanks from the cursor on, the cursor kept
  std::string cursor_hidden;
  std::string cursor_shown;
  std::string carriage_return;
  std::string cursor_left;   // one column
  std::string cursor_right;  // one column
  std::function<std::string(int row, int column)> cursor_to;
  std::function<std::string(int column)> column_to;
  std::function<std::string(int count)> right_by;
  std::function<std::string(int count)> left_by;
  // Blanks in the `count` cells from the cursor on, the cursor kept.
  std::function<std::string(int count)> erase_characters;
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  // Clearing and erasing fill with the background in force, not the
  // terminal's own.
  bool clears_in_colour = false;
  // Writing the last column leaves the cursor there rather than wrapping
  // at once (and writing the window's last cell does not scroll).
  bool waits_at_last_column = false;
};

}  // namespace console::terminal
