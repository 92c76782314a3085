#pragma once

namespace console::terminal {

// Whether `fd` is a terminal whose foreground process group is ours. A
// program started with `&` is not: setting the terminal's modes from there
// stops it (SIGTTOU), and the keys typed belong to the shell.
bool is_foreground_terminal(int fd);

}  // namespace console::terminal
