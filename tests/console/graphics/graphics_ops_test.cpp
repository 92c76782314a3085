/*
 * Draws paths, blocks, boxes, circles, fills and grid text into a DisplayMemory and compares the
 * resulting pixels with pictures written in the source or with coordinates worked out by hand. The
 * drawing functions keep no state between calls: they change the memory passed in, while
 * GraphicsText also carries a cursor and its characters from call to call. Tests that draw start
 * from a new memory, where every pixel is 0, or from a pattern that makes misplaced pixels
 * visible. Where nothing may be drawn, the memory's generation() must not move, and refused
 * arguments must raise ConsoleError number 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/graphics/display_memory.h"
#include "console/graphics/graphics_text.h"
#include "console/graphics/path_drawing.h"
#include "console/graphics/pixel_block.h"
#include "console/graphics/shapes.h"

namespace {

using console::DisplayMemory;

// Every pixel of the screen: lit (colour 3) exactly where the art has '#',
// the art's top-left at (left, top).
void expect_only_art(const DisplayMemory& memory, int left, int top,
                     const std::vector<std::string>& art) {
  for (int y = 0; y < console::screen_height_px; ++y) {
    for (int x = 0; x < console::screen_width_px; ++x) {
      const int ax = x - left;
      const int ay = y - top;
      // The row index is checked before art[ay] is read, and the column against that row's own
      // length, so art rows may differ in length. Whatever lies outside the art must be 0, which
      // catches stray pixels anywhere on the screen.
      const bool in_art = ay >= 0 && ay < static_cast<int>(art.size()) && ax >= 0 &&
                          ax < static_cast<int>(art[static_cast<std::size_t>(ay)].size()) &&
                          art[static_cast<std::size_t>(ay)][static_cast<std::size_t>(ax)] == '#';
      ASSERT_EQ(memory.pixel(x, y), in_art ? 3 : 0) << "at (" << x << ", " << y << ")";
    }
  }
}

// Path A drawn from (x0, y0): the start is column 0 of the row marked "y0".
// clang-format off
const std::vector<std::string> path_a_art = {
    "....#.........................",  // y0 - 11
    "...#.#........................",
    "...#.#........................",
    "...#.#........................",
    "...#.#........................",
    "...#.#........................",
    "...#.#........................",
    "...#.#.............#####......",  // y0 - 4
    "...#.#............#.....#.....",
    "...#.#...........#.......#....",
    "...#..#.........#.........#...",
    "#..#...#########...........###",  // y0
    ".#.#..........................",
    ".#.#..........................",
    "..#...........................",  // y0 + 3
};
// Traced from (0, 0): R8 reaches (8, 0), E2 climbs to (10, -2), R2 runs to (12, -2), F2 comes down
// to (14, 0) and R3 ends at (17, 0).
const std::vector<std::string> path_b_art = {
    "..........###.....",  // y0 - 2
    ".........#...#....",
    "#########.....####",  // y0
};
// clang-format on

TEST(DrawPath, PathAIsTheSpikeComplex) {
  DisplayMemory memory;
  // The pen goes down to 3 below the start, up to 11 above it and back to the start's row. The
  // columns add up to 29, so it ends at (129, 120).
  const console::PenPoint end =
      console::draw_path(memory, 100, 120, "F1D1F1E1U12E1F1D8F2R8E4R4F4R2", 3);
  expect_only_art(memory, 100, 120 - 11, path_a_art);
  EXPECT_EQ(end.x, 129);
  EXPECT_EQ(end.y, 120);
}

TEST(DrawPath, PathBIsTheFlatStretchWithABump) {
  DisplayMemory memory;
  const console::PenPoint end = console::draw_path(memory, 40, 50, "R8E2R2F2R3", 3);
  expect_only_art(memory, 40, 48, path_b_art);
  EXPECT_EQ(end.x, 57);
  EXPECT_EQ(end.y, 50);
}

// Only columns 318 and 319 are on the screen. The bump would begin beyond column 326, and nothing
// may wrap round to the left edge or to the next row.
TEST(DrawPath, ThePathBAtTheRightEdgeShowsOnlyTwoColumns) {
  DisplayMemory memory;
  console::draw_path(memory, 318, 179, "R8E2R2F2R3", 3);
  expect_only_art(memory, 318, 179, {"##"});
}

TEST(DrawPath, CutsAtEveryEdge) {
  DisplayMemory memory;
  console::draw_path(memory, -5, 0, "R7", 3);         // in from the left
  console::draw_path(memory, 10, -3, "D4", 3);        // in from the top
  // U99 climbs from row 300 only to row 201, still below the last row, 199, so neither this stroke
  // nor the R50 after it leaves a pixel.
  console::draw_path(memory, 200, 300, "U99R50", 3);  // wholly below, then right
  expect_only_art(memory, 0, 0, {"###.......#", "..........#"});
  console::draw_path(memory, 317, 199, "F5", 3);  // out at the bottom right
  EXPECT_EQ(memory.pixel(317, 199), 3);
  EXPECT_EQ(memory.pixel(318, 199), 0);
}

// Both counts are too large for a 64-bit integer, so reading them must not overflow, and the
// drawing must not step through every pixel asked for.
TEST(DrawPath, HugeCountsStopAtTheEdgeAtOnce) {
  DisplayMemory memory;
  const console::PenPoint end =
      console::draw_path(memory, 0, 5, "R99999999999999999999999999L99999999999999999999", 3);
  for (int x = 0; x < console::screen_width_px; ++x) {
    EXPECT_EQ(memory.pixel(x, 5), 3);
  }
  EXPECT_EQ(end.x, 0);  // both counts are cut to the same largest count
}

// Blanks and the semicolon separate commands, and a command without a count moves one pixel: r2
// lights columns 0 to 2, then f goes to (3, 1).
TEST(DrawPath, LowerCaseBlanksAndAMissingCountAreAccepted) {
  DisplayMemory memory;
  console::draw_path(memory, 0, 0, "r2 ; f", 3);
  expect_only_art(memory, 0, 0, {"###", "...#"});
}

// Several of these begin with a valid command, such as the R5 in "R5Z". The generation must still
// be 0 afterwards, so a path has to be checked to its end before its first pixel is set.
TEST(DrawPath, ABadPathRaisesFiveAndDrawsNothing) {
  for (const char* bad : {"X5", "R5Z", "R-5", "5R", "R5,U3", "M10,20", "R5\n"}) {
    DisplayMemory memory;
    try {
      console::draw_path(memory, 100, 100, bad, 3);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), 5) << bad;
    }
    EXPECT_EQ(memory.generation(), 0u) << bad << " drew something";
  }
}

// Not even the starting pixel is lit.
TEST(DrawPath, AnEmptyPathDrawsNothing) {
  DisplayMemory memory;
  console::draw_path(memory, 10, 10, "", 3);
  EXPECT_EQ(memory.generation(), 0u);
}

// One step right or down changes the colour, so a copy shifted by a single column or row is
// noticed: (2, 3) gives 23 % 4 = 3 and (3, 3) gives 30 % 4 = 2.
DisplayMemory patterned_memory() {
  DisplayMemory memory;
  for (int y = 0; y < console::screen_height_px; ++y) {
    for (int x = 0; x < console::screen_width_px; ++x) {
      memory.set_pixel(x, y, (x * 7 + y * 3) % 4);
    }
  }
  return memory;
}

// Both ends count, so columns 2 to 5 make a width of 4 and rows 3 to 7 a height of 5. The block's
// (0, 0) is the smaller corner, whichever corner is given first.
TEST(Blocks, CopyIncludesBothCornersInEitherOrder) {
  const DisplayMemory memory = patterned_memory();
  const console::PixelBlock block = console::copy_block(memory, 5, 7, 2, 3);
  ASSERT_EQ(block.width_px, 4);
  ASSERT_EQ(block.height_px, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(block.at(x, y), memory.pixel(2 + x, 3 + y));
    }
  }
  EXPECT_EQ(console::copy_block(memory, 20, 132, 110, 197).width_px, 91);
  EXPECT_EQ(console::copy_block(memory, 20, 132, 110, 197).height_px, 66);
}

TEST(Blocks, CopyKeepsOnlyThePartOnTheScreen) {
  const DisplayMemory memory = patterned_memory();
  const console::PixelBlock clipped = console::copy_block(memory, 315, 195, 330, 260);
  EXPECT_EQ(clipped.width_px, 5);
  EXPECT_EQ(clipped.height_px, 5);
  EXPECT_EQ(clipped.at(0, 0), memory.pixel(315, 195));
  // Rows 0 to 10 are on the screen but no column is, so the block is empty and no error is raised.
  const console::PixelBlock off = console::copy_block(memory, -50, -50, -1, 10);
  EXPECT_EQ(off.width_px * off.height_px, 0);
}

// A paste has to combine with the pixels below it so that a second one undoes it, as exclusive or
// does: 2 with 3 gives 1, and 1 with 3 gives 2 again. The last two places cut the 91 x 66 block at
// opposite corners, and both pastes must cut it alike.
TEST(Blocks, PastingTwiceRestoresEvenAtTheEdge) {
  const DisplayMemory original = patterned_memory();
  DisplayMemory memory = original;
  const console::PixelBlock block = console::copy_block(original, 40, 40, 130, 105);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{120, 60}, {300, 190}, {-30, -20}}) {
    console::paste_block(memory, x, y, block);
    console::paste_block(memory, x, y, block);
    ASSERT_TRUE(std::equal(memory.bytes().begin(), memory.bytes().end(), original.bytes().begin()))
        << "at (" << x << ", " << y << ")";
  }
}

TEST(Blocks, PastedOnBlackTheBlockShowsItsOwnColours) {
  const DisplayMemory source = patterned_memory();
  const console::PixelBlock block = console::copy_block(source, 10, 10, 19, 14);
  DisplayMemory memory;
  memory.set_pixel(0, 0, 3);
  console::paste_block(memory, 100, 50, block);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(memory.pixel(100 + x, 50 + y), source.pixel(10 + x, 10 + y));
    }
  }
  EXPECT_EQ(memory.pixel(99, 50), 0);
  EXPECT_EQ(memory.pixel(0, 0), 3);
}

TEST(Shapes, FillStopsAtItsBorderAndNotThroughADiagonalGap) {
  DisplayMemory memory;
  console::draw_box(memory, 10, 10, 20, 20, 1, false);
  // Cut a corner so that the border is joined only diagonally there.
  memory.set_pixel(20, 20, 0);
  memory.set_pixel(19, 19, 1);
  console::fill_area(memory, 15, 15, 2, 1);
  EXPECT_EQ(memory.pixel(15, 15), 2);
  // This is the far lower left of the inside, so the fill must spread over the whole area and not
  // just along the row and column of its start.
  EXPECT_EQ(memory.pixel(11, 19), 2);
  EXPECT_EQ(memory.pixel(19, 19), 1);
  EXPECT_EQ(memory.pixel(20, 20), 0);
  EXPECT_EQ(memory.pixel(21, 21), 0);
  EXPECT_EQ(memory.pixel(5, 5), 0);
}

// The first start lies on the border colour, 3, and the other two are left and right of the
// screen. None may change a pixel or raise an error.
TEST(Shapes, FillFromTheBorderColourOrOffTheScreenDoesNothing) {
  DisplayMemory memory;
  console::draw_box(memory, 0, 0, 5, 5, 3, true);
  const auto before = memory.generation();
  console::fill_area(memory, 2, 2, 1, 3);
  console::fill_area(memory, -1, 2, 1, 0);
  console::fill_area(memory, 400, 2, 1, 0);
  EXPECT_EQ(memory.generation(), before);
}

// The filled pixels look just like the unfilled ones, so a fill that tells them apart by colour
// alone would never finish.
TEST(Shapes, FillOverTheSameColourEnds) {
  DisplayMemory memory;  // all 0, filled with 0 up to a border of 3 that is nowhere
  console::fill_area(memory, 100, 100, 0, 3);
  EXPECT_EQ(memory.pixel(0, 0), 0);
  EXPECT_EQ(memory.pixel(319, 199), 0);
}

// The corners come with x reversed, and the box still spans columns 0 to 3 and rows 1 to 3.
TEST(Shapes, OutlineBoxHasOnlyItsEdges) {
  DisplayMemory memory;
  console::draw_box(memory, 3, 1, 0, 3, 2, false);
  EXPECT_EQ(memory.pixel(0, 1), 2);
  EXPECT_EQ(memory.pixel(3, 3), 2);
  EXPECT_EQ(memory.pixel(0, 2), 2);
  EXPECT_EQ(memory.pixel(1, 2), 0);
  EXPECT_EQ(memory.pixel(4, 2), 0);
}

// The title screen's panel and disc: the disc looks round on a 4:3 screen,
// covers the area where the hearts are pasted, and stays inside the panel.
TEST(Shapes, TheDiscLiesInsideThePanelAroundTheHeartArea) {
  DisplayMemory memory;
  console::draw_box(memory, 50, 20, 280, 160, 3, true);
  console::draw_circle(memory, 164, 90, 70, 0);
  // Fill and border are both 0: the fill turns the panel's 3 into 0 inside the circle's outline,
  // which stops it.
  console::fill_area(memory, 161, 90, 0, 0);
  // On a 4:3 screen of 320 x 200 a pixel is 1.2 times as high as it is wide, so 70 across matches
  // 70 / 1.2 = 58.3 rows, cut to 58.
  EXPECT_EQ(console::vertical_radius_px(70), 58);
  // Pixels between the heart area and the panel's edge may be either colour, so the loop skips
  // them, and the extent checks below cover the outline.
  for (int y = 0; y < console::screen_height_px; ++y) {
    for (int x = 0; x < console::screen_width_px; ++x) {
      const bool in_panel = x >= 50 && x <= 280 && y >= 20 && y <= 160;
      const bool panel_edge = in_panel && (x == 50 || x == 280 || y == 20 || y == 160);
      const bool heart_area = x >= 120 && x <= 210 && y >= 60 && y <= 125;
      if (!in_panel) {
        ASSERT_EQ(memory.pixel(x, y), 0) << x << "," << y;
      } else if (panel_edge) {
        ASSERT_EQ(memory.pixel(x, y), 3) << x << "," << y;
      } else if (heart_area) {
        ASSERT_EQ(memory.pixel(x, y), 0) << x << "," << y;
      }
    }
  }
  // The disc's extent: 70 across, 58 up and down.
  EXPECT_EQ(memory.pixel(94, 90), 0);
  EXPECT_EQ(memory.pixel(93, 90), 3);
  EXPECT_EQ(memory.pixel(234, 90), 0);
  EXPECT_EQ(memory.pixel(235, 90), 3);
  EXPECT_EQ(memory.pixel(164, 32), 0);
  EXPECT_EQ(memory.pixel(164, 31), 3);
  EXPECT_EQ(memory.pixel(164, 148), 0);
  EXPECT_EQ(memory.pixel(164, 149), 3);
}

TEST(Shapes, ABadRadiusRaisesFive) {
  DisplayMemory memory;
  for (const int radius : {-1, console::max_circle_radius_px + 1}) {
    try {
      console::draw_circle(memory, 100, 100, radius, 3);
      ADD_FAILURE() << radius;
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
  // Zero is the smallest valid radius and lights the centre.
  console::draw_circle(memory, 100, 100, 0, 3);
  EXPECT_EQ(memory.pixel(100, 100), 3);
}

TEST(GraphicsText, FortyBlanksOnRows22And23ClearTheTraceRows) {
  DisplayMemory memory;
  // Cells are 8 pixels high, so row 22 covers y 168 to 175 and row 23 covers 176 to 183. The box
  // is one line taller on each side to show that the blanks clear nothing beyond their cells.
  console::draw_box(memory, 0, 167, 319, 184, 3, true);
  console::GraphicsText text;
  text.move_cursor(23, 1);
  text.put_text(memory, std::string(40, ' '));
  text.move_cursor(22, 1);
  text.put_text(memory, std::string(40, ' '));
  for (int x = 0; x < console::screen_width_px; ++x) {
    EXPECT_EQ(memory.pixel(x, 167), 3);
    for (int y = 168; y <= 183; ++y) {
      ASSERT_EQ(memory.pixel(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(memory.pixel(x, 184), 3);
  }
  EXPECT_EQ(text.row(), 22);
  EXPECT_EQ(text.column(), 41);  // at the end of the row, not yet on the next
}

TEST(GraphicsText, RowTwentyFiveFullDoesNotScrollButOneMoreDoes) {
  DisplayMemory memory;
  console::GraphicsText text;
  text.move_cursor(1, 1);
  text.put_text(memory, "A");
  text.move_cursor(25, 1);
  text.put_text(memory, std::string(40, 'B'));
  const int lit_in_row_1 = [&] {
    int lit = 0;
    for (int x = 0; x < 8; ++x) {
      for (int y = 0; y < 8; ++y) {
        lit += memory.pixel(x, y) != 0;
      }
    }
    return lit;
  }();
  EXPECT_GT(lit_in_row_1, 0);  // 'A' is still on row 1
  // The full row left the cursor at column 41. Only this character forces a new row, which scrolls
  // the screen, so C lands in column 1 of row 25 and the cursor stops at column 2.
  text.put_text(memory, "C");
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(memory.pixel(x, y), 0);  // row 1 scrolled away
    }
  }
  EXPECT_EQ(text.row(), 25);
  EXPECT_EQ(text.column(), 2);
}

// The characters stay known by their cells, for a display that shows them
// as text (the title in a terminal): overwritten, scrolled and cleared as
// their pixels are.
TEST(GraphicsText, RemembersTheCharactersOnTheGrid) {
  DisplayMemory memory;
  console::GraphicsText text;
  text.move_cursor(14, 14);
  text.put_line(memory, "LOADING");
  text.move_cursor(14, 14);
  text.put_text(memory, "LO ");
  text.move_cursor(25, 39);
  text.put_text(memory, "XYZ");  // Z wraps and scrolls
  // The scroll moved everything up one row: "LO DING" from row 14 to 13, and X and Y from row 25
  // to 24. Cells off the grid read as blanks and raise no error.
  struct Case {
    int row;
    int column;
    char character;
  };
  // clang-format off
  const Case cases[] = {
      {13, 14, 'L'}, {13, 16, ' '}, {13, 17, 'D'}, {13, 20, 'G'}, {13, 21, ' '},
      {24, 39, 'X'}, {24, 40, 'Y'}, {25, 1,  'Z'}, {14, 14, ' '}, {1,  1,  ' '},
      {0,  1,  ' '}, {26, 1,  ' '}, {1,  41, ' '},  // off the grid
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(text.character_at(c.row, c.column), c.character) << c.row << "," << c.column;
  }
  text.clear();
  EXPECT_EQ(text.character_at(13, 14), ' ');
  EXPECT_EQ(text.row(), 1);
}

// Rows run from 1 to 25 and columns from 1 to 40. Column 41 is refused here, although put_text may
// leave the cursor there after a full row.
TEST(GraphicsText, ACursorOffTheGridRaisesFive) {
  console::GraphicsText text;
  for (const auto& [row, column] :
       std::vector<std::pair<int, int>>{{0, 1}, {26, 1}, {1, 0}, {1, 41}, {-3, -3}}) {
    try {
      text.move_cursor(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
}

}  // namespace
