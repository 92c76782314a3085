#pragma once

#include <vector>

#include "console/terminal/cell_look.h"

namespace console::terminal {

// What the whole terminal window is to show: one look per cell, rows and
// columns from 0, and the cursor.
struct ScreenPicture {
  int rows = 0;
  int columns = 0;
  std::vector<CellLook> cells;
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_visible = false;

  ScreenPicture(int picture_rows, int picture_columns)
      : rows(picture_rows),
        columns(picture_columns),
        cells(static_cast<std::size_t>(picture_rows * picture_columns)) {}

  CellLook& at(int row, int column) {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  const CellLook& at(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};

}  // namespace console::terminal
