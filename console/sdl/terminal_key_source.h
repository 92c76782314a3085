#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "console/keyboard/key_decoder.h"
#include "console/terminal/signal_relay.h"

namespace console::sdl {

// Keys typed in the terminal the title was started from, so that Enter
// typed before the window opened counts. The terminal is switched to
// unbuffered, unechoed input without discarding what was typed ahead, and
// given back as it was on every way out: stop(), the destructor, and the
// signal relay for signals and crashes. A reader thread decodes the bytes
// and posts each key, and each terminating signal, as an SDL event.
class TerminalKeySource {
 public:
  // Posts events of `event_type`: code 0 a key (see key_from_event), code 1
  // a terminating signal (data1 its number).
  explicit TerminalKeySource(std::uint32_t event_type);
  ~TerminalKeySource();
  TerminalKeySource(const TerminalKeySource&) = delete;
  TerminalKeySource& operator=(const TerminalKeySource&) = delete;

  // Stops reading and gives the terminal back; safe to call twice.
  void stop();

  static bool stdin_is_terminal();

 private:
  void read_keys();
  // Decodes and posts the bytes stdin holds; false at its end.
  bool take_bytes();

  std::uint32_t event_type_;
  KeyDecoder decoder_;
  termios saved_modes_{};
  std::unique_ptr<terminal::SignalRelay> relay_;
  int stop_fds_[2] = {-1, -1};
  std::thread reader_;
  bool stopped_ = false;
  bool stdin_open_ = true;
};

}  // namespace console::sdl
