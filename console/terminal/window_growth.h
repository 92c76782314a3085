#pragma once

#include <optional>
#include <string>

#include "console/terminal/window_size.h"
#include "console/terminal_keyboard/signal_relay.h"

namespace console::terminal {

// The size that fits the 80 x 25 screen and keeps what is larger already,
// or nothing when the screen fits (or the size is unknown).
std::optional<WindowSize> size_to_ask_for(WindowSize current);

// xterm's window operation that sets the text area: "CSI 8 ; rows ;
// columns t". Terminals without it ignore it.
std::string resize_request(WindowSize size);

// Desktop terminals often open at 80 x 24. Asks a window smaller than the
// screen to grow and waits up to `wait_ms` for it to do so (a window-size
// signal through `signals`). Returns the size the window had, when it grew,
// so that it can be given back at the end.
std::optional<WindowSize> grow_to_fit(int terminal_fd, SignalRelay& signals, int wait_ms);

// The window grown to fit at the start, given its old size back once: by
// give_back(), or at the latest when this ends, also when the start fails
// after the window grew.
class GrownWindow {
 public:
  GrownWindow(int terminal_fd, SignalRelay& signals, int wait_ms);
  ~GrownWindow() { give_back(); }
  GrownWindow(const GrownWindow&) = delete;
  GrownWindow& operator=(const GrownWindow&) = delete;

  // The size to give back, while there is one.
  const std::optional<WindowSize>& size_before() const { return size_before_; }
  // Only when the window still has the size it grew to: a size the user
  // chose meanwhile stays.
  void give_back();

 private:
  int terminal_fd_;
  std::optional<WindowSize> size_before_;
  std::optional<WindowSize> grown_to_;
};

}  // namespace console::terminal
