#pragma once

#include <string>

#include "console/terminal/colour_depth.h"
#include "console/terminal/terminal_codes.h"

namespace console::terminal {

// What the program needs of the terminal's entry in the terminal database.
struct TerminalEntry {
  TerminalCodes codes;
  ColourDepth depth = ColourDepth::none;
  // The Linux console's, the PC's light grey on black; or no colours.
  bool own_colours_are_white_on_black = true;
  std::string enter_full_screen;  // the alternate screen, where there is one
  std::string leave_full_screen;
  std::string pc_cursor;   // the PC's blinking underline
  std::string own_cursor;  // the terminal's own cursor back
  std::string bell;
};

// The entry of `type` (TERM) for the terminal on `terminal_fd`. Throws
// std::runtime_error with a message for the user when TERM is not set, is
// not known, or cannot place the cursor.
TerminalEntry load_terminal_entry(const char* type, int terminal_fd);

}  // namespace console::terminal
