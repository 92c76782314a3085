#pragma once

#include <string_view>

namespace console::terminal_title {

// Writes all of `bytes` to the terminal; a terminal that has gone away
// takes nothing more, and its hang-up ends the program.
void write_to_terminal(int fd, std::string_view bytes);

}  // namespace console::terminal_title
