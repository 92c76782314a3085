#pragma once

#include <string>

namespace console::terminal {

// The terminal database through libtinfo, by capability name ("cup",
// "setaf", "Ss"). The texts come with their padding applied.

enum class TerminfoLoad { loaded, unknown_type, no_database };

// What either program tells the user when TERM is empty or not set.
inline constexpr const char* terminal_type_not_set =
    "TERM is not set, so the type of this terminal is not known; set it to the terminal's "
    "type, such as TERM=xterm-256color";

// Loads the entry of `type` for the terminal on `terminal_fd`. It stays
// loaded, and the functions below read it, until another is loaded in its
// place; one that fails to load leaves the one before in place.
TerminfoLoad load_terminfo(const std::string& type, int terminal_fd);
// Frees the loaded entry, if any; the functions below then find nothing.
void unload_terminfo();

// The capability's text, empty when the entry has none.
std::string terminfo_text(const char* name);
// With one or two parameters filled in; empty when the entry has none.
std::string terminfo_text(const char* name, int first, int second = 0);
// -1 when the entry has none.
int terminfo_number(const char* name);
bool terminfo_flag(const char* name);

}  // namespace console::terminal
