#include "console/terminal/cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace console::terminal {
namespace {

struct LookCase {
  Cell cell;
  ColourDepth depth;
  CellLook look;
};
using D = ColourDepth;

void expect_look(const CellLook& look, const CellLook& expected) {
  EXPECT_EQ(look.glyph, expected.glyph);
  EXPECT_EQ(look.foreground, expected.foreground);
  EXPECT_EQ(look.background, expected.background);
  EXPECT_EQ(look.pair, expected.pair);
  EXPECT_EQ(look.bold, expected.bold);
  EXPECT_EQ(look.blink, expected.blink);
  EXPECT_EQ(look.reverse, expected.reverse);
}

TEST(CellLook, SwapsRedAndBlueOfThePcPalette) {
  // PC order: black, blue, green, cyan, red, magenta, brown, white, then bright.
  const int curses_of_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(curses_colour(pc), curses_of_pc[pc]) << "PC colour " << pc;
  }
}

TEST(CellLook, ChoosesTheDepthFromColoursAndPairs) {
  struct DepthCase {
    int colours;
    int pairs;
    ColourDepth depth;
  };
  // clang-format off
  const DepthCase cases[] = {
      {256, 65536, ColourDepth::sixteen},  // xterm-256color, tmux-256color
      {16,  257,   ColourDepth::sixteen},
      {16,  256,   ColourDepth::eight},    // xterm-16color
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
    int lowest_pair;
    int white_on_black_pair;
  };
  // 16 colours leave pair 0 to the terminal; 8 colours need it for white on black.
  for (const PairRange range :
       {PairRange{ColourDepth::sixteen, 16, 1, 113}, PairRange{ColourDepth::eight, 8, 0, 0}}) {
    std::set<int> pairs;
    for (int foreground = 0; foreground < range.colours; ++foreground) {
      for (int background = 0; background < range.colours; ++background) {
        const int pair = colour_pair(foreground, background, range.depth);
        EXPECT_GE(pair, range.lowest_pair);
        EXPECT_LT(pair, range.lowest_pair + range.colours * range.colours);
        pairs.insert(pair);
      }
    }
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(range.colours * range.colours));
    EXPECT_EQ(colour_pair(7, 0, range.depth), range.white_on_black_pair);
  }
}

TEST(CellLook, ShowsEachCellInTheTerminalsColours) {
  // clang-format off
  const LookCase cases[] = {
      // code  fg  bg  blink  depth         glyph    fg  bg  pair  bold   blink  reverse
      {{'A',   7,  0,  false}, D::sixteen, {U'A',     7,  0, 113,  false, false, false}},
      {{201,  14,  1,  false}, D::sixteen, {U'\u2554', 11, 4, 181, false, false, false}},
      {{201,  14,  1,  false}, D::eight,   {U'\u2554', 3,  4,  36, true,  false, false}},
      {{'x',   4, 14,  false}, D::eight,   {U'x',     1,  3,  51, false, false, false}},
      {{'x',   4, 14,  false}, D::sixteen, {U'x',     1, 11,  28, false, false, false}},
      {{'*',   2,  0,  true},  D::sixteen, {U'*',     2,  0,  33, false, true,  false}},
      {{'*',   8,  0,  true},  D::eight,   {U'*',     0,  0,  56, true,  true,  false}},
      {{0,     7,  0,  false}, D::sixteen, {U' ',     7,  0, 113, false, false, false}},
      {{1,     7,  0,  false}, D::sixteen, {U'\u263a', 7,  0, 113, false, false, false}},
      // A blank shows only its background; without colours its reverse stays.
      {{' ',  14,  0,  false}, D::sixteen, {U' ',     7,  0, 113, false, false, false}},
      {{255,  14,  9,  true},  D::sixteen, {U'\u00a0', 7, 12, 125, false, false, false}},
      {{0,    14,  9,  true},  D::eight,   {U' ',     7,  4,   4, false, false, false}},
      {{' ',   0,  7,  false}, D::none,    {U' ',     7,  0,   0, false, false, true}},
      {{'E',   0,  7,  false}, D::none,    {U'E',     7,  0,   0, false, false, true}},
      {{'E',  15,  1,  false}, D::none,    {U'E',     7,  0,   0, true,  false, false}},
  };
  // clang-format on
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.cell.code} << ", " << int{c.cell.foreground}
                                    << " on " << int{c.cell.background});
    const CellLook look = cell_look(c.cell, c.depth);
    expect_look(look, c.look);
  }
}

TEST(CellLook, GivesABlankTheInkOfTheTextToItsLeft) {
  const Ink bright_blinking{12, true};  // light red
  // clang-format off
  const LookCase cases[] = {
      {{' ',  14,  1,  false}, D::sixteen, {U' ',     9,  4, 149, false, true,  false}},
      {{' ',  14,  1,  false}, D::eight,   {U' ',     1,  4,  52, true,  true,  false}},
      {{'a',  14,  1,  false}, D::sixteen, {U'a',    11,  4, 181, false, false, false}},
      {{' ',   0,  7,  false}, D::none,    {U' ',     7,  0,   0, false, false, true}},
  };
  // clang-format on
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.cell.code});
    expect_look(cell_look(c.cell, c.depth, bright_blinking), c.look);
  }
}

}  // namespace
}  // namespace console::terminal
