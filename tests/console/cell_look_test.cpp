/*
 * Checks how a PC text cell is turned into what a terminal can show. Colour numbers are
 * translated, a depth is chosen from the terminal's colours and pairs, and each foreground and
 * background gets a pair number; the last test runs whole cells through cell_look, where these
 * parts meet. The functions take plain values, so no terminal is needed.
 */
#include "console/terminal/cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace console::terminal {
namespace {

// The swap exchanges bits 0 and 2 and leaves the bright bit alone: blue 1 becomes 4, and bright
// blue 9 becomes 12.
TEST(CellLook, SwapsRedAndBlueOfThePcPalette) {
  // PC order: black, blue, green, cyan, red, magenta, brown, white, then bright.
  const int curses_of_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(curses_colour(pc), curses_of_pc[pc]) << "PC colour " << pc;
  }
}

// A depth needs a pair for each combination, 16 x 16 = 256 or 8 x 8 = 64. So 16 colours with 64
// pairs fall back to eight, and 63 pairs are one too few even for that.
TEST(CellLook, ChoosesTheDepthFromColoursAndPairs) {
  struct DepthCase {
    int colours;
    int pairs;
    ColourDepth depth;
  };
  // clang-format off
  const DepthCase cases[] = {
      {256, 65536, ColourDepth::sixteen},  // xterm-256color, tmux-256color
      {16,  256,   ColourDepth::sixteen},
      {16,  64,    ColourDepth::eight},
      {8,   64,    ColourDepth::eight},    // xterm, linux, screen
      {8,   63,    ColourDepth::none},
      {0,   0,     ColourDepth::none},     // vt100
  };
  // clang-format on
  for (const DepthCase& c : cases) {
    EXPECT_EQ(colour_depth(c.colours, c.pairs), c.depth) << c.colours << " colours, " << c.pairs;
  }
}

TEST(CellLook, GivesEveryCombinationItsOwnPairWithinTheTerminalsPairs) {
  struct PairRange {
    ColourDepth depth;
    int colours;
  };
  for (const PairRange range : {PairRange{ColourDepth::sixteen, 16}, {ColourDepth::eight, 8}}) {
    std::set<int> pairs;
    for (int foreground = 0; foreground < range.colours; ++foreground) {
      for (int background = 0; background < range.colours; ++background) {
        const int pair = colour_pair(foreground, background, range.depth);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, range.colours * range.colours);
        pairs.insert(pair);
      }
    }
    // The set drops duplicates, so a full count shows that no two combinations share a pair.
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(range.colours * range.colours));
    EXPECT_EQ(colour_pair(7, 0, range.depth), 0) << "white on black is the default pair";
  }
}

// With eight colours a bright foreground becomes its base colour plus bold (14 gives 3, bold),
// while a bright background just loses its brightness. Without colours, black on white turns into
// reverse. Pair 196 is 12 x 16 + 4: background 4, and foreground 11 with its low three bits
// flipped, which makes white on black 0.
TEST(CellLook, ShowsEachCellInTheTerminalsColours) {
  struct LookCase {
    Cell cell;
    ColourDepth depth;
    CellLook look;
  };
  using D = ColourDepth;
  // clang-format off
  const LookCase cases[] = {
      // code  fg  bg  blink  depth         glyph    fg  bg  pair  bold   blink  reverse
      {{'A',   7,  0,  false}, D::sixteen, {U'A',     7,  0,   0,  false, false, false}},
      {{201,  14,  1,  false}, D::sixteen, {U'\u2554', 11, 4, 196, false, false, false}},
      {{201,  14,  1,  false}, D::eight,   {U'\u2554', 3,  4,  36, true,  false, false}},
      {{'x',   4, 14,  false}, D::eight,   {U'x',     1,  3,  51, false, false, false}},
      {{'x',   4, 14,  false}, D::sixteen, {U'x',     1, 11, 107, false, false, false}},
      {{'*',   2,  0,  true},  D::sixteen, {U'*',     2,  0,  80, false, true,  false}},
      {{'*',   8,  0,  true},  D::eight,   {U'*',     0,  0,  56, true,  true,  false}},
      {{0,     7,  0,  false}, D::sixteen, {U' ',     7,  0,   0, false, false, false}},
      {{1,     7,  0,  false}, D::sixteen, {U'\u263a', 7,  0,   0, false, false, false}},
      {{'E',   0,  7,  false}, D::none,    {U'E',     7,  0,   0, false, false, true}},
      {{'E',  15,  1,  false}, D::none,    {U'E',     7,  0,   0, true,  false, false}},
  };
  // clang-format on
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.cell.code} << ", " << int{c.cell.foreground}
                                    << " on " << int{c.cell.background});
    const CellLook look = cell_look(c.cell, c.depth);
    EXPECT_EQ(look.glyph, c.look.glyph);
    EXPECT_EQ(look.foreground, c.look.foreground);
    EXPECT_EQ(look.background, c.look.background);
    EXPECT_EQ(look.pair, c.look.pair);
    EXPECT_EQ(look.bold, c.look.bold);
    EXPECT_EQ(look.blink, c.look.blink);
    EXPECT_EQ(look.reverse, c.look.reverse);
  }
}

}  // namespace
}  // namespace console::terminal
