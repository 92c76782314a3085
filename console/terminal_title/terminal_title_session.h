#pragma once

#include <memory>
#include <string>

#include "console/terminal/terminal_entry.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_keyboard.h"
#include "console/terminal_keyboard/terminal_modes.h"

namespace console::terminal_title {

// The terminal taken for the title: keys unbuffered and unechoed (what was
// typed ahead stays), the cursor hidden, signals relayed; and given back
// as it was, without discarding what was typed since, by give_back(), the
// destructor, and the relay for signals and crashes.
class TerminalTitleSession {
 public:
  // `bell_pitch_set`: the title rings the console's bell at its own pitch,
  // which goes back to the console's own.
  TerminalTitleSession(int terminal_fd, const terminal::TerminalEntry& entry, bool bell_pitch_set);
  ~TerminalTitleSession();
  TerminalTitleSession(const TerminalTitleSession&) = delete;
  TerminalTitleSession& operator=(const TerminalTitleSession&) = delete;

  terminal::SignalRelay& signals() { return *relay_; }
  terminal::TerminalKeyboard& keys() { return *keyboard_; }
  // Safe to call twice; the cursor goes below the picture, on a line of its
  // own, for the program that follows.
  void give_back();

 private:
  int fd_;
  const terminal::TerminalEntry& entry_;
  bool bell_pitch_set_;
  terminal::TerminalModes modes_;
  std::unique_ptr<terminal::SignalRelay> relay_;
  std::unique_ptr<terminal::TerminalKeyboard> keyboard_;
  bool given_back_ = false;
};

}  // namespace console::terminal_title
