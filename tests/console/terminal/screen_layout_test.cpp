/*
 * Checks how the 25-row screen is laid out in a terminal window. At 24 rows one row has to go, and
 * row_left_out picks it; in a larger window the picture is centred; a window below 80 by 24 does
 * not show the screen, and a notice picture exists for that. The screen counts rows and columns
 * from 1, the picture from 0.
 */
#include "console/terminal/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console::terminal {
namespace {

// A screen with text on every row but those listed blank.
TextScreen screen_with_blank_rows(const std::vector<int>& blank_rows) {
  TextScreen screen;
  for (int row = 1; row <= TextScreen::rows; ++row) {
    if (std::find(blank_rows.begin(), blank_rows.end(), row) == blank_rows.end()) {
      // Starting at column 3 gives the row two leading blanks, which the picture tests expect
      // back.
      screen.move_cursor(row, 3);
      screen.put_text("ROW " + std::to_string(row));
    }
  }
  return screen;
}

TEST(RowLeftOut, IsTheLowestBlankRowOfOneColourButNeverTheCursorsElseRowOne) {
  struct RowCase {
    std::vector<int> blank_rows;
    int cursor_row;
    int left_out;
  };
  // clang-format off
  const RowCase cases[] = {
      {{},          10, 1},
      {{},          1,  2},   // row 1 holds the cursor
      {{24},        10, 24},
      {{4, 24},     10, 4},
      {{4, 24},     4,  24},
      {{25},        25, 1},
      {{1, 2},      1,  2},
  };
  // clang-format on
  for (const RowCase& c : cases) {
    TextScreen screen = screen_with_blank_rows(c.blank_rows);
    // Moved only now, since writing the rows moves the cursor too. With rows 4 and 24 blank, row 4
    // goes, but a cursor on row 4 makes it 24.
    screen.move_cursor(c.cursor_row, 1);
    EXPECT_EQ(row_left_out(screen), c.left_out) << "cursor on row " << c.cursor_row;
  }
}

TEST(RowLeftOut, TakesABlankRowOfOneColourButNotOfTwo) {
  TextScreen screen = screen_with_blank_rows({5, 6});
  screen.move_cursor(5, 40);
  screen.set_colour(7, 1, 0);
  screen.put_text(" ");  // row 5: blanks on black and one on blue
  screen.move_cursor(6, 1);
  screen.put_text(std::string(80, ' '));  // row 6: all blanks on blue
  // On a row with text, the cursor plays no part in the choice: row 5 is passed over for its two
  // colours.
  screen.move_cursor(1, 1);
  EXPECT_EQ(row_left_out(screen), 6);
}

// Reads a picture row, counted from 0, without its trailing blanks. The cast suits only ASCII
// glyphs. On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is
// empty.
std::string row_text(const ScreenPicture& picture, int row) {
  std::string text;
  for (int column = 0; column < picture.columns; ++column) {
    text += static_cast<char>(picture.at(row, column).glyph);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenPicture, At24RowsLeavesOneRowOutAndMovesTheCursorWithTheRowsBelow) {
  TextScreen screen = screen_with_blank_rows({7});
  screen.move_cursor(20, 9);
  // Rows 1 to 6 land at 0 to 5 and, with row 7 gone, rows 8 to 25 at 6 to 23. So the cursor's row
  // 20 becomes 20 - 2 = 18, while its column 9 becomes 8.
  const ScreenPicture picture = screen_picture(screen, 24, 80, ColourDepth::sixteen);
  ASSERT_EQ(picture.rows, 24);
  EXPECT_EQ(row_text(picture, 5), "  ROW 6");
  EXPECT_EQ(row_text(picture, 6), "  ROW 8");
  EXPECT_EQ(row_text(picture, 23), "  ROW 25");
  EXPECT_EQ(picture.cursor_row, 18);
  EXPECT_EQ(picture.cursor_column, 8);
}

TEST(ScreenPicture, IsCentredInALargerWindow) {
  TextScreen screen = screen_with_blank_rows({});
  screen.move_cursor(1, 1);
  // Of the 5 spare rows 2 go above, and of the 20 spare columns 10 go to the left. With the text's
  // own two blanks that makes 12 before ROW, and screen row 25 lands at 24 + 2 = 26.
  const ScreenPicture picture = screen_picture(screen, 30, 100, ColourDepth::eight);
  EXPECT_EQ(row_text(picture, 1), "");
  EXPECT_EQ(row_text(picture, 2), std::string(12, ' ') + "ROW 1");
  EXPECT_EQ(row_text(picture, 26), std::string(12, ' ') + "ROW 25");
  EXPECT_EQ(picture.cursor_row, 2);
  EXPECT_EQ(picture.cursor_column, 10);
}

TEST(ScreenPicture, ShowsTheScreenFrom80By24AndTheNoticeBelow) {
  EXPECT_TRUE(shows_screen(24, 80));
  EXPECT_FALSE(shows_screen(23, 80));
  EXPECT_FALSE(shows_screen(25, 79));
  const ScreenPicture notice = size_notice_picture(10, 20, ColourDepth::sixteen);
  // At 20 columns the first row has room for just the first 20 characters of the message.
  EXPECT_EQ(row_text(notice, 0), "Please resize the te");
  EXPECT_FALSE(notice.cursor_visible);
}

}  // namespace
}  // namespace console::terminal
