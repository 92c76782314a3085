#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"

namespace console::sdl {

// Keys typed in the terminal the title was started from, so that Enter
// typed before the window opened counts. The terminal is switched to
// unbuffered, unechoed input without discarding what was typed ahead, and
// given back as it was on every way out: stop(), the destructor, and the
// signal relay for signals and crashes. A thread waits on the terminal
// keyboard, the same port gradora reads (its escape delay honours
// ESCDELAY), and posts each key, and a terminating signal or the terminal
// going away, as an SDL event.
class TerminalKeySource {
 public:
  // Posts events of `event_type`: code 0 a key (see terminal_event.h), code
  // 1 a terminating signal (data1 its number).
  explicit TerminalKeySource(std::uint32_t event_type);
  ~TerminalKeySource();
  TerminalKeySource(const TerminalKeySource&) = delete;
  TerminalKeySource& operator=(const TerminalKeySource&) = delete;

  // Stops reading and gives the terminal back; safe to call twice.
  void stop();

  // Standard input is a terminal in whose foreground the title runs.
  static bool stdin_is_foreground_terminal();

 private:
  void read_keys();

  std::uint32_t event_type_;
  termios saved_modes_{};
  std::unique_ptr<terminal::SignalRelay> relay_;
  std::unique_ptr<terminal::TerminalKeyboard> keyboard_;
  std::thread reader_;
  bool stopped_ = false;
};

}  // namespace console::sdl
