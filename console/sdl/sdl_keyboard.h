#pragma once

#include <cstdint>
#include <deque>

#include "console/graphics/graphics_ports.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/terminal_key_source.h"

union SDL_Event;

namespace console::sdl {

// Keys from the title window and, one at a time as the title asks, from
// the terminal.
// Waiting sleeps in SDL's event wait, and the last two milliseconds in the
// kernel, since SDL counts whole milliseconds and often wakes one late.
// F11 and Alt+Enter switch the window to full screen and back and reach no
// program. Closing the window ends the program (ProgramEnd); a terminating
// signal throws ProgramInterrupted.
class SdlKeyboard : public KeyWaitPort {
 public:
  // `terminal_keys` null: the title takes no keys from a terminal.
  SdlKeyboard(SdlWindow& window, std::uint32_t terminal_event_type,
              TerminalKeySource* terminal_keys)
      : window_(window), terminal_event_type_(terminal_event_type), terminal_keys_(terminal_keys) {}

  void wait_for_keys(std::deque<Key>& keys, int timeout_ms) override {
    wait_for_keys_us(keys, timeout_ms * 1000LL);
  }
  void wait_for_keys_us(std::deque<Key>& keys, long long timeout_us) override;
  void take_kept_key(std::deque<Key>& keys) override {
    if (terminal_keys_ != nullptr) {
      terminal_keys_->take_key(keys);
    }
  }

 private:
  void handle(const SDL_Event& event, std::deque<Key>& keys);

  SdlWindow& window_;
  std::uint32_t terminal_event_type_;
  TerminalKeySource* terminal_keys_;
};

}  // namespace console::sdl
