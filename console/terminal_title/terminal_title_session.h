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
  // Safe to call twice, and after hand_over(); the cursor goes below the
  // picture, on a line of its own, for the shell.
  void give_back();
  // Just before the program that takes this one's place starts: the screen
  // cleared, as the PC's was for a new program, and the keys typed ahead
  // typed again in the terminal's line mode (see keys_typed_ahead.h).
  void hand_over();

 private:
  enum class KeysTypedAhead { left, typed_again };
  std::string reset_codes() const;
  void end(const std::string& last_codes, KeysTypedAhead keys);

  int fd_;
  const terminal::TerminalEntry& entry_;
  bool bell_pitch_set_;
  terminal::TerminalModes modes_;
  std::unique_ptr<terminal::SignalRelay> relay_;
  std::unique_ptr<terminal::TerminalKeyboard> keyboard_;
  bool given_back_ = false;
};

}  // namespace console::terminal_title
