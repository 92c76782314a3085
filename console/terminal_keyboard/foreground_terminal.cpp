#include "console/terminal_keyboard/foreground_terminal.h"

#include <unistd.h>

#include <cerrno>

namespace console::terminal {

bool is_foreground_terminal(int fd) {
  if (isatty(fd) != 1) {
    return false;
  }
  const pid_t foreground = tcgetpgrp(fd);
  // ENOTTY: a terminal, but not this process's controlling one, where job
  // control does not stop it.
  return foreground == getpgrp() || (foreground < 0 && errno == ENOTTY);
}

}  // namespace console::terminal
