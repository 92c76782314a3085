#include "console/terminal_keyboard/foreground_terminal.h"

#include <unistd.h>

namespace console::terminal {

bool is_foreground_terminal(int fd) { return isatty(fd) == 1 && tcgetpgrp(fd) == getpgrp(); }

}  // namespace console::terminal
