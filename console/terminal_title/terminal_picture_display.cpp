/*
 * Shows a graphics screen as cells in a text terminal. present() keeps a copy of the picture,
 * colours its pixels through the palette, has them scaled to cells, lays the text over them,
 * centres the result in the window and writes what the renderer returns for it. repaint() makes
 * the renderer forget the screen and presents the kept copy again.
 */
#include "console/terminal_title/terminal_picture_display.h"

#include <array>

#include "console/host/file_descriptor.h"
#include "console/terminal/window_size.h"
#include "console/terminal_title/text_overlay.h"

namespace console::terminal_title {
namespace {

// clang-format off
constexpr int aspect_width  = 4;
constexpr int aspect_height = 3;
// clang-format on

// Where the terminal does not say.
constexpr terminal::WindowSize assumed_size{24, 80};

}  // namespace

terminal::ScreenPicture centred(const terminal::ScreenPicture& picture, int rows, int columns) {
  terminal::ScreenPicture window(rows, columns);
  for (terminal::CellLook& cell : window.cells) {
    cell.own_colours = true;
    cell.ink_unseen = true;
  }
  // A 64 x 24 picture in a window of 80 x 24 starts at column 8, row 0; an odd cell left over goes
  // to the right or the bottom. The picture must not be larger than the window, or the copy would
  // run outside it.
  const int top = (rows - picture.rows) / 2;
  const int left = (columns - picture.columns) / 2;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      window.at(top + row, left + column) = picture.at(row, column);
    }
  }
  return window;
}

TerminalPictureDisplay::TerminalPictureDisplay(int terminal_fd,
                                               const terminal::TerminalEntry& entry)
    : fd_(terminal_fd),
      entry_(entry),
      chafa_(entry.depth),
      renderer_(entry.codes, entry.own_colours_are_white_on_black),
      rgba_(static_cast<std::size_t>(screen_width_px * screen_height_px * 4)) {}

void TerminalPictureDisplay::clear_text_screen() {
  // Colours are reset before the clear, because many terminals erase with the current background.
  console::write_all(fd_, entry_.codes.plain + entry_.codes.clear_screen);
  // The cells the renderer remembers are no longer on the screen.
  renderer_.forget();
}

ScreenPicture TerminalPictureDisplay::picture_cells(const Shown& picture, int rows, int columns) {
  const std::array<Rgb, 4> colours = palette_colours(picture.palette);
  for (int y = 0; y < screen_height_px; ++y) {
    for (int x = 0; x < screen_width_px; ++x) {
      const Rgb& c = colours[static_cast<std::size_t>(picture.memory.pixel(x, y))];
      // Four bytes a pixel, row after row: pixel (1, 0) starts at byte 4.
      std::uint8_t* texel = &rgba_[static_cast<std::size_t>((y * screen_width_px + x) * 4)];
      texel[0] = c.red;
      texel[1] = c.green;
      texel[2] = c.blue;
      texel[3] = 0xFF;
    }
  }
  const CellSize size = fitting_cells(aspect_width, aspect_height, columns, rows);
  ScreenPicture cells =
      chafa_.cells(rgba_, screen_width_px, screen_height_px, size.columns, size.rows);
  terminal::CellLook ink;
  ink.foreground = chafa_.colour_number(colours[text_colour]);
  ink.background = chafa_.colour_number(colours[0]);
  // Laid over the finished cells, so the text is not scaled with the pixels.
  overlay_text(cells, picture.text, ink);
  return cells;
}

void TerminalPictureDisplay::present(const DisplayMemory& memory, const GraphicsPalette& palette,
                                     const GraphicsText& text) {
  last_ = Shown{memory, palette, text};
  // Asked for at each call, so a resized window is fitted the next time a picture is shown.
  const terminal::WindowSize window = terminal::window_size(fd_).value_or(assumed_size);
  const ScreenPicture picture = picture_cells(*last_, window.rows, window.columns);
  console::write_all(fd_, renderer_.update(centred(picture, window.rows, window.columns)));
}

void TerminalPictureDisplay::repaint() {
  renderer_.forget();
  if (last_) {
    // present() assigns to last_, so it gets a copy and not references into what it overwrites.
    const Shown picture = *last_;
    present(picture.memory, picture.palette, picture.text);
  }
}

}  // namespace console::terminal_title
