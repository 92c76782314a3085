/*
 * Asks the terminal driver for the window's size; a failed call or a zero dimension counts as
 * unknown.
 */
#include "console/terminal/window_size.h"

#include <sys/ioctl.h>

namespace console::terminal {

std::optional<WindowSize> window_size(int terminal_fd) {
  winsize size{};
  if (ioctl(terminal_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return WindowSize{size.ws_row, size.ws_col};
}

}  // namespace console::terminal
