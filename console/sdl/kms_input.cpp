/*
 * Answers from the environment and the device folders alone, without starting SDL. A named display
 * or another video driver settles it before any folder is searched.
 */
#include "console/sdl/kms_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace console::sdl {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool any_entry_readable(const char* folder, std::string_view prefix) {
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and so
  // counts as having no entry.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.path().filename().string().starts_with(prefix)) {
      continue;
    }
    // Opening the device is itself the test of the user's right to read it; O_NONBLOCK keeps the
    // open from waiting.
    const int fd = open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      return true;
    }
  }
  return false;
}

bool any_entry(const char* folder, std::string_view prefix) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool console_screen_without_keys() {
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) {
    return false;
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && std::string_view(driver) != "kmsdrm") {
    return false;
  }
  return any_entry("/dev/dri", "card") && !any_entry_readable("/dev/input", "event");
}

}  // namespace console::sdl
