#pragma once

#include <string>

#include "console/graphics/display_memory.h"
#include "console/screen/text_screen.h"

namespace test {

// The UTF-8 text of `length` cells of the text screen from (row, column).
std::string text_at(const console::TextScreen& screen, int row, int column, int length);

// The text of a run of 8 x 8 cells of the graphics display, read back by
// matching each cell with the font; "~" where no character matches.
std::string text_at(const console::DisplayMemory& memory, int row, int column, int length);

}  // namespace test
