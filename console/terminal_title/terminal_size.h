#pragma once

namespace console::terminal_title {

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

// The terminal's size now; 80 x 24 where it does not say.
TerminalSize terminal_size(int fd);

}  // namespace console::terminal_title
