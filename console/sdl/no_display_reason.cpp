/*
 * Builds the reason from whichever settings are named: ":0" and "wayland-0" together give "cannot
 * open the display :0 or the Wayland display wayland-0".
 */
#include "console/sdl/no_display_reason.h"

namespace console::sdl {
namespace {

bool named(const char* setting) { return setting != nullptr && *setting != '\0'; }

}  // namespace

std::string no_display_reason(const char* x_display, const char* wayland_display) {
  if (!named(x_display) && !named(wayland_display)) {
    return "no display is named (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  std::string reason = "cannot open the ";
  if (named(x_display)) {
    reason += std::string("display ") + x_display;
  }
  if (named(wayland_display)) {
    reason +=
        std::string(named(x_display) ? " or the " : "") + "Wayland display " + wayland_display;
  }
  return reason;
}

}  // namespace console::sdl
