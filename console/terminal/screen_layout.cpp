/*
 * Lays out the 25 x 80 text screen, or a one-line notice, as a picture of the whole window: it
 * starts from blank cells and overwrites those it needs. shows_screen tells which of the two
 * pictures a window can take, and it has to hold before screen_picture is called. Screen rows and
 * columns count from 1, those of the picture from 0.
 */
#include "console/terminal/screen_layout.h"

#include <algorithm>
#include <string_view>

namespace console::terminal {
namespace {

constexpr std::string_view size_notice = "Please resize the terminal to 80 x 25";

// Foregrounds are not compared, as these cells show none; column 1 sets the background that the
// rest must match.
bool is_blank_row_of_one_colour(const TextScreen& screen, int row) {
  const std::uint8_t background = screen.cell(row, 1).background;
  for (int column = 1; column <= TextScreen::columns; ++column) {
    const Cell& cell = screen.cell(row, column);
    if (!shows_no_foreground(cell) || cell.background != background) {
      return false;
    }
  }
  return true;
}

ScreenPicture blank_picture(int window_rows, int window_columns, ColourDepth depth) {
  ScreenPicture picture(window_rows, window_columns);
  std::fill(picture.cells.begin(), picture.cells.end(), cell_look(Cell{}, depth));
  return picture;
}

}  // namespace

bool shows_screen(int window_rows, int window_columns) {
  return window_rows >= fewest_rows && window_columns >= TextScreen::columns;
}

int row_left_out(const TextScreen& screen) {
  for (int row = 1; row <= TextScreen::rows; ++row) {
    if (row != screen.cursor_row() && is_blank_row_of_one_colour(screen, row)) {
      return row;
    }
  }
  return screen.cursor_row() == 1 ? 2 : 1;
}

// Makes no size check of its own: in a window smaller than fewest_rows by 80, positions would fall
// outside the picture.
ScreenPicture screen_picture(const TextScreen& screen, int window_rows, int window_columns,
                             ColourDepth depth) {
  ScreenPicture picture = blank_picture(window_rows, window_columns, depth);
  const bool short_window = window_rows < TextScreen::rows;
  const int left_out = short_window ? row_left_out(screen) : 0;
  const int top = short_window ? 0 : (window_rows - TextScreen::rows) / 2;
  const int left = (window_columns - TextScreen::columns) / 2;
  // Rows after the one left out move up by one. At 24 rows with row 5 left out, row 6 lands on 0 +
  // 6 - 1 - 1 = 4; at 30 rows `top` is 2 and row 25 lands on 26.
  const auto window_row = [&](int row) {
    return top + row - 1 - (left_out != 0 && row > left_out);
  };
  for (int row = 1; row <= TextScreen::rows; ++row) {
    if (row == left_out) {
      continue;
    }
    // Starts anew in each row, then holds the foreground and blink of the nearest cell to the left
    // that shows a foreground.
    Ink ink;
    for (int column = 1; column <= TextScreen::columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      picture.at(window_row(row), left + column - 1) = cell_look(cell, depth, ink);
      if (!shows_no_foreground(cell)) {
        ink = Ink{cell.foreground, cell.blink};
      }
    }
  }
  picture.cursor_row = window_row(screen.cursor_row());
  picture.cursor_column = left + screen.cursor_column() - 1;
  picture.cursor_visible = screen.cursor_visible();
  return picture;
}

ScreenPicture size_notice_picture(int window_rows, int window_columns, ColourDepth depth) {
  ScreenPicture picture = blank_picture(window_rows, window_columns, depth);
  // A narrow window cuts the notice off at its right edge: 20 columns show "Please resize the te".
  const int length = std::min(window_columns, static_cast<int>(size_notice.size()));
  for (int column = 0; window_rows > 0 && column < length; ++column) {
    picture.at(0, column).glyph =
        static_cast<char32_t>(size_notice[static_cast<std::size_t>(column)]);
  }
  return picture;
}

}  // namespace console::terminal
