#include "console/terminal/colour_depth.h"

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

TEST(ColourDepth, FromTheEntrysColoursAndRgbFlag) {
  struct DepthCase {
    int colours;
    bool rgb;
    ColourDepth depth;
  };
  // clang-format off
  const DepthCase cases[] = {
      {-1,       false, ColourDepth::none},     // vt100: no colors
      {2,        false, ColourDepth::none},
      {8,        false, ColourDepth::eight},    // xterm, linux, screen
      {15,       false, ColourDepth::eight},
      {16,       false, ColourDepth::sixteen},  // xterm-16color
      {88,       false, ColourDepth::sixteen},
      {256,      false, ColourDepth::two_hundred_fifty_six},
      {256,      true,  ColourDepth::direct},   // an entry with the RGB flag
      {8,        true,  ColourDepth::eight},    // too few for red-green-blue values
      {16777216, false, ColourDepth::direct},   // xterm-direct, kitty-direct
  };
  // clang-format on
  for (const DepthCase& c : cases) {
    EXPECT_EQ(colour_depth(c.colours, c.rgb), c.depth) << c.colours << " colours, RGB " << c.rgb;
  }
}

TEST(ColourDepth, NumbersThePcColoursAsTheDepthTakesThem) {
  struct NumberCase {
    int pc_colour;
    TerminalColour palette;  // at 8, 16 and 256 colours
    TerminalColour direct;
  };
  // PC order: black, blue, green, cyan, red, magenta, brown, white, then bright.
  // clang-format off
  const NumberCase cases[] = {
      {0,  0,  0x000100},  // black: below 256 would be a palette number
      {1,  4,  0x0001AA},
      {2,  2,  0x00AA00},
      {3,  6,  0x00AAAA},
      {4,  1,  0xAA0000},
      {5,  5,  0xAA00AA},
      {6,  3,  0xAA5500},
      {7,  7,  0xAAAAAA},
      {8,  8,  0x555555},
      {9,  12, 0x5555FF},
      {10, 10, 0x55FF55},
      {11, 14, 0x55FFFF},
      {12, 9,  0xFF5555},
      {13, 13, 0xFF55FF},
      {14, 11, 0xFFFF55},
      {15, 15, 0xFFFFFF},
  };
  // clang-format on
  for (const NumberCase& c : cases) {
    for (const ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen,
                                    ColourDepth::two_hundred_fifty_six}) {
      EXPECT_EQ(pc_colour_number(c.pc_colour, depth), c.palette) << "PC colour " << c.pc_colour;
    }
    EXPECT_EQ(pc_colour_number(c.pc_colour, ColourDepth::direct), c.direct)
        << "PC colour " << c.pc_colour;
    const Rgb rgb = pc_colours[static_cast<std::size_t>(c.pc_colour)];
    EXPECT_EQ(colour_number(rgb, ColourDepth::sixteen), c.palette) << "PC colour " << c.pc_colour;
    EXPECT_EQ(colour_number(rgb, ColourDepth::direct), c.direct) << "PC colour " << c.pc_colour;
  }
}

TEST(ColourDepth, TheNearestFixedColourOfA256ColourPalette) {
  struct NearestCase {
    Rgb colour;
    TerminalColour number;
  };
  // clang-format off
  const NearestCase cases[] = {
      {{0x00, 0x00, 0x00}, 16},   // the cube's black, not the palette's own 0
      {{0xFF, 0xFF, 0xFF}, 231},
      {{0xAA, 0xAA, 0xAA}, 248},  // a grey nearer than the cube's 0xAF
      {{0x55, 0x55, 0x55}, 240},
      {{0xAA, 0x55, 0x00}, 130},
      {{0x55, 0xFF, 0xFF}, 87},
  };
  // clang-format on
  for (const NearestCase& c : cases) {
    EXPECT_EQ(colour_number(c.colour, ColourDepth::two_hundred_fifty_six), c.number)
        << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue};
  }
}

}  // namespace
}  // namespace console::terminal
