#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/ports.h"
#include "console/screen/text_screen.h"
#include "console/terminal/cell_look.h"

namespace console::terminal {

// Renders the screen model on the curses screen that is current, centred,
// sending only the cells that changed since the last present.
class CursesDisplay final : public TextDisplayPort {
 public:
  explicit CursesDisplay(ColourDepth depth);

  void present(const TextScreen& screen) override;
  void beep() override;
  // The window is now `rows` x `columns`: everything is drawn afresh.
  void resize(int rows, int columns);

 private:
  enum class PairState : std::uint8_t { unknown, ready, failed };

  void use_plain_background();
  void render(const TextScreen& screen);
  bool fits() const;
  void show_size_notice();
  void draw_changed_cells(const TextScreen& screen);
  void draw_cell(int row, int column, const CellLook& look);
  void place_cursor(const TextScreen& screen);
  int ready_pair(const CellLook& look);

  ColourDepth depth_;
  std::array<PairState, 1 + 16 * 16> pairs_{};
  // The model last presented, and what the terminal shows of it.
  std::optional<TextScreen> latest_;
  const TextScreen* latest_source_ = nullptr;
  std::array<Cell, TextScreen::rows * TextScreen::columns> painted_{};
  bool painted_valid_ = false;
  bool notice_shown_ = false;
};

}  // namespace console::terminal
