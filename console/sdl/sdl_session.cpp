#include "console/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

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
  if (started != 0) {
    throw NoDisplay(std::string("no display for the title window: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (is_headless_driver(driver) && !headless_allowed())) {
    SDL_Quit();
    throw NoDisplay(std::string("no display for the title window (video driver ") +
                    (driver ? driver : "none") + ")");
  }
  terminal_event_type_ = SDL_RegisterEvents(1);
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace console::sdl
