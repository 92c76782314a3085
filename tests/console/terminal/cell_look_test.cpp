/*
 * Checks how one PC character cell, with its code, two colours and blink, becomes the look a
 * terminal is asked to show at a given colour depth. Both tests run tables through cell_look and
 * compare the results field by field; the second also passes an ink, which blanks on black take in
 * place of their own. PC colours and terminal colours number red and blue the other way round, so
 * PC 4 becomes 1 and PC 14 becomes 11.
 */
#include "console/terminal/cell_look.h"

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

// One table row. The rows are filled by position, so the order of the fields here, in Cell and in
// CellLook must match the tables' columns.
struct LookCase {
  Cell cell;
  ColourDepth depth;
  CellLook look;
};
using D = ColourDepth;

// Comparing each field by itself makes a failure name the one that differs. A field added to
// CellLook goes unchecked until it has a line here.
void expect_look(const CellLook& look, const CellLook& expected) {
  EXPECT_EQ(look.glyph, expected.glyph);
  EXPECT_EQ(look.foreground, expected.foreground);
  EXPECT_EQ(look.background, expected.background);
  EXPECT_EQ(look.own_colours, expected.own_colours);
  EXPECT_EQ(look.bold, expected.bold);
  EXPECT_EQ(look.blink, expected.blink);
  EXPECT_EQ(look.reverse, expected.reverse);
  EXPECT_EQ(look.ink_unseen, expected.ink_unseen);
}

// With eight colours a bright foreground drops its 8 and turns bold: 14 becomes 6, the terminal's
// 3. A bright background is only dimmed, as bold would act on the ink. Without colours the numbers
// stay 7 on 0, and black on white shows as reverse, bright white on blue as bold. Code 0 shows as
// a blank, but 255 as a no-break space that keeps its ink.
TEST(CellLook, ShowsEachCellInTheTerminalsColours) {
  // clang-format off
  const LookCase cases[] = {
      // code  fg  bg  blink  depth         glyph    fg  bg  own  bold   blink  reverse  unseen
      {{'A',   7,  0,  false}, D::sixteen, {U'A',     7,  0,  false, false, false, false, false}},
      {{201,  14,  1,  false}, D::sixteen, {U'\u2554', 11, 4, false, false, false, false, false}},
      {{201,  14,  1,  false}, D::eight,   {U'\u2554', 3,  4, false, true,  false, false, false}},
      {{'x',   4, 14,  false}, D::eight,   {U'x',     1,  3, false, false, false, false, false}},
      {{'x',   4, 14,  false}, D::sixteen, {U'x',     1, 11, false, false, false, false, false}},
      {{'x',   4, 14,  false}, D::two_hundred_fifty_six, {U'x', 1, 11, false, false, false, false, false}},
      // Direct colour: the PC's colours themselves, black and blue kept
      // above the palette numbers.
      {{201,  14,  1,  false}, D::direct,  {U'\u2554', 0xFFFF55, 0x0001AA, false, false, false, false, false}},
      {{'x',   4,  0,  true},  D::direct,  {U'x', 0xAA0000, 0x000100, false, false, true, false, false}},
      {{'*',   2,  0,  true},  D::sixteen, {U'*',     2,  0, false, false, true,  false, false}},
      {{'*',   8,  0,  true},  D::eight,   {U'*',     0,  0, false, true,  true,  false, false}},
      {{0,     7,  0,  false}, D::sixteen, {U' ',     7,  0, false, false, false, false, true}},
      {{1,     7,  0,  false}, D::sixteen, {U'\u263a', 7,  0, false, false, false, false, false}},
      // A blank on black shows only its background; one on a colour keeps its
      // own ink, which a cursor drawn by swapping colours shows; without
      // colours its reverse stays.
      {{' ',  14,  0,  false}, D::sixteen, {U' ',     7,  0, false, false, false, false, true}},
      {{' ',   0, 14,  false}, D::sixteen, {U' ',     0, 11, false, false, false, false, false}},
      {{' ',   0, 14,  false}, D::eight,   {U' ',     0,  3, false, false, false, false, false}},
      {{255,  14,  9,  true},  D::sixteen, {U'\u00a0', 11, 12, false, false, true, false, false}},
      {{0,    14,  9,  true},  D::eight,   {U' ',     3,  4, false, true,  true,  false, false}},
      {{' ',   0,  7,  false}, D::none,    {U' ',     7,  0, false, false, false, true, false}},
      {{'E',   0,  7,  false}, D::none,    {U'E',     7,  0, false, false, false, true, false}},
      {{'E',  15,  1,  false}, D::none,    {U'E',     7,  0, false, true,  false, false, false}},
  };
  // clang-format on
  for (const LookCase& c : cases) {
    // The checks sit in a shared helper, so without the trace a failure would not tell which cell
    // it belongs to. The int conversions make the values print as numbers.
    SCOPED_TRACE(testing::Message() << "code " << int{c.cell.code} << ", " << int{c.cell.foreground}
                                    << " on " << int{c.cell.background});
    const CellLook look = cell_look(c.cell, c.depth);
    expect_look(look, c.look);
  }
}

TEST(CellLook, GivesABlankOnBlackTheInkOfTheTextToItsLeft) {
  // PC colour 12 is the terminal's 9; with eight colours it becomes 1 and bold, in direct colour
  // 0xFF5555. The blink comes along with the ink, though the blank cells themselves do not blink.
  const Ink bright_blinking{12, true};  // light red
  // clang-format off
  const LookCase cases[] = {
      {{' ',  14,  0,  false}, D::sixteen, {U' ',     9,  0, false, false, true,  false, true}},
      {{' ',  14,  0,  false}, D::eight,   {U' ',     1,  0, false, true,  true,  false, true}},
      {{0,     7,  0,  false}, D::sixteen, {U' ',     9,  0, false, false, true,  false, true}},
      {{'a',  14,  0,  false}, D::sixteen, {U'a',    11,  0, false, false, false, false, false}},
      {{' ',  14,  0,  false}, D::direct,  {U' ', 0xFF5555, 0x000100, false, false, true, false, true}},
      // On a colour, a field above all, a blank keeps its own ink.
      {{' ',  14,  1,  false}, D::sixteen, {U' ',    11,  4, false, false, false, false, false}},
      {{' ',  14,  1,  false}, D::eight,   {U' ',     3,  4, false, true,  false, false, false}},
      {{' ',   0, 14,  false}, D::sixteen, {U' ',     0, 11, false, false, false, false, false}},
      {{'a',  14,  1,  false}, D::sixteen, {U'a',    11,  4, false, false, false, false, false}},
      {{' ',   0,  7,  false}, D::none,    {U' ',     7,  0, false, false, false, true, false}},
  };
  // clang-format on
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.cell.code});
    // Each row is given the same ink, so a row that comes back in its own colours shows that the
    // ink was passed over.
    expect_look(cell_look(c.cell, c.depth, bright_blinking), c.look);
  }
}

}  // namespace
}  // namespace console::terminal
