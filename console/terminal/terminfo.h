#pragma once

#include <string>

namespace console::terminal {

// The terminal database through libtinfo, by capability name ("cup",
// "setaf", "Ss"). The texts come with their padding applied.

enum class TerminfoLoad { loaded, unknown_type, no_database };

// Loads the entry of `type` for the terminal on `terminal_fd`.
TerminfoLoad load_terminfo(const std::string& type, int terminal_fd);

// The capability's text, empty when the entry has none.
std::string terminfo_text(const char* name);
// With one or two parameters filled in; empty when the entry has none.
std::string terminfo_text(const char* name, int first, int second = 0);
// -1 when the entry has none.
int terminfo_number(const char* name);
bool terminfo_flag(const char* name);

}  // namespace console::terminal
