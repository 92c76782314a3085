#include "console/terminal_title/chafa_picture.h"

#include <chafa.h>

namespace console::terminal_title {
namespace {

constexpr float cell_width_per_height = 0.5f;
constexpr char32_t full_block = U'\u2588';

ChafaCanvasMode canvas_mode(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::sixteen:
      return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::two_hundred_fifty_six:
      return CHAFA_CANVAS_MODE_INDEXED_256;
    case ColourDepth::none:
    case ColourDepth::eight:
      return CHAFA_CANVAS_MODE_INDEXED_16;  // 8 to 15 as the bright forms
    case ColourDepth::direct:
      break;
  }
  return CHAFA_CANVAS_MODE_TRUECOLOR;
}

}  // namespace

ChafaPicture::ChafaPicture(ColourDepth depth) : depth_(depth), symbols_(chafa_symbol_map_new()) {
  // A picture of some 66 x 25 cells is converted in well under a
  // millisecond: a pool of a thread a processor, started for each canvas,
  // costs more than it saves.
  chafa_set_n_threads(1);
  // Half blocks, blanks and full blocks only: every terminal font has them.
  chafa_symbol_map_add_by_tags(
      symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_VHALF | CHAFA_SYMBOL_TAG_SPACE |
                                             CHAFA_SYMBOL_TAG_SOLID));
}

ChafaPicture::~ChafaPicture() { chafa_symbol_map_unref(symbols_); }

terminal::TerminalColour ChafaPicture::number_of(int chafa_colour) const {
  const auto colour = static_cast<std::uint32_t>(chafa_colour);
  return depth_ == ColourDepth::direct ? terminal::direct_colour(colour) : colour;
}

ScreenPicture ChafaPicture::cells(std::span<const std::uint8_t> rgba, int width_px, int height_px,
                                  int columns, int rows) const {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_canvas_mode(config, canvas_mode(depth_));
  chafa_canvas_config_set_symbol_map(config, symbols_);
  // Four flat colours: no dithering, no contrast changes.
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width_px,
                               height_px, width_px * 4);
  ScreenPicture picture(rows, columns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      terminal::CellLook& cell = picture.at(row, column);
      cell.glyph = chafa_canvas_get_char_at(canvas, column, row);
      gint foreground = 0;
      gint background = 0;
      chafa_canvas_get_raw_colors_at(canvas, column, row, &foreground, &background);
      // A blank shows only its background and a full block only its
      // foreground, whatever chafa leaves in the other (-1, or the colour
      // of a cell before): the cell then stays the same while it looks
      // the same.
      if (cell.glyph == U' ' || foreground < 0) {
        foreground = background;
      } else if (cell.glyph == full_block || background < 0) {
        background = foreground;
      }
      cell.foreground = number_of(foreground);
      cell.background = number_of(background);
      cell.ink_unseen = cell.glyph == U' ';  // the title shows no cursor
    }
  }
  chafa_canvas_unref(canvas);
  return picture;
}

CellSize fitting_cells(int aspect_width, int aspect_height, int columns, int rows) {
  gint width = columns;
  gint height = rows;
  chafa_calc_canvas_geometry(aspect_width, aspect_height, &width, &height, cell_width_per_height,
                             TRUE, FALSE);
  return {width, height};
}

}  // namespace console::terminal_title
