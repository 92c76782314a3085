#include "console/terminal/terminal_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace console::terminal {
namespace {

std::string refusal(const char* type) {
  try {
    load_terminal_entry(type, -1);
  } catch (const std::runtime_error& refused) {
    return refused.what();
  }
  return "(loaded)";
}

TEST(TerminalEntry, SaysWhyATerminalTypeCannotServe) {
  struct TypeCase {
    const char* type;
    const char* says;
  };
  // clang-format off
  const TypeCase cases[] = {
      {nullptr,              "TERM is not set"},
      {"",                   "TERM is not set"},
      {"no-such-terminal-x", "TERM=no-such-terminal-x is not known"},
      {"dumb",               "TERM=dumb cannot place the cursor"},
  };
  // clang-format on
  for (const TypeCase& c : cases) {
    EXPECT_NE(refusal(c.type).find(c.says), std::string::npos)
        << (c.type ? c.type : "unset") << ": " << refusal(c.type);
  }
}

TEST(TerminalEntry, ReadsTheCodesAndThePcCursorOfAKnownEntry) {
  const TerminalEntry entry = load_terminal_entry("xterm-256color", -1);
  EXPECT_EQ(entry.depth, ColourDepth::sixteen);
  EXPECT_FALSE(entry.pair_0_is_own_colours);
  EXPECT_TRUE(entry.codes.clears_in_colour);
  EXPECT_EQ(entry.codes.cursor_to(2, 4), "\x1b[3;5H");
  EXPECT_EQ(entry.codes.foreground(11), "\x1b[93m");
  EXPECT_EQ(entry.pc_cursor, "\x1b[3 q");
  EXPECT_EQ(entry.own_cursor, "\x1b[2 q");
  const TerminalEntry linux_console = load_terminal_entry("linux", -1);
  EXPECT_EQ(linux_console.depth, ColourDepth::eight);
  EXPECT_TRUE(linux_console.pair_0_is_own_colours);
  EXPECT_EQ(linux_console.pc_cursor, "") << "the Linux console has no cursor styles";
}

}  // namespace
}  // namespace console::terminal
