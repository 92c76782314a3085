/*
 * Builds the text that updates a grid of cells on the terminal, going row by row and passing each
 * changed cell to paint_cell(). A Pen carried from cell to cell records the cursor and colours, so
 * codes that would change nothing are left out.
 */
#include "console/terminal_title/cell_painter.h"

#include <optional>

#include "console/screen/codepage437.h"

namespace console::terminal_title {
namespace {

// Where the cursor and the pen are; unknown at the start of each paint.
struct Pen {
  // An empty value differs from every colour, so the first cell painted sets both.
  std::optional<std::uint32_t> foreground;
  std::optional<std::uint32_t> background;
  int row = -1;
  int column = -1;
};

void paint_cell(const TitleCell& cell, int row, int column, const PaintCodes& codes, Pen& pen,
                std::string& out) {
  if (pen.row != row || pen.column != column) {
    out += codes.move(row, column);
  }
  if (pen.foreground != cell.foreground) {
    out += codes.foreground(cell.foreground);
    pen.foreground = cell.foreground;
  }
  if (pen.background != cell.background) {
    out += codes.background(cell.background);
    pen.background = cell.background;
  }
  cp437::append_utf8(out, cell.symbol);
  pen.row = row;
  // Printing moves the cursor one column on, so a run of changed neighbours needs a single move.
  pen.column = column + 1;
}

}  // namespace

std::string paint_changes(const CellGrid& shown, const CellGrid& wanted, int top, int left,
                          const PaintCodes& codes) {
  const bool whole = !shown.same_size(wanted);
  std::string out;
  Pen pen;
  for (int row = 0; row < wanted.rows; ++row) {
    for (int column = 0; column < wanted.columns; ++column) {
      const TitleCell& cell = wanted.at(column, row);
      // `whole` is tested first, so `shown` is not read at positions it may not have.
      if (whole || shown.at(column, row) != cell) {
        paint_cell(cell, top + row, left + column, codes, pen, out);
      }
    }
    pen.column = -1;  // the cursor may wrap at the terminal's edge
  }
  return out;
}

}  // namespace console::terminal_title
