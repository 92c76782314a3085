/*
 * Compares the setting's text exactly, so only "1" gives true, while a value such as "yes" or "01"
 * is reported and gives false.
 */
#include "console/sdl/full_screen_setting.h"

#include <string_view>

namespace console::sdl {

bool full_screen_from_setting(const char* value, std::ostream& notes) {
  if (value == nullptr) {
    return false;
  }
  const std::string_view text(value);
  if (text == "1") {
    return true;
  }
  if (!text.empty() && text != "0") {
    notes << "lumivent: VELTRACOR_FULLSCREEN=" << text
          << " is neither 1 nor 0; the title opens in a window\n";
  }
  return false;
}

}  // namespace console::sdl
