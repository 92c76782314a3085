#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/graphics/graphics_ports.h"
#include "console/terminal_title/chafa_picture.h"
#include "console/terminal_title/terminal_codes.h"
#include "console/terminal_title/terminal_size.h"
#include "console/terminal_title/title_cells.h"

namespace console::terminal_title {

// The graphics mode in the terminal: the display memory as a 4:3 picture of
// half blocks (through chafa), as large as the terminal allows and centred,
// the text grid's characters as text on it. Each picture after the first
// sends only the cells that changed.
class TerminalPictureDisplay : public GraphicsDisplayPort {
 public:
  TerminalPictureDisplay(int terminal_fd, const TerminalCodes& codes);

  void clear_text_screen() override;
  void present(const DisplayMemory& memory, const GraphicsPalette& palette,
               const GraphicsText& text) override;
  // After the terminal changed size: the last picture again, whole.
  void repaint();

 private:
  struct Shown {
    DisplayMemory memory;
    GraphicsPalette palette;
    GraphicsText text;
  };
  CellGrid cells_of(const Shown& picture, TerminalSize terminal);

  int fd_;
  const TerminalCodes& codes_;
  ChafaPicture chafa_;
  std::vector<std::uint8_t> rgba_;
  std::optional<Shown> last_;
  CellGrid on_terminal_;
};

}  // namespace console::terminal_title
