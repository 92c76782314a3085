#pragma once

#include <cstdint>
#include <deque>

#include "console/graphics/graphics_ports.h"
#include "console/sdl/sdl_window.h"

union SDL_Event;

namespace console::sdl {

// Keys from the title window and, through their events, from the terminal.
// Waiting sleeps in SDL's event wait, and the last two milliseconds in the
// kernel, since SDL counts whole milliseconds and often wakes one late.
// F11 and Alt+Enter switch the window to full screen and back and reach no
// program. Closing the window ends the program (ProgramEnd); a terminating
// signal throws ProgramInterrupted.
class SdlKeyboard : public KeyWaitPort {
 public:
  SdlKeyboard(SdlWindow& window, std::uint32_t terminal_event_type)
      : window_(window), terminal_event_type_(terminal_event_type) {}

  void wait_for_keys(std::deque<Key>& keys, int timeout_ms) override {
    wait_for_keys_us(keys, timeout_ms * 1000LL);
  }
  void wait_for_keys_us(std::deque<Key>& keys, long long timeout_us) override;

 private:
  void handle(const SDL_Event& event, std::deque<Key>& keys);

  SdlWindow& window_;
  std::uint32_t terminal_event_type_;
};

}  // namespace console::sdl
