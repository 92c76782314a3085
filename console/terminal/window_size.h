#pragma once

#include <optional>

namespace console::terminal {

// A terminal window's text area, in character cells.
struct WindowSize {
  int rows = 0;
  int columns = 0;

  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size of the window on `terminal_fd`, when the terminal knows it.
std::optional<WindowSize> window_size(int terminal_fd);

}  // namespace console::terminal
