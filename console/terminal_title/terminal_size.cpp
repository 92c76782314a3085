/*
 * Asks the terminal driver for the window size, falling back to the struct's defaults when the
 * call fails or either dimension is zero.
 */
#include "console/terminal_title/terminal_size.h"

#include <sys/ioctl.h>

namespace console::terminal_title {

TerminalSize terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return {size.ws_col, size.ws_row};
}

}  // namespace console::terminal_title
