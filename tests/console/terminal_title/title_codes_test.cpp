/*
 * Checks the escape sequences that TerminalCodes takes from the terminal type in TERM, the
 * messages it refuses a type with, and the codes that ring the console bell. TerminalCodes gets no
 * type as an argument, so TERM has to be set before each object is made. TERM belongs to the whole
 * process, and a value left behind would reach the tests that run next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/terminal_title/console_bell_tones.h"
#include "console/terminal_title/terminal_codes.h"

namespace {

using console::terminal::ColourDepth;

// The entry's own sequences, and the bright forms where it knows only 8.
TEST(TerminalCodes, ColoursAsTheEntrySetsThem) {
  // On linux, colour 6 is 30 + 6 = 36 as ink and 40 + 6 = 46 as ground; colour 14 is the bright 6,
  // 90 + 6 = 96 and 100 + 6 = 106.
  struct Case {
    const char* term;
    std::uint32_t colour;
    const char* foreground;
    const char* background;
  };
  // clang-format off
  const Case cases[] = {
      {"linux",          6,   "\x1b[36m",       "\x1b[46m"},
      {"linux",          14,  "\x1b[96m",       "\x1b[106m"},
      {"xterm-256color", 14,  "\x1b[96m",       "\x1b[106m"},
      {"xterm-256color", 231, "\x1b[38;5;231m", "\x1b[48;5;231m"},
  };
  // clang-format on
  const std::string saved = std::getenv("TERM") ? std::getenv("TERM") : "";
  for (const Case& c : cases) {
    setenv("TERM", c.term, 1);
    const console::terminal_title::TerminalCodes codes(-1);
    EXPECT_EQ(codes.foreground(c.colour), c.foreground) << c.term << " " << c.colour;
    EXPECT_EQ(codes.background(c.colour), c.background) << c.term << " " << c.colour;
  }
  setenv("TERM", saved.c_str(), 1);
}

// TERM as the test says, the one before put back afterwards.
class WithTerm {
 public:
  explicit WithTerm(const char* type) {
    if (const char* before = std::getenv("TERM")) {
      // Copied at once, since the setenv or unsetenv below may invalidate the pointer getenv
      // returned.
      before_ = before;
    }
    if (type == nullptr) {
      unsetenv("TERM");
    } else {
      setenv("TERM", type, 1);
    }
  }
  ~WithTerm() {
    if (before_) {
      setenv("TERM", before_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }
  WithTerm(const WithTerm&) = delete;
  WithTerm& operator=(const WithTerm&) = delete;

 private:
  // Holds nothing if TERM was unset, which differs from an empty TERM: the destructor then unsets
  // it again.
  std::optional<std::string> before_;
};

// Gives the refusal's message, or "(loaded)" when construction succeeds. Only runtime_error is
// caught, so another exception fails the calling test. TERM is put back on either way out.
std::string refusal(const char* type) {
  const WithTerm term(type);
  try {
    const console::terminal_title::TerminalCodes codes(-1);
  } catch (const std::runtime_error& refused) {
    return refused.what();
  }
  return "(loaded)";
}

TEST(TerminalCodes, SaysWhyATerminalTypeCannotServe) {
  struct Case {
    const char* term;
    const char* says;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr,              "TERM is not set, so the type of this terminal is not known"},
      {"",                   "TERM is not set, so the type of this terminal is not known"},
      {"no-such-terminal-x", "the terminal's type TERM=no-such-terminal-x is unknown"},
      {"dumb",               "the terminal cannot move its cursor or show colours"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // find gives 0 only if the message starts with these words; more text may follow them.
    EXPECT_EQ(refusal(c.term).find(c.says), 0u)
        << (c.term ? c.term : "unset") << ": " << refusal(c.term);
  }
  EXPECT_TRUE(refusal("no-such-terminal-x").ends_with("is unknown"));
}

TEST(TerminalCodes, ReadsTheEntrysSequencesAndDepth) {
  {
    const WithTerm term("xterm-256color");
    const console::terminal_title::TerminalCodes codes(-1);
    EXPECT_EQ(codes.depth(), ColourDepth::two_hundred_fifty_six);
    // Rows and columns count from 0 here but from 1 in the sequence: (2, 4) becomes 3;5.
    EXPECT_EQ(codes.move(2, 4), "\x1b[3;5H");
    EXPECT_EQ(codes.paint_codes().move(0, 0), "\x1b[1;1H");
    EXPECT_EQ(codes.clear_screen(), "\x1b[H\x1b[2J");
    EXPECT_EQ(codes.hide_cursor(), "\x1b[?25l");
    EXPECT_EQ(codes.plain_colours(), "\x1b(B\x1b[m");
  }
  // After a type it refused, the next one loads as well.
  EXPECT_NE(refusal("no-such-terminal-x"), "(loaded)");
  const WithTerm term("linux");
  const console::terminal_title::TerminalCodes codes(-1);
  EXPECT_EQ(codes.depth(), ColourDepth::eight);
  EXPECT_EQ(codes.move(2, 4), "\x1b[3;5H");
  EXPECT_EQ(codes.clear_screen(), "\x1b[H\x1b[J");
}

// The pitch and length codes come before the BEL, which sounds with the settings then in force.
// The lengths fit ticks of about 54.9 ms, the PC timer's: 0.4 gives 21.97, so 22, and 0.1 gives
// 5.49, so 5.
TEST(ConsoleBell, EachToneSetsPitchAndLengthAndRings) {
  struct Case {
    int hz;
    double ticks;
    const char* codes;
  };
  // clang-format off
  const Case cases[] = {
      {37,    0.4,  "\x1b[10;37]\x1b[11;22]\a"},
      {40,    0.1,  "\x1b[10;40]\x1b[11;5]\a"},
      {440,   0.0,  "\x1b[10;440]\x1b[11;1]\a"},  // the console's shortest
      {32767, 0.04, ""},                          // a rest
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::terminal_title::bell_tone_codes(c.hz, c.ticks), c.codes) << c.hz;
  }
}

}  // namespace
