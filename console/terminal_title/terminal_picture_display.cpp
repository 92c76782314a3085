#include "console/terminal_title/terminal_picture_display.h"

#include <array>

#include "console/host/file_descriptor.h"
#include "console/terminal_title/cell_painter.h"
#include "console/terminal_title/text_overlay.h"

namespace console::terminal_title {
namespace {

// clang-format off
constexpr int aspect_width  = 4;
constexpr int aspect_height = 3;
// clang-format on

}  // namespace

TerminalPictureDisplay::TerminalPictureDisplay(int terminal_fd, const TerminalCodes& codes)
    : fd_(terminal_fd),
      codes_(codes),
      chafa_(codes.depth()),
      rgba_(static_cast<std::size_t>(screen_width_px * screen_height_px * 4)) {}

void TerminalPictureDisplay::clear_text_screen() {
  console::write_all(fd_, codes_.plain_colours() + codes_.clear_screen());
  on_terminal_ = {};
}

CellGrid TerminalPictureDisplay::cells_of(const Shown& picture, TerminalSize terminal) {
  const std::array<Rgb, 4> colours = palette_colours(picture.palette);
  for (int y = 0; y < screen_height_px; ++y) {
    for (int x = 0; x < screen_width_px; ++x) {
      const Rgb& c = colours[static_cast<std::size_t>(picture.memory.pixel(x, y))];
      std::uint8_t* texel = &rgba_[static_cast<std::size_t>((y * screen_width_px + x) * 4)];
      texel[0] = c.red;
      texel[1] = c.green;
      texel[2] = c.blue;
      texel[3] = 0xFF;
    }
  }
  const CellSize size = fitting_cells(aspect_width, aspect_height, terminal.columns, terminal.rows);
  CellGrid grid = chafa_.cells(rgba_, screen_width_px, screen_height_px, size.columns, size.rows);
  const TitleCell ink{U' ', chafa_.colour_number(colours[text_colour]),
                      chafa_.colour_number(colours[0])};
  overlay_text(grid, picture.text, ink);
  return grid;
}

void TerminalPictureDisplay::present(const DisplayMemory& memory, const GraphicsPalette& palette,
                                     const GraphicsText& text) {
  last_ = Shown{memory, palette, text};
  const TerminalSize terminal = terminal_size(fd_);
  CellGrid wanted = cells_of(*last_, terminal);
  const int top = (terminal.rows - wanted.rows) / 2;
  const int left = (terminal.columns - wanted.columns) / 2;
  std::string bytes;
  if (!on_terminal_.same_size(wanted)) {
    bytes = codes_.plain_colours() + codes_.clear_screen();
  }
  bytes += paint_changes(on_terminal_, wanted, top, left, codes_.paint_codes());
  console::write_all(fd_, bytes);
  on_terminal_ = std::move(wanted);
}

void TerminalPictureDisplay::repaint() {
  on_terminal_ = {};
  if (last_) {
    const Shown picture = *last_;
    present(picture.memory, picture.palette, picture.text);
  }
}

}  // namespace console::terminal_title
