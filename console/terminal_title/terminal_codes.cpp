/*
 * Loads the terminfo entry named by TERM, checks that it can move the cursor and set colours, and
 * keeps its fixed sequences as strings. Moves and colours take parameters, so they are worked out
 * from the loaded entry at each call, which is why it is freed only in the destructor.
 */
#include "console/terminal_title/terminal_codes.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/terminal/terminfo.h"

namespace console::terminal_title {

using terminal::terminfo_flag;
using terminal::terminfo_number;
using terminal::terminfo_text;

TerminalCodes::TerminalCodes(int terminal_fd) {
  const char* const type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw std::runtime_error(terminal::terminal_type_not_set);
  }
  if (terminal::load_terminfo(type, terminal_fd) != terminal::TerminfoLoad::loaded) {
    throw std::runtime_error(std::string("the terminal's type TERM=") + type + " is unknown");
  }
  if (terminfo_text("cup").empty() || terminfo_text("setaf").empty() ||
      terminfo_text("setab").empty()) {
    // The destructor does not run when the constructor throws, so the entry is freed here.
    terminal::unload_terminfo();
    throw std::runtime_error("the terminal cannot move its cursor or show colours");
  }
  entry_colours_ = terminfo_number("colors");
  depth_ = terminal::colour_depth(entry_colours_, terminfo_flag("RGB"));
  clear_screen_ = terminfo_text("clear");
  hide_cursor_ = terminfo_text("civis");
  show_cursor_ = terminfo_text("cnorm");
  plain_colours_ = terminfo_text("sgr0");
}

TerminalCodes::~TerminalCodes() { terminal::unload_terminfo(); }

std::string TerminalCodes::move(int row, int column) const {
  return terminfo_text("cup", row, column);
}

std::string TerminalCodes::foreground(std::uint32_t colour) const {
  // With an entry of 8 colours, colour 12 becomes 90 + 12 - 8 = 94, the bright form of colour 4.
  // Entries of 16 or more take the number through setaf.
  if (colour >= 8 && colour < 16 && entry_colours_ < 16) {
    return "\x1b[" + std::to_string(90 + colour - 8) + "m";
  }
  return terminfo_text("setaf", static_cast<int>(colour));
}

std::string TerminalCodes::background(std::uint32_t colour) const {
  if (colour >= 8 && colour < 16 && entry_colours_ < 16) {
    return "\x1b[" + std::to_string(100 + colour - 8) + "m";
  }
  return terminfo_text("setab", static_cast<int>(colour));
}

// The functions hold `this`, so they must not be called after this object is gone.
PaintCodes TerminalCodes::paint_codes() const {
  return {[this](int row, int column) { return move(row, column); },
          [this](std::uint32_t colour) { return foreground(colour); },
          [this](std::uint32_t colour) { return background(colour); }};
}

}  // namespace console::terminal_title
