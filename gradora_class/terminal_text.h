#pragma once

#include <string>
#include <string_view>

namespace gradora {

// Text as it may go to a terminal: a score file or a folder name can hold
// control bytes that would clear the screen, retitle the window or write
// the clipboard. Each control character (C0, DEL, C1) and each byte that
// is no UTF-8 is shown as "\xNN", one a byte; line feeds, tabs and a
// carriage return that ends a line (before its line feed) are kept.
std::string shown_on_terminal(std::string_view bytes);

}  // namespace gradora
