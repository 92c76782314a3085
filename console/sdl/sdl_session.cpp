#include "console/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace console::sdl {
namespace {

bool headless_allowed() {
  const char* allow = std::getenv("VELTRACOR_ALLOW_HEADLESS");
  return allow != nullptr && std::string_view(allow) == "1";
}

bool is_headless_driver(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen";
}

}  // namespace

SdlSession::SdlSession() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
