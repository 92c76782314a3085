#include <gtest/gtest.h>

#include "console/terminal_title/colour_depth.h"
#include "console/terminal_title/console_bell_tones.h"

namespace {

using console::terminal_title::ColourDepth;

TEST(ColourDepth, FromTheTerminfoEntry) {
  struct Case {
    int colours;
    bool rgb;
    ColourDepth depth;
  };
  // clang-format off
  const Case cases[] = {
      {-1,       false, ColourDepth::eight},    // no colors entry
      {8,        false, ColourDepth::eight},    // linux, xterm
      {16,       false, ColourDepth::sixteen},  // xterm-16color
      {256,      false, ColourDepth::two_hundred_fifty_six},
      {256,      true,  ColourDepth::direct},   // an entry with the RGB flag
      {16777216, false, ColourDepth::direct},   // xterm-direct
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::terminal_title::colour_depth_of(c.colours, c.rgb), c.depth) << c.colours;
  }
}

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
