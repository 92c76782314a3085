#pragma once

#include "console/terminal_keyboard/terminal_modes.h"

namespace console::terminal {

// Gives the terminal its found modes for the program that comes next in
// this process's place, with the keys typed ahead in the unbuffered modes
// typed into the terminal again, so that its line mode takes them as if
// typed now: echoed, Enter ending a line, Backspace rubbing out. Typed
// ahead unbuffered they would stay as they came, unechoed, an Enter a bare
// CR that ends no line. Where the system lets no program type into its
// terminal (TIOCSTI refused), the keys stay as they are.
void give_back_with_keys_typed_ahead(const TerminalModes& modes);

}  // namespace console::terminal
