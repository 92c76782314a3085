#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"
#include "console/terminal_keyboard/terminal_modes.h"

namespace console::sdl {

// Keys typed in the terminal the title was started from, so that Enter
// typed before the window opened counts. The terminal is switched to
// unbuffered, unechoed input without discarding what was typed ahead, and
// given back as it was, again without discarding, on every way out: stop(),
// the destructor, and the signal relay for signals and crashes. Keys are
// read one at a time when the title asks for one, through the terminal
// keyboard that gradora reads too (its escape delay honours ESCDELAY); what
// the title never asked for stays in the terminal for ECG. A thread
// watches for a terminating signal or the terminal going away and posts it
// as an SDL event, which ends the title's sleep at once.
class TerminalKeySource {
 public:
  // Posts events of `event_type`, code 1 (see terminal_event.h), data1 the
  // signal's number. `modes` are those found on standard input at the
  // start; they outlive this.
  TerminalKeySource(std::uint32_t event_type, const terminal::TerminalModes& modes);
  ~TerminalKeySource();
  TerminalKeySource(const TerminalKeySource&) = delete;
  TerminalKeySource& operator=(const TerminalKeySource&) = delete;

  // At most one key, read now (see TerminalKeyboard::take_key).
  void take_key(std::deque<Key>& keys);
  // Stops reading and gives the terminal back; safe to call twice.
  void stop();
  // The same for the program that takes the title's place, with the keys
  // typed ahead typed again in the terminal's line mode (see
  // keys_typed_ahead.h).
  void hand_over();

 private:
  enum class KeysTypedAhead { left, typed_again };
  void finish(KeysTypedAhead keys);
  void watch_signals();

  std::uint32_t event_type_;
  const terminal::TerminalModes& modes_;
  std::unique_ptr<terminal::SignalRelay> relay_;
  std::unique_ptr<terminal::TerminalKeyboard> keyboard_;
  std::thread watcher_;
  std::atomic<bool> stopping_{false};
  bool stopped_ = false;
};

}  // namespace console::sdl
