#pragma once

#include <array>
#include <string_view>

#include "console/graphics/display_memory.h"

namespace console {

// clang-format off
inline constexpr int graphics_text_columns = 40;
inline constexpr int graphics_text_rows    = 25;
inline constexpr int glyph_size_px         = 8;
inline constexpr int text_colour           = 3;  // the mode's foreground
// clang-format on

// The 40 x 25 text grid of the graphics mode, rows and columns from 1. Each
// character is drawn over its 8 x 8 cell in colour 3 on colour 0. Text that
// runs past column 40 goes on at the next row; past row 25 the screen scrolls
// up by one text row.
class GraphicsText {
 public:
  // A row or column off the grid raises ConsoleError 5.
  void move_cursor(int row, int column);
  void put_text(DisplayMemory& memory, std::string_view text);
  void put_line(DisplayMemory& memory, std::string_view text);
  void home() { row_ = column_ = 1; }
  // Blanks the grid and goes home, as the screen is cleared.
  void clear();
  // The character last written to a cell, a blank where none was or off
  // the grid: what a display that shows text as text needs.
  char character_at(int row, int column) const;

  int row() const { return row_; }
  int column() const { return column_; }

 private:
  void next_row(DisplayMemory& memory);

  int row_ = 1;
  int column_ = 1;
  std::array<char, graphics_text_rows* graphics_text_columns> characters_ = blank_grid();

  static std::array<char, graphics_text_rows * graphics_text_columns> blank_grid() {
    std::array<char, graphics_text_rows * graphics_text_columns> grid{};
    grid.fill(' ');
    return grid;
  }
};

void draw_glyph(DisplayMemory& memory, int row, int column, unsigned char code);
// Moves every pixel row up by one text row and blanks the bottom one.
void scroll_text_row(DisplayMemory& memory);

}  // namespace console
