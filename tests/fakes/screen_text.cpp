/*
 * Reads text back from either kind of screen so that tests can compare strings. A text screen
 * holds character codes, which are converted from code page 437 to UTF-8. A graphics screen holds
 * only pixels, so each cell is compared with the font's glyphs until one fits exactly.
 */
#include "tests/fakes/screen_text.h"

#include "console/graphics/font8x8.h"
#include "console/graphics/graphics_text.h"
#include "console/screen/codepage437.h"

namespace test {
namespace {

bool cell_shows(const console::DisplayMemory& memory, int row, int column, unsigned char code) {
  const console::GlyphRows rows = console::glyph_rows(code);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // The highest bit is the leftmost pixel: dx 0 reads bit 7 and dx 7 reads bit 0.
      const bool lit = (rows[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      // Rows and columns count from 1, so the cell at row 2, column 3 starts at pixel x 16, y 8.
      const int pixel = memory.pixel((column - 1) * 8 + dx, (row - 1) * 8 + dy);
      if (pixel != (lit ? console::text_colour : 0)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string text_at(const console::TextScreen& screen, int row, int column, int length) {
  std::string cp437;
  for (int i = 0; i < length; ++i) {
    cp437 += static_cast<char>(screen.cell(row, column + i).code);
  }
  return console::cp437::to_utf8(cp437);
}

std::string text_at(const console::DisplayMemory& memory, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    char found = '~';
    // Only codes 32 to 95 are tried, which leaves out lower-case letters; the lowest matching code
    // wins.
    for (int code = 32; code < 96; ++code) {
      if (cell_shows(memory, row, column + i, static_cast<unsigned char>(code))) {
        found = static_cast<char>(code);
        break;
      }
    }
    text.push_back(found);
  }
  return text;
}

}  // namespace test
