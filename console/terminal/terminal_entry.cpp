/*
 * Builds a TerminalEntry from the terminal database. load_terminal_entry() first makes the type's
 * entry the current one, then refuses a terminal that cannot place its cursor, and only then reads
 * the capabilities. The plain texts are copied out at once, but the parameterised codes are
 * functions that look their capability up at each call, so they work only while that entry stays
 * loaded.
 */
#include "console/terminal/terminal_entry.h"

#include <stdexcept>
#include <string_view>

#include "console/terminal/terminfo.h"

namespace console::terminal {
namespace {

// The cursor style of the terminals' cursor-style control that is a
// blinking underline.
constexpr int blinking_underline = 3;

// A parameterised capability, empty when the entry lacks it.
std::function<std::string(int)> with_one(const char* name) {
  // An empty function tells callers that the capability is missing, which a function returning
  // empty text would hide. The returned function keeps only the pointer `name`, so pass string
  // literals.
  if (terminfo_text(name).empty()) {
    return {};
  }
  return [name](int value) { return terminfo_text(name, value); };
}

TerminalCodes codes_of_entry() {
  TerminalCodes codes;
  codes.plain = terminfo_text("sgr0");
  codes.bold = terminfo_text("bold");
  codes.blink = terminfo_text("blink");
  codes.reverse = terminfo_text("rev");
  codes.own_colours = terminfo_text("op");
  codes.clear_screen = terminfo_text("clear");
  codes.clear_to_line_end = terminfo_text("el");
  codes.cursor_hidden = terminfo_text("civis");
  codes.cursor_shown = terminfo_text("cnorm");
  codes.carriage_return = terminfo_text("cr");
  codes.cursor_left = terminfo_text("cub1");
  codes.cursor_right = terminfo_text("cuf1");
  // Set without a check, unlike the codes below, because load_terminal_entry() has already refused
  // an entry without "cup".
  codes.cursor_to = [](int row, int column) { return terminfo_text("cup", row, column); };
  codes.column_to = with_one("hpa");
  codes.right_by = with_one("cuf");
  codes.left_by = with_one("cub");
  codes.erase_characters = with_one("ech");
  codes.foreground = with_one("setaf");
  codes.background = with_one("setab");
  codes.clears_in_colour = terminfo_flag("bce");
  codes.waits_at_last_column = terminfo_flag("xenl");
  return codes;
}

[[noreturn]] void refuse(const std::string& type, std::string_view why) {
  throw std::runtime_error("the terminal type TERM=" + type + " " + std::string(why));
}

}  // namespace

TerminalEntry load_terminal_entry(const char* type, int terminal_fd) {
  if (type == nullptr || *type == '\0') {
    throw std::runtime_error(terminal_type_not_set);
  }
  // A missing database and an unknown type end in the same message.
  if (load_terminfo(type, terminal_fd) != TerminfoLoad::loaded) {
    refuse(type, "is not known to this system's terminal database");
  }
  if (terminfo_text("cup", 0, 0).empty()) {
    refuse(type, "cannot place the cursor, so it cannot show the screen");
  }
  TerminalEntry entry;
  entry.codes = codes_of_entry();
  // Both are needed: an entry with "setaf" but no "setab" gets ColourDepth::none, and its own
  // colours then count as white on black whatever its type.
  const bool has_colours = entry.codes.foreground && entry.codes.background;
  entry.depth = has_colours ? colour_depth(terminfo_number("colors"), terminfo_flag("RGB"))
                            : ColourDepth::none;
  // The Linux console's own colours are the PC's light grey on black, so a
  // blank plain cell there needs no colours; other terminals' own colours
  // may be dark on light.
  entry.own_colours_are_white_on_black =
      entry.depth == ColourDepth::none ||
      (entry.depth != ColourDepth::direct && std::string_view(type).starts_with("linux"));
  entry.enter_full_screen = terminfo_text("smcup");
  entry.leave_full_screen = terminfo_text("rmcup");
  entry.pc_cursor = terminfo_text("Ss", blinking_underline);
  // The terminal's cursor needs putting back only if "Ss" changed it; otherwise give-back sends
  // nothing for it.
  entry.own_cursor = entry.pc_cursor.empty() ? std::string() : terminfo_text("Se");
  entry.bell = terminfo_text("bel");
  if (entry.bell.empty()) {
    entry.bell = "\a";
  }
  return entry;
}

}  // namespace console::terminal
