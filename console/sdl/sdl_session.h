#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace console::sdl {

// There is no screen to open the title window on.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SDL's video for the whole run. SDL quietly falls back to an invisible
// window when there is no display, so its `dummy` and `offscreen` drivers
// count as no display unless VELTRACOR_ALLOW_HEADLESS=1 asks for them (the
// tests do).
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // The event type that carries keys and signals from the terminal.
  std::uint32_t terminal_event_type() const { return terminal_event_type_; }

 private:
  std::uint32_t terminal_event_type_ = 0;
};

}  // namespace console::sdl
