/*
 * Checks what load_title_entry makes of a terminal type: the colour depth, the codes for colours,
 * cursor and clearing, and the refusal of types the title cannot use. The type is passed by name,
 * so these tests leave TERM alone. Each table row loads its entry afresh, so the tests also cover
 * one type following another in the same process. The bell codes, tested last, need no entry.
 */
#include "console/terminal_title/title_terminal_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/terminal_title/console_bell_tones.h"

namespace {

using console::terminal::ColourDepth;
using console::terminal_title::load_title_entry;

// The entry's own codes, and the bright forms where it knows only 8.
TEST(TitleTerminalEntry, ColoursAsTheEntrySetsThem) {
  // xterm-direct takes the colour number as packed red, green and blue: 0x55FFFF splits into 0x55,
  // 0xFF and 0xFF, sent as 85:255:255. For xterm, colour 8 is the bright 0, hence 90 and 100.
  struct ColourCase {
    const char* term;
    int colour;
    const char* foreground;
    const char* background;
  };
  // clang-format off
  const ColourCase cases[] = {
      {"linux",          6,        "\x1b[36m",       "\x1b[46m"},
      {"linux",          14,       "\x1b[96m",       "\x1b[106m"},
      {"xterm",          8,        "\x1b[90m",       "\x1b[100m"},
      {"xterm-16color",  14,       "\x1b[96m",       "\x1b[106m"},
      {"xterm-256color", 14,       "\x1b[96m",       "\x1b[106m"},
      {"xterm-256color", 231,      "\x1b[38;5;231m", "\x1b[48;5;231m"},
      {"xterm-direct",   0x55FFFF, "\x1b[38:2::85:255:255m", "\x1b[48:2::85:255:255m"},
  };
  // clang-format on
  for (const ColourCase& c : cases) {
    const console::terminal::TerminalEntry entry = load_title_entry(c.term, -1);
    EXPECT_EQ(entry.codes.foreground(c.colour), c.foreground) << c.term << " " << c.colour;
    EXPECT_EQ(entry.codes.background(c.colour), c.background) << c.term << " " << c.colour;
  }
}

// The loaded entry is dropped; only whether loading threw, and with what message, is kept.
std::string refusal(const char* type) {
  try {
    load_title_entry(type, -1);
  } catch (const std::runtime_error& refused) {
    return refused.what();
  }
  return "(loaded)";
}

// The text screen's refusals (tested with its entry) come through; the
// title refuses an entry without colours besides.
TEST(TitleTerminalEntry, RefusesAnEntryWithoutColours) {
  EXPECT_EQ(refusal("vt100"),
            "the terminal type TERM=vt100 shows no colours, which the title needs");
  // dumb has neither cursor placement nor colours, and the message must begin with the cursor.
  EXPECT_EQ(refusal("dumb").find("the terminal type TERM=dumb cannot place the cursor"), 0u)
      << refusal("dumb");
  EXPECT_EQ(refusal("xterm"), "(loaded)");
}

TEST(TitleTerminalEntry, ReadsTheEntrysCodesAndDepth) {
  struct DepthCase {
    const char* term;
    ColourDepth depth;
    // After going home, linux erases from the cursor to the end of the screen (J), where the other
    // two erase the whole screen (2J).
    const char* clear_screen;
  };
  // clang-format off
  const DepthCase cases[] = {
      {"xterm-256color", ColourDepth::two_hundred_fifty_six, "\x1b[H\x1b[2J"},
      {"linux",          ColourDepth::eight,                 "\x1b[H\x1b[J"},
      {"xterm-direct",   ColourDepth::direct,                "\x1b[H\x1b[2J"},
  };
  // clang-format on
  for (const DepthCase& c : cases) {
    const console::terminal::TerminalEntry entry = load_title_entry(c.term, -1);
    EXPECT_EQ(entry.depth, c.depth) << c.term;
    EXPECT_EQ(entry.codes.clear_screen, c.clear_screen) << c.term;
    EXPECT_EQ(entry.codes.cursor_to(2, 4), "\x1b[3;5H") << c.term;
  }
  // After a type it refused, the next one loads as well.
  EXPECT_NE(refusal("no-such-terminal-x"), "(loaded)");
  EXPECT_EQ(load_title_entry("xterm-256color", -1).codes.cursor_hidden, "\x1b[?25l");
}

// The rest is silent because of its pitch, not its shortness: 440 Hz for 0.0 ticks still rings,
// with its length raised to 1, while 32767 for the longer 0.04 gives no codes at all.
TEST(ConsoleBell, EachToneSetsPitchAndLengthAndRings) {
  struct ToneCase {
    int hz;
    double ticks;
    const char* codes;
  };
  // clang-format off
  const ToneCase cases[] = {
      {37,    0.4,  "\x1b[10;37]\x1b[11;22]\a"},
      {40,    0.1,  "\x1b[10;40]\x1b[11;5]\a"},
      {440,   0.0,  "\x1b[10;440]\x1b[11;1]\a"},  // the console's shortest
      {32767, 0.04, ""},                          // a rest
  };
  // clang-format on
  for (const ToneCase& c : cases) {
    EXPECT_EQ(console::terminal_title::bell_tone_codes(c.hz, c.ticks), c.codes) << c.hz;
  }
}

}  // namespace
