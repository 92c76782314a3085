#include "console/terminal_title/text_overlay.h"

#include <algorithm>
#include <vector>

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

// Where one text row's characters go on the picture.
struct Placement {
  int text_row = 0;
  Span span;
  int cell_row = 0;
  int first_cell_column = 0;
};

// The text's cells from under its first column, or further left where it
// would run past the picture's edge.
int first_text_column(const Span& span, int scaled_first_column, int picture_columns) {
  const int length = span.last - span.first + 1;
  return std::max(0, std::min(scaled_first_column, picture_columns - length));
}

std::vector<Placement> placements(const ScreenPicture& picture, const GraphicsText& text) {
  std::vector<Placement> placed;
  int lowest_free_cell_row = 0;
  for (int row = 1; row <= graphics_text_rows; ++row) {
    const Span span = written_span(text, row);
    if (span.first > span.last) {
      continue;
    }
    // A row that would fall on the one above's cell row goes below it.
    const int cell_row =
        std::max((2 * row - 1) * picture.rows / (2 * graphics_text_rows), lowest_free_cell_row);
    if (cell_row >= picture.rows) {
      break;
    }
    lowest_free_cell_row = cell_row + 1;
    const int scaled_first = first_cell(span.first - 1, graphics_text_columns, picture.columns);
    placed.push_back({row, span, cell_row, first_text_column(span, scaled_first, picture.columns)});
  }
  return placed;
}

// The scaled letters' pixels go, and a cell either side of the text, so
// that only the text shows, apart from the picture.
void blank_around(ScreenPicture& picture, const Placement& p, CellLook ink) {
  const int length = std::min(p.span.last - p.span.first + 1, picture.columns);
  const int scaled_first = first_cell(p.span.first - 1, graphics_text_columns, picture.columns);
  const int scaled_end = end_cell(p.span.last - 1, graphics_text_columns, picture.columns);
  const int first_column = std::max(0, std::min(scaled_first, p.first_cell_column - 1));
  const int end_column = std::max(scaled_end, p.first_cell_column + length + 1);
  const int first_row = first_cell(p.text_row - 1, graphics_text_rows, picture.rows);
  const int end_row = end_cell(p.text_row - 1, graphics_text_rows, picture.rows);
  blank(picture, first_row, end_row, first_column, end_column, ink);
  blank(picture, p.cell_row, p.cell_row + 1, first_column, end_column, ink);
}

}  // namespace

void overlay_text(ScreenPicture& picture, const GraphicsText& text, CellLook ink) {
  const std::vector<Placement> placed = placements(picture, text);
  for (const Placement& p : placed) {
    blank_around(picture, p, ink);
  }
  for (const Placement& p : placed) {
    int cell_column = p.first_cell_column;
    for (int column = p.span.first; column <= p.span.last && cell_column < picture.columns;
         ++column) {
      ink.glyph =
          cp437::to_unicode(static_cast<std::uint8_t>(text.character_at(p.text_row, column)));
      picture.at(p.cell_row, cell_column++) = ink;
    }
  }
}

}  // namespace console::terminal_title
