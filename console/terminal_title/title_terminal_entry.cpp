/*
 * Loads the terminal's entry and fits it to the title's sixteen colours. An entry without colour
 * is refused by an exception; one that knows eight has its two colour functions wrapped, and a
 * deeper one passes through unchanged.
 */
#include "console/terminal_title/title_terminal_entry.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace console::terminal_title {
namespace {

using ColourCode = std::function<std::string(int colour)>;

ColourCode bright_forms_of(ColourCode code, int first_bright_code) {
  // The lambda owns the wrapped function, so the result outlives the codes it came from. With 90
  // as the first code, colour 12 gives 90 + 12 - 8 = 94; colours outside 8 to 15 go to the wrapped
  // function.
  return [code = std::move(code), first_bright_code](int colour) {
    if (colour >= 8 && colour < 16) {
      return "\x1b[" + std::to_string(first_bright_code + colour - 8) + "m";
    }
    return code(colour);
  };
}

}  // namespace

terminal::TerminalCodes with_bright_forms(terminal::TerminalCodes codes) {
  codes.foreground = bright_forms_of(std::move(codes.foreground), 90);
  codes.background = bright_forms_of(std::move(codes.background), 100);
  return codes;
}

terminal::TerminalEntry load_title_entry(const char* type, int terminal_fd) {
  terminal::TerminalEntry entry = terminal::load_terminal_entry(type, terminal_fd);
  if (entry.depth == terminal::ColourDepth::none) {
    throw std::runtime_error("the terminal type TERM=" + std::string(type) +
                             " shows no colours, which the title needs");
  }
  if (entry.depth == terminal::ColourDepth::eight) {
    entry.codes = with_bright_forms(std::move(entry.codes));
  }
  return entry;
}

}  // namespace console::terminal_title
