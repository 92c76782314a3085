#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/graphics/graphics_ports.h"
#include "console/terminal/screen_renderer.h"
#include "console/terminal/terminal_entry.h"
#include "console/terminal_title/chafa_picture.h"

namespace console::terminal_title {

// The graphics mode in the terminal: the display memory as a 4:3 picture of
// half blocks (through chafa), as large as the terminal allows and centred
// on the terminal's own colours, the text grid's characters as text on it.
// The renderer the text screen uses sends each picture after the first as
// the cells that changed.
class TerminalPictureDisplay : public GraphicsDisplayPort {
 public:
  // `entry` outlives this.
  TerminalPictureDisplay(int terminal_fd, const terminal::TerminalEntry& entry);

  void clear_text_screen() override;
  void present(const DisplayMemory& memory, const GraphicsPalette& palette,
               const GraphicsText& text) override;
  // After the terminal changed size or showed something else: the last
  // picture again, whole.
  void repaint();

 private:
  struct Shown {
    DisplayMemory memory;
    GraphicsPalette palette;
    GraphicsText text;
  };
  ScreenPicture picture_cells(const Shown& picture, int rows, int columns);

  int fd_;
  const terminal::TerminalEntry& entry_;
  ChafaPicture chafa_;
  terminal::ScreenRenderer renderer_;
  std::vector<std::uint8_t> rgba_;
  std::optional<Shown> last_;
};

// The window of `rows` x `columns` in the terminal's own colours with
// `picture` in its middle.
terminal::ScreenPicture centred(const terminal::ScreenPicture& picture, int rows, int columns);

}  // namespace console::terminal_title
