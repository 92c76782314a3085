#pragma once

#include <ostream>

namespace console::sdl {

// VELTRACOR_FULLSCREEN: "1" starts the title over the whole screen (a
// classroom kiosk); unset, empty or "0" in a window. Any other value is
// named on `notes` and the title opens in a window.
bool full_screen_from_setting(const char* value, std::ostream& notes);

}  // namespace console::sdl
