#include "console/terminal_title/terminal_codes.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

// After the project's headers: term.h defines names such as `lines`.
#include <term.h>

namespace console::terminal_title {
namespace {

// A string capability, empty where the entry has none.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return value;
}

std::string with_parameters(const std::string& code, long first, long second = 0) {
  const char* text = tiparm(code.c_str(), first, second);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

TerminalCodes::TerminalCodes(int terminal_fd) {
  int status = 0;
  if (setupterm(nullptr, terminal_fd, &status) != 0) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal's type TERM=") + (term ? term : "") +
                             " is unknown");
  }
  entry_ = cur_term;
  move_ = capability("cup");
  foreground_ = capability("setaf");
  background_ = capability("setab");
  if (move_.empty() || foreground_.empty() || background_.empty()) {
    del_curterm(entry_);
    throw std::runtime_error("the terminal cannot move its cursor or show colours");
  }
  entry_colours_ = tigetnum("colors");
  depth_ = colour_depth_of(entry_colours_, tigetflag("RGB") > 0);
  clear_screen_ = capability("clear");
  hide_cursor_ = capability("civis");
  show_cursor_ = capability("cnorm");
  plain_colours_ = capability("sgr0");
}

TerminalCodes::~TerminalCodes() {
  if (entry_ != nullptr) {
    del_curterm(entry_);
  }
}

std::string TerminalCodes::move(int row, int column) const {
  return with_parameters(move_, row, column);
}

std::string TerminalCodes::foreground(std::uint32_t colour) const {
  if (colour >= 8 && colour < 16 && entry_colours_ < 16) {
    return "\x1b[" + std::to_string(90 + colour - 8) + "m";
  }
  return with_parameters(foreground_, colour);
}

std::string TerminalCodes::background(std::uint32_t colour) const {
  if (colour >= 8 && colour < 16 && entry_colours_ < 16) {
    return "\x1b[" + std::to_string(100 + colour - 8) + "m";
  }
  return with_parameters(background_, colour);
}

PaintCodes TerminalCodes::paint_codes() const {
  return {[this](int row, int column) { return move(row, column); },
          [this](std::uint32_t colour) { return foreground(colour); },
          [this](std::uint32_t colour) { return background(colour); }};
}

}  // namespace console::terminal_title
