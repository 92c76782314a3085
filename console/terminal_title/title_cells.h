#pragma once

#include <cstdint>
#include <vector>

namespace console::terminal_title {

// One character cell of the title in a terminal: a symbol (a half block,
// a blank or a letter) in the terminal's colours, as the terminal numbers
// them (an index, or a packed RGB value where it takes direct colour).
struct TitleCell {
  char32_t symbol = U' ';
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;

  bool operator==(const TitleCell&) const = default;
};

// The cells of the picture, row after row.
struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<TitleCell> cells;

  CellGrid() = default;
  CellGrid(int columns_count, int rows_count)
      : columns(columns_count),
        rows(rows_count),
        cells(static_cast<std::size_t>(columns_count * rows_count)) {}
  TitleCell& at(int column, int row) {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  const TitleCell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  bool same_size(const CellGrid& other) const {
    return columns == other.columns && rows == other.rows;
  }
};

}  // namespace console::terminal_title
