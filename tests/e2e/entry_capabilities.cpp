// Reads terminal type names, one a line, and prints for each the
// capabilities of its entry that the renderer's choices depend on, as
// "NAME FIELD=VALUE ...": whether it can place the cursor, its other moves,
// erases and clears, attributes, the margin and colour-erase flags and its
// colour depth. Types whose entries print the same fields are one group for
// the test that runs a group's stand-in in tmux.
#include <iostream>
#include <string>

#include "console/terminal/colour_depth.h"
#include "console/terminal/terminfo.h"

namespace {

using console::terminal::ColourDepth;

const char* const texts[] = {"cup", "cr",    "cub1", "cuf1", "hpa",   "cuf", "cub", "el",
                             "ech", "clear", "sgr0", "bold", "blink", "rev", "op"};
const char* const flags[] = {"bce", "xenl"};

const char* depth_name(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::none:
      return "none";
    case ColourDepth::eight:
      return "8";
    case ColourDepth::sixteen:
      return "16";
    case ColourDepth::two_hundred_fifty_six:
      return "256";
    case ColourDepth::direct:
      break;
  }
  return "direct";
}

std::string capabilities() {
  using console::terminal::terminfo_text;
  std::string line;
  for (const char* name : texts) {
    line += std::string(" ") + name + "=" + (terminfo_text(name).empty() ? "0" : "1");
  }
  for (const char* name : flags) {
    line += std::string(" ") + name + "=" + (console::terminal::terminfo_flag(name) ? "1" : "0");
  }
  const bool colours = !terminfo_text("setaf").empty() && !terminfo_text("setab").empty();
  const ColourDepth depth =
      colours ? console::terminal::colour_depth(console::terminal::terminfo_number("colors"),
                                                console::terminal::terminfo_flag("RGB"))
              : ColourDepth::none;
  return line + " depth=" + depth_name(depth);
}

}  // namespace

int main() {
  for (std::string type; std::getline(std::cin, type);) {
    if (console::terminal::load_terminfo(type, -1) == console::terminal::TerminfoLoad::loaded) {
      std::cout << type << capabilities() << '\n';
    }
  }
}
