#include "console/terminal/window_growth.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "console/host/file_descriptor.h"
#include "console/screen/text_screen.h"

namespace console::terminal {
namespace {

using Clock = std::chrono::steady_clock;

bool fits(WindowSize size) {
  return size.rows >= TextScreen::rows && size.columns >= TextScreen::columns;
}

}  // namespace

std::optional<WindowSize> size_to_ask_for(WindowSize current) {
  if (current.rows <= 0 || current.columns <= 0 || fits(current)) {
    return std::nullopt;
  }
  return WindowSize{std::max(current.rows, TextScreen::rows),
                    std::max(current.columns, TextScreen::columns)};
}

std::string resize_request(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

namespace {

// Waits up to `wait_ms` for the window to leave the size `from` (a terminal
// answers a window operation with a window-size signal). The size it has
// then.
std::optional<WindowSize> wait_for_new_size(int terminal_fd, SignalRelay& signals, WindowSize from,
                                            int wait_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const std::optional<WindowSize> size = window_size(terminal_fd);
    if (size && *size != from) {
      return size;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    pollfd woken{signals.wake_fd(), POLLIN, 0};
    poll(&woken, 1, static_cast<int>(left.count()));
    signals.drain_wake_fd();
    if (signals.terminating_signal() != 0) {
      break;  // the key wait ends the program
    }
  }
  return window_size(terminal_fd);
}

}  // namespace

GrownWindow::GrownWindow(int terminal_fd, SignalRelay& signals, int wait_ms)
    : terminal_fd_(terminal_fd), signals_(signals), wait_ms_(wait_ms) {
  const std::optional<WindowSize> before = window_size(terminal_fd);
  const std::optional<WindowSize> wanted = before ? size_to_ask_for(*before) : std::nullopt;
  if (!wanted) {
    return;
  }
  write_all(terminal_fd, resize_request(*wanted));
  size_before_ = before;
  const std::optional<WindowSize> now = wait_for_new_size(terminal_fd, signals, *before, wait_ms);
  if (now && *now != *before) {
    grown_to_ = now;
    signals.take_redraw();  // the screen is drawn at the new size anyway
  } else {
    grown_to_ = wanted;  // it may still grow, when the terminal gets to it
  }
}

void GrownWindow::give_back() {
  if (size_before_ && window_size(terminal_fd_) == grown_to_) {
    write_all(terminal_fd_, resize_request(*size_before_));
    wait_for_new_size(terminal_fd_, signals_, *grown_to_, wait_ms_);
  }
  size_before_.reset();
}

}  // namespace console::terminal
