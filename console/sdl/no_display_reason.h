#pragma once

#include <string>

namespace console::sdl {

// Why SDL found no display, from the DISPLAY and WAYLAND_DISPLAY settings
// (null or empty when unset): the displays named and not opened, or that
// none is named. SDL's own words for it name a driver, not a display.
std::string no_display_reason(const char* x_display, const char* wayland_display);

}  // namespace console::sdl
