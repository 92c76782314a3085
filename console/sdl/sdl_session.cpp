#include "console/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "console/sdl/no_display_reason.h"
#include "console/sdl/quiet_standard_error.h"

namespace console::sdl {
namespace {

bool headless_allowed() {
  const char* allow = std::getenv("VELTRACOR_ALLOW_HEADLESS");
  return allow != nullptr && std::string_view(allow) == "1";
}

bool is_headless_driver(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen";
}

// SDL's own log lines ("You are using the SDL disk i/o audio driver!")
// are for developers; failures reach the user through SDL_GetError.
void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlSession::SdlSession() {
  SDL_LogSetOutputFunction(&drop_log_line, nullptr);
  int started = 0;
  {
    const QuietStandardError quiet;
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  const char* driver = started == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver == nullptr || (is_headless_driver(driver) && !headless_allowed())) {
    // SDL named a driver it chose, or a failure of the last it tried; the
    // user knows the display they named.
    const char* driver_named = std::getenv("SDL_VIDEODRIVER");
    std::string reason;
    if (driver_named == nullptr) {
      reason = no_display_reason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    } else if (started != 0) {
      reason = SDL_GetError();
    } else {
      reason = std::string("SDL_VIDEODRIVER=") + driver_named + " shows no window";
    }
    SDL_Quit();
    throw NoDisplay("no display for the title window: " + reason);
  }
  terminal_event_type_ = SDL_RegisterEvents(1);
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace console::sdl
