/*
 * Writes text into the display memory as 8 x 8 cells and records the same characters in a grid.
 * put_text draws at the cursor and steps it right, calling next_row when a character no longer
 * fits. On the bottom row next_row scrolls memory and grid together, which keeps the recorded
 * characters in step with the drawn ones.
 */
#include "console/graphics/graphics_text.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/graphics/font8x8.h"

namespace console {

// Row 2, column 3 starts at pixel (16, 8). Unlit pixels are written as 0, which erases what the
// cell held before.
void draw_glyph(DisplayMemory& memory, int row, int column, unsigned char code) {
  const GlyphRows rows = glyph_rows(code);
  const int left = (column - 1) * glyph_size_px;
  const int top = (row - 1) * glyph_size_px;
  for (int dy = 0; dy < glyph_size_px; ++dy) {
    for (int dx = 0; dx < glyph_size_px; ++dx) {
      const bool lit = (rows[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      memory.set_pixel(left + dx, top + dy, lit ? text_colour : 0);
    }
  }
}

void scroll_text_row(DisplayMemory& memory) {
  for (int y = 0; y < screen_height_px; ++y) {
    for (int x = 0; x < screen_width_px; ++x) {
      // Working downwards reads each row before it is overwritten. The last eight rows read from
      // below the screen, where pixel() gives 0, and so turn blank.
      memory.set_pixel(x, y, memory.pixel(x, y + glyph_size_px));
    }
  }
}

void GraphicsText::move_cursor(int row, int column) {
  if (row < 1 || row > graphics_text_rows || column < 1 || column > graphics_text_columns) {
    throw ConsoleError(error::illegal_function_call, "cursor off the text grid");
  }
  row_ = row;
  column_ = column;
}

void GraphicsText::clear() {
  characters_ = blank_grid();
  home();
}

char GraphicsText::character_at(int row, int column) const {
  if (row < 1 || row > graphics_text_rows || column < 1 || column > graphics_text_columns) {
    return ' ';
  }
  return characters_[static_cast<std::size_t>((row - 1) * graphics_text_columns + column - 1)];
}

void GraphicsText::put_text(DisplayMemory& memory, std::string_view text) {
  for (const char c : text) {
    // The wrap waits for the next character, so text that fills row 25 to
    // its end does not scroll the screen.
    if (column_ > graphics_text_columns) {
      next_row(memory);
    }
    draw_glyph(memory, row_, column_, static_cast<unsigned char>(c));
    characters_[static_cast<std::size_t>((row_ - 1) * graphics_text_columns + column_ - 1)] = c;
    ++column_;
  }
}

void GraphicsText::put_line(DisplayMemory& memory, std::string_view text) {
  put_text(memory, text);
  // A line that ends exactly in column 40 leaves the cursor at 41 with its wrap pending, so this
  // moves down one row, not two.
  next_row(memory);
}

void GraphicsText::next_row(DisplayMemory& memory) {
  column_ = 1;
  if (row_ < graphics_text_rows) {
    ++row_;
  } else {
    scroll_text_row(memory);
    // The ranges overlap, which std::copy allows because the destination begins before the source.
    std::copy(characters_.begin() + graphics_text_columns, characters_.end(), characters_.begin());
    std::fill(characters_.end() - graphics_text_columns, characters_.end(), ' ');
  }
}

}  // namespace console
