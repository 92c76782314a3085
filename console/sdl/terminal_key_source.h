#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"
#include "console/terminal_keyboard/terminal_modes.h"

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
  // 1 a terminating signal (data1 its number). `modes` are those found on
  // standard input at the start; they outlive this.
  TerminalKeySource(std::uint32_t event_type, const terminal::TerminalModes& modes);
  ~TerminalKeySource();
  TerminalKeySource(const TerminalKeySource&) = delete;
  TerminalKeySource& operator=(const TerminalKeySource&) = delete;

  // Stops reading and gives the terminal back; safe to call twice.
  void stop();

 private:
  void read_keys();

  std::uint32_t event_type_;
  const terminal::TerminalModes& modes_;
  std::unique_ptr<terminal::SignalRelay> relay_;
  std::unique_ptr<terminal::TerminalKeyboard> keyboard_;
  std::thread reader_;
  bool stopped_ = false;
};

}  // namespace console::sdl
