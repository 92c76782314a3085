/*
 * Checks an 80 by 25 character screen by writing at the cursor and reading back cells, cursor
 * place and row text. Rows and columns count from 1. Text takes the colours in force when it is
 * written, and each test starts from a fresh screen.
 */
#include "console/screen/text_screen.h"

#include <gtest/gtest.h>

#include "console/console_error.h"
#include "tests/support/raised_number.h"

namespace {

using test::raised_number;

using console::ConsoleError;
using console::TextScreen;

TEST(TextScreen, TextWrapsAtColumn80AndScrollsPastRow25) {
  TextScreen screen;
  screen.move_cursor(24, 79);
  screen.put_text("ABCD");  // A B on row 24, C D on row 25
  EXPECT_EQ(screen.cell(24, 80).code, 'B');
  EXPECT_EQ(screen.cell(25, 1).code, 'C');
  screen.move_cursor(25, 80);
  screen.put_text("Z");  // fills the last cell: the screen moves up one row
  // The scroll carries B from row 24 to row 23 and C and Z from row 25 to row 24; the new row 25
  // is blank.
  EXPECT_EQ(screen.cell(23, 80).code, 'B');
  EXPECT_EQ(screen.cell(24, 1).code, 'C');
  EXPECT_EQ(screen.cell(24, 80).code, 'Z');
  EXPECT_EQ(screen.cell(25, 1).code, ' ');
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(TextScreen, PutLineAfterAFullRowAdvancesOnlyOnce) {
  TextScreen screen;
  screen.move_cursor(6, 1);
  // The 80 dashes already wrap the cursor to row 7, so a line end that moved on again would leave
  // row 7 empty. Column 1 alone does not hold the line end back: the empty line below still moves
  // from 8 to 9.
  screen.put_line(std::string(80, '-'));
  EXPECT_EQ(screen.cursor_row(), 7);
  EXPECT_EQ(screen.cursor_column(), 1);
  screen.put_line("X");
  EXPECT_EQ(screen.cursor_row(), 8);
  screen.put_line("");
  EXPECT_EQ(screen.cursor_row(), 9);
}

TEST(TextScreen, ColoursAndBlinkGoToTheCellsWritten) {
  TextScreen screen;
  // A foreground from 16 up blinks: 18 is colour 2 with the blink set, and the 4 below turns the
  // blink off again.
  screen.set_colour(18, 0, 0);  // blinking green
  screen.put_text("P");
  screen.set_colour(4, 1, 0);
  screen.put_text("Q");
  EXPECT_EQ(screen.cell(1, 1), (console::Cell{'P', 2, 0, true}));
  EXPECT_EQ(screen.cell(1, 2), (console::Cell{'Q', 4, 1, false}));
  screen.clear();  // blanks in the current background
  EXPECT_EQ(screen.cell(25, 80).background, 1);
  EXPECT_EQ(screen.cursor_row(), 1);
}

TEST(TextScreen, OffScreenPositionsAndColoursAreIllegalAndChangeNothing) {
  TextScreen screen;
  screen.move_cursor(3, 4);
  for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, 1000000000}}) {
    // A C++17 lambda cannot capture structured bindings, so r and c copy them.
    EXPECT_EQ(raised_number([&, r = row, c = column] { screen.move_cursor(r, c); }), 5);
  }
  EXPECT_EQ(raised_number([&] { screen.set_colour(32, 0, 0); }), 5);
  EXPECT_EQ(raised_number([&] { screen.set_colour(7, 16, 0); }), 5);
  EXPECT_EQ(raised_number([&] { (void)screen.cell(26, 1); }), 5);
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 4);
  EXPECT_EQ(screen.foreground(), 7);
}

TEST(TextScreen, RowsReadBackAsUnicode) {
  TextScreen screen;
  // These are code page 437 bytes; each becomes three bytes of UTF-8, hence the 9 compared.
  screen.put_text("\xC9\xCD\xBB");
  EXPECT_EQ(screen.row_text(1).substr(0, 9), "\u2554\u2550\u2557");
}

}  // namespace
