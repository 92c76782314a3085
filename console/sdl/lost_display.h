#pragma once

#include "console/terminal_keyboard/terminal_modes.h"

namespace console::sdl {

// When the connection to the X display breaks (an ssh -X session drops,
// the X server ends), Xlib would end the process on the spot and leave the
// terminal without echo or line input. Instead the terminal gets the modes
// it had at the start back, one line on standard error says what happened,
// and the program ends with status 1. `found_modes` null: the program was
// not started from a terminal; else they stay for the whole run. Stays in
// force for the whole run.
void end_cleanly_on_lost_display(const terminal::TerminalModes* found_modes);

}  // namespace console::sdl
