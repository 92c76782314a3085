/*
 * Keeps the grid, cursor and colours, and writes text one cell at a time: put_text calls put_char,
 * which wraps through new_line, which scrolls on the last row. just_wrapped_ carries from put_char
 * to put_line whether the last character filled its row. The private steps leave generation_
 * alone; the public calls that use them raise it.
 */
#include "console/screen/text_screen.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

// Row 2, column 1 gives 80, and row 25, column 80 gives 1999. It checks nothing itself.
int index_of(int row, int column) { return (row - 1) * TextScreen::columns + (column - 1); }

void check(bool ok) {
  if (!ok) {
    throw ConsoleError(error::illegal_function_call);
  }
}

}  // namespace

TextScreen::TextScreen() { clear(); }

const Cell& TextScreen::cell(int row, int column) const {
  check(row >= 1 && row <= rows && column >= 1 && column <= columns);
  return cells_[index_of(row, column)];
}

void TextScreen::move_cursor(int row, int column) {
  check(row >= 1 && row <= rows && column >= 1 && column <= columns);
  cursor_row_ = row;
  cursor_column_ = column;
  just_wrapped_ = false;
  ++generation_;
}

void TextScreen::set_colour(int foreground, int background, int border) {
  check(foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15 && border >= 0 &&
        border <= 15);
  foreground_ = foreground;
  background_ = background;
  border_ = border;
}

Cell TextScreen::blank_cell() const {
  return Cell{' ', static_cast<std::uint8_t>(foreground_ & 15),
              static_cast<std::uint8_t>(background_), false};
}

void TextScreen::clear() {
  cells_.fill(blank_cell());
  cursor_row_ = 1;
  cursor_column_ = 1;
  just_wrapped_ = false;
  ++generation_;
}

void TextScreen::scroll_up() {
  // Copying forwards is right for this overlap, as each cell is read before it is overwritten.
  std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns, cells_.end(), blank_cell());
}

void TextScreen::new_line() {
  cursor_column_ = 1;
  if (cursor_row_ == rows) {
    scroll_up();
  } else {
    ++cursor_row_;
  }
}

void TextScreen::put_char(std::uint8_t code) {
  // Foregrounds 16 to 31 are colours 0 to 15 blinking: 20 is stored as 4 with blink set.
  cells_[index_of(cursor_row_, cursor_column_)] =
      Cell{code, static_cast<std::uint8_t>(foreground_ & 15),
           static_cast<std::uint8_t>(background_), foreground_ >= 16};
  if (cursor_column_ == columns) {
    new_line();
    just_wrapped_ = true;
  } else {
    ++cursor_column_;
    just_wrapped_ = false;
  }
}

void TextScreen::put_text(std::string_view cp437_text) {
  for (const char c : cp437_text) {
    put_char(static_cast<std::uint8_t>(c));
  }
  ++generation_;
}

void TextScreen::put_line(std::string_view cp437_text) {
  put_text(cp437_text);
  // 80 characters from column 1 have already moved the cursor down, so no second line end follows.
  // An empty text still needs one, because just_wrapped_ may then stem from an earlier put_text.
  if (!(just_wrapped_ && !cp437_text.empty())) {
    new_line();
  }
  just_wrapped_ = false;
  ++generation_;
}

std::string TextScreen::row_text(int row) const {
  std::string out;
  for (int column = 1; column <= columns; ++column) {
    cp437::append_utf8(out, cp437::to_unicode(cell(row, column).code));
  }
  return out;
}

std::string TextScreen::to_text() const {
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    std::string line = row_text(row);
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace console
