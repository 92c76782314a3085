#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/terminal_title/title_cells.h"

namespace console::terminal_title {

// The terminal's own sequences for painting cells.
struct PaintCodes {
  std::function<std::string(int row, int column)> move;  // counted from 0
  std::function<std::string(std::uint32_t colour)> foreground;
  std::function<std::string(std::uint32_t colour)> background;
};

// The bytes that turn the cells the terminal shows into the wanted ones,
// with the grid's top-left cell at (top, left): only the cells that differ,
// a move only where the cursor is not already there, a colour only when it
// changes. A grid of another size than the one shown is painted whole.
std::string paint_changes(const CellGrid& shown, const CellGrid& wanted, int top, int left,
                          const PaintCodes& codes);

}  // namespace console::terminal_title
