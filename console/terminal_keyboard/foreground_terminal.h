#pragma once

namespace console::terminal {

// Whether `fd` is a terminal this process may take: one whose foreground
// process group is ours, or a terminal that is not our controlling one. A
// program started with `&` may not: setting the terminal's modes from there
// stops it (SIGTTOU), and the keys typed belong to the shell.
bool is_foreground_terminal(int fd);

}  // namespace console::terminal
