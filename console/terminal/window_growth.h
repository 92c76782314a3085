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

// Desktop terminals often open at 80 x 24. A window smaller than the screen
// is asked to grow, and the start waits up to `wait_ms` for it to do so (a
// window-size signal through `signals`); a terminal that grows later, a busy
// one, is given its old size back all the same: by give_back(), or at the
// latest when this ends, also when the start fails after the window grew.
class GrownWindow {
 public:
  GrownWindow(int terminal_fd, SignalRelay& signals, int wait_ms);
  ~GrownWindow() { give_back(); }
  GrownWindow(const GrownWindow&) = delete;
  GrownWindow& operator=(const GrownWindow&) = delete;

  // The size to give back, while there is one.
  const std::optional<WindowSize>& size_before() const { return size_before_; }
  // Only when the window has the size it grew to, or was asked to grow to: a
  // size the user chose meanwhile stays. Waits up to `wait_ms` for the
  // terminal to shrink, so that what runs next finds the old size.
  void give_back();

 private:
  int terminal_fd_;
  SignalRelay& signals_;
  int wait_ms_;
  std::optional<WindowSize> size_before_;
  std::optional<WindowSize> grown_to_;
};

}  // namespace console::terminal
