#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// One character cell of the PC text screen.
struct Cell {
  std::uint8_t code = ' ';  // code page 437
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool blink = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80 x 25 colour text screen as a value: the grid, the cursor and the
// colours in force. Rows and columns count from 1.
class TextScreen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  TextScreen();

  const Cell& cell(int row, int column) const;
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border() const { return border_; }

  // Raises ConsoleError 5 for a position off the screen or a colour outside
  // the palette; nothing is changed then.
  void move_cursor(int row, int column);
  void set_colour(int foreground, int background, int border);
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }

  void clear();
  // Writes at the cursor, which follows the text, wrapping at column 80 and
  // scrolling the screen up when the text runs past the end of row 25.
  void put_text(std::string_view cp437_text);
  // put_text, then the cursor goes to column 1 of the next row (scrolling on
  // row 25). A text that has just filled its row has already moved there.
  void put_line(std::string_view cp437_text);

  // The grid as rows of UTF-8 text, for tests and for leaving the last
  // screen readable after the program ends.
  std::string row_text(int row) const;
  std::string to_text() const;

  // Counts every change of the grid or cursor, so a renderer can skip an
  // unchanged screen.
  std::uint64_t generation() const { return generation_; }

 private:
  void put_char(std::uint8_t code);
  void new_line();
  void scroll_up();
  Cell blank_cell() const;

  std::array<Cell, rows * columns> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  bool just_wrapped_ = false;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace console
