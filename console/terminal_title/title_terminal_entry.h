#pragma once

#include "console/terminal/terminal_codes.h"
#include "console/terminal/terminal_entry.h"

namespace console::terminal_title {

// The entry of `type` (TERM) as the title draws with it: the one the text
// screen loads, refused where it shows no colours, and where it knows only
// 8 the colours 8 to 15 sent as their bright forms (SGR 90-97, 100-107),
// which such terminals show. Throws std::runtime_error with a message for
// the user.
terminal::TerminalEntry load_title_entry(const char* type, int terminal_fd);

// `codes` with colours 8 to 15 as the bright forms.
terminal::TerminalCodes with_bright_forms(terminal::TerminalCodes codes);

}  // namespace console::terminal_title
