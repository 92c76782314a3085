/*
 * Checks what a terminal type's name turns into: either an exception that says why the type cannot
 * serve, or an entry with its codes, colour depth and cursor styles. The later tests follow an
 * entry through drawing. Its depth goes into the picture taken of a text screen, its codes and its
 * own-colours flag go to a renderer, and the bytes sent are searched for the expected colour
 * sequences.
 */
#include "console/terminal/terminal_entry.h"

#include "console/screen/text_screen.h"
#include "console/terminal/screen_layout.h"
#include "console/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace console::terminal {
namespace {

// A type that loads after all gives "(loaded)", which holds none of the expected messages, so the
// case fails with a readable text. Exceptions other than std::runtime_error pass through.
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
  EXPECT_EQ(entry.depth, ColourDepth::two_hundred_fifty_six);
  EXPECT_FALSE(entry.own_colours_are_white_on_black);
  EXPECT_TRUE(entry.codes.clears_in_colour);
  // Rows and columns count from 0 in the call and from 1 in the sequence, so 2, 4 is sent as 3;5.
  EXPECT_EQ(entry.codes.cursor_to(2, 4), "\x1b[3;5H");
  // Colours here go by the terminal's numbers, where bright yellow is 11 and is sent as 90 + (11 -
  // 8) = 93. The text screen's number for the same colour is 14.
  EXPECT_EQ(entry.codes.foreground(11), "\x1b[93m");
  EXPECT_EQ(entry.pc_cursor, "\x1b[3 q");
  EXPECT_EQ(entry.own_cursor, "\x1b[2 q");
  const TerminalEntry linux_console = load_terminal_entry("linux", -1);
  EXPECT_EQ(linux_console.depth, ColourDepth::eight);
  EXPECT_TRUE(linux_console.own_colours_are_white_on_black);
  EXPECT_EQ(linux_console.pc_cursor, "") << "the Linux console has no cursor styles";
}

}  // namespace
}  // namespace console::terminal

namespace console::terminal {
namespace {

// A screen of one field, bright yellow (14) on blue with black text, and
// bright yellow on black: what the entry's colours send for it.
std::string field_drawn_on(const char* type) {
  const TerminalEntry entry = load_terminal_entry(type, -1);
  TextScreen screen;
  screen.set_colour(0, 14, 0);
  screen.move_cursor(3, 10);
  screen.put_text("1234");
  screen.set_colour(14, 1, 0);
  screen.put_text(" NAME");
  ScreenRenderer renderer(entry.codes, entry.own_colours_are_white_on_black);
  // The depth shapes the picture, not the renderer, so one and the same screen can give different
  // colour sequences for each type.
  return renderer.update(screen_picture(screen, 25, 80, entry.depth));
}

TEST(TerminalEntry, DrawsBrightColoursAsTheEntryShowsThem) {
  struct DrawCase {
    const char* type;
    const char* field;  // the yellow field's colours
    const char* text;   // the bright yellow text on blue
    // A sequence that must be absent, which shows that the type did not take another type's way to
    // a bright colour.
    const char* never;
  };
  // clang-format off
  const DrawCase cases[] = {
      {"xterm-16color",  "\x1b[30m\x1b[103m1234", "\x1b[93m\x1b[44m NAME",    "\x1b[1m"},
      {"xterm-256color", "\x1b[30m\x1b[103m1234", "\x1b[93m\x1b[44m NAME",    "\x1b[1m"},
      {"xterm",          "\x1b[30m\x1b[43m1234",  "\x1b[1m\x1b[33m\x1b[44m NAME", "\x1b[103m"},
      {"xterm-direct",   "\x1b[38:2::0:1:0m\x1b[48:2::255:255:85m1234",
                         "\x1b[38:2::255:255:85m\x1b[48:2::0:1:170m NAME", "\x1b[44m"},
  };
  // clang-format on
  for (const DrawCase& c : cases) {
    // With "xterm" the bright yellow background comes out as plain 43, while bright yellow text
    // becomes bold plus 33. The 16 and 256 colour types have codes of their own, 103 and 93, and
    // so must send no bold.
    const std::string sent = field_drawn_on(c.type);
    EXPECT_NE(sent.find(c.field), std::string::npos)
        << c.type << ": " << testing::PrintToString(sent);
    EXPECT_NE(sent.find(c.text), std::string::npos)
        << c.type << ": " << testing::PrintToString(sent);
    EXPECT_EQ(sent.find(c.never), std::string::npos)
        << c.type << ": " << testing::PrintToString(sent);
  }
}

}  // namespace
}  // namespace console::terminal
