/*
 * Checks the exact bytes that paint_changes sends to turn one grid of cells into another. Small
 * letter grids serve as pictures, and readable codes replace the escape sequences, so an expected
 * string shows each cursor move, colour change and glyph in order. One test compares a picture
 * with changed ones, the other starts from an empty grid.
 */
#include "console/terminal_title/cell_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::terminal_title::CellGrid;
using console::terminal_title::PaintCodes;
using console::terminal_title::TitleCell;

// Readable stand-ins for the terminal's sequences.
const PaintCodes codes{[](int row, int column) {
                         return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
                       },
                       [](std::uint32_t c) { return "[f" + std::to_string(c) + "]"; },
                       [](std::uint32_t c) { return "[b" + std::to_string(c) + "]"; }};

CellGrid grid_of(const std::string& symbols, int columns, std::uint32_t fg = 7,
                 std::uint32_t bg = 0) {
  // The row count is a whole-number division, so the length of symbols must be a multiple of
  // columns: 8 symbols at 4 columns make 2 rows.
  CellGrid grid(columns, static_cast<int>(symbols.size()) / columns);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    grid.cells[i] = {static_cast<char32_t>(symbols[i]), fg, bg};
  }
  return grid;
}

TEST(CellPainter, PaintsOnlyWhatChangedWithMovesAndColoursOnlyWhereNeeded) {
  const CellGrid before = grid_of("abcdefgh", 4);
  struct Case {
    const char* what;
    CellGrid after;
    std::string bytes;
  };
  CellGrid recoloured = before;
  // CellGrid::at takes the column first, so these are cells 5 and 6 in row order, the letters f
  // and g.
  recoloured.at(1, 1).foreground = 3;
  recoloured.at(2, 1).foreground = 3;
  const Case cases[] = {
      {"nothing changed", before, ""},
      {"two cells side by side", grid_of("aXYdefgh", 4), "<10,21>[f7][b0]XY"},
      {"one cell on each row", grid_of("Xbcdefgz", 4), "<10,20>[f7][b0]X<11,23>z"},
      {"a colour", recoloured, "<11,21>[f3][b0]fg"},
      {"another size: all", grid_of("ab", 2), "<10,20>[f7][b0]ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::terminal_title::paint_changes(before, c.after, 10, 20, codes), c.bytes)
        << c.what;
  }
}

TEST(CellPainter, AFirstPictureIsPaintedWholeRowByRow) {
  const CellGrid picture = grid_of("ab\xE2", 1);
  CellGrid half_blocks(2, 1);
  half_blocks.at(0, 0) = TitleCell{U'\u2580', 1, 2};
  half_blocks.at(1, 0) = TitleCell{U'\u2584', 1, 2};
  EXPECT_EQ(console::terminal_title::paint_changes(CellGrid{}, half_blocks, 0, 0, codes),
            "<0,0>[f1][b2]\u2580\u2584");
  EXPECT_EQ(console::terminal_title::paint_changes(CellGrid{}, grid_of("abcd", 2), 0, 0, codes),
            "<0,0>[f7][b0]ab<1,0>cd");
}

}  // namespace
