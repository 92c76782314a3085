#pragma once

#include <cstdint>
#include <span>

#include "console/screen/pc_colours.h"
#include "console/terminal/colour_depth.h"
#include "console/terminal/screen_picture.h"

typedef struct ChafaSymbolMap ChafaSymbolMap;

namespace console::terminal_title {

using terminal::ColourDepth;
using terminal::ScreenPicture;

// Pictures turned into half-block cells in the terminal's colours by
// chafa, the distribution's library for pictures in text terminals: it
// scales the picture to the cells and picks each cell's symbol and colours.
class ChafaPicture {
 public:
  explicit ChafaPicture(ColourDepth depth);
  ~ChafaPicture();
  ChafaPicture(const ChafaPicture&) = delete;
  ChafaPicture& operator=(const ChafaPicture&) = delete;

  // `rgba` holds width x height pixels, 4 bytes each.
  ScreenPicture cells(std::span<const std::uint8_t> rgba, int width_px, int height_px, int columns,
                      int rows) const;
  // The terminal's number for a colour, as the cells carry it.
  terminal::TerminalColour colour_number(const Rgb& colour) const {
    return terminal::colour_number(colour, depth_);
  }

 private:
  // As the entry's colour codes take it.
  terminal::TerminalColour number_of(int chafa_colour) const;

  ColourDepth depth_;
  ChafaSymbolMap* symbols_ = nullptr;
};

// The largest picture of `aspect_width` : `aspect_height` that fits the
// terminal's cells, a cell being twice as high as wide.
struct CellSize {
  int columns = 0;
  int rows = 0;
};
CellSize fitting_cells(int aspect_width, int aspect_height, int columns, int rows);

}  // namespace console::terminal_title
