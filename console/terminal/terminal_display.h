#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "console/screen/text_screen.h"
#include "console/terminal/screen_renderer.h"
#include "console/terminal/terminal_entry.h"
#include "console/terminal_keyboard/terminal_modes.h"

namespace console::terminal {

// Shows the screen model on the terminal: takes the terminal over at the
// first present (modes, alternate screen, the PC's cursor) and writes what
// the renderer says changed.
class TerminalDisplay final : public TextDisplayPort {
 public:
  // `modes` outlive this.
  TerminalDisplay(int terminal_fd, TerminalEntry entry, const TerminalModes& modes);
  ~TerminalDisplay() override { give_back(); }
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void present(const TextScreen& screen) override;
  void beep() override;
  // The window is now `rows` x `columns`: everything is drawn afresh.
  void resize(int rows, int columns);
  // The terminal as found but for its window size; the next present takes
  // it over again.
  void give_back();
  // What leaves the screen usable from a signal handler.
  std::string give_back_text() const;
  // What takes the screen over again, before it is drawn afresh.
  std::string take_over_text() const;

 private:
  void take_over();
  void render();

  int terminal_fd_;
  TerminalEntry entry_;
  const TerminalModes& modes_;
  ScreenRenderer renderer_;
  int window_rows_ = TextScreen::rows;
  int window_columns_ = TextScreen::columns;
  bool taken_over_ = false;
  // The model last presented.
  std::optional<TextScreen> latest_;
  const TextScreen* latest_source_ = nullptr;
};

}  // namespace console::terminal
