#include "console/terminal_title/text_overlay.h"

#include <algorithm>

#include "console/screen/codepage437.h"

namespace console::terminal_title {
namespace {

using terminal::CellLook;
using terminal::ScreenPicture;

struct Span {
  int first = 0;  // columns of the text grid, from 1; first > last: none
  int last = -1;
};

Span written_span(const GraphicsText& text, int row) {
  Span span{graphics_text_columns + 1, 0};
  for (int column = 1; column <= graphics_text_columns; ++column) {
    if (text.character_at(row, column) != ' ') {
      span.first = std::min(span.first, column);
      span.last = column;
    }
  }
  return span;
}

// The first cell of a row or column of `cells` that holds part of the
// `index`-th of `parts` equal parts, counted from 0.
int first_cell(int index, int parts, int cells) { return index * cells / parts; }
int end_cell(int index, int parts, int cells) { return ((index + 1) * cells + parts - 1) / parts; }

void blank(ScreenPicture& picture, int first_row, int end_row, int first_column, int end_column,
           CellLook ink) {
  ink.glyph = U' ';
  ink.ink_unseen = true;  // the title shows no cursor
  for (int row = first_row; row < std::min(end_row, picture.rows); ++row) {
    for (int column = first_column; column < std::min(end_column, picture.columns); ++column) {
      picture.at(row, column) = ink;
    }
  }
}

}  // namespace

void overlay_text(ScreenPicture& picture, const GraphicsText& text, CellLook ink) {
  for (int row = 1; row <= graphics_text_rows; ++row) {
    const Span span = written_span(text, row);
    if (span.first > span.last) {
      continue;
    }
    // The scaled letters' pixels go, so that only the text shows.
    const int first_column = first_cell(span.first - 1, graphics_text_columns, picture.columns);
    blank(picture, first_cell(row - 1, graphics_text_rows, picture.rows),
          end_cell(row - 1, graphics_text_rows, picture.rows), first_column,
          end_cell(span.last - 1, graphics_text_columns, picture.columns), ink);
    const int cell_row = (2 * row - 1) * picture.rows / (2 * graphics_text_rows);
    int cell_column = first_column;
    for (int column = span.first; column <= span.last && cell_column < picture.columns; ++column) {
      ink.glyph = cp437::to_unicode(static_cast<std::uint8_t>(text.character_at(row, column)));
      picture.at(cell_row, cell_column++) = ink;
    }
  }
}

}  // namespace console::terminal_title
