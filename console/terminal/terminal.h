#pragma once

#include <memory>

#include "console/ports.h"
#include "console/screen/text_screen.h"
#include "console/terminal_keyboard/signal_relay.h"  // raise_with_default_action, for main

namespace console::terminal {

// Takes over the terminal on standard input and output for the PC text
// screen and keyboard, and gives it back as it was found: on destruction,
// on restore(), and through signal handlers on a crash.
class Terminal {
 public:
  // Throws std::runtime_error with a message for the user when standard
  // input or output is not a terminal or its type is unknown.
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Not to be used after leave().
  TextDisplayPort& display();
  KeyboardPort& keyboard();

  // Gives the terminal back as it was found (before an exec, or before
  // ending by a signal). Safe to call more than once; the next present()
  // takes the terminal over again.
  void restore();
  // Gives the terminal back for good, then prints the rows of `last_screen`
  // as plain text so what the program last showed stays readable; blank
  // rows at the end are left out.
  void leave(const TextScreen& last_screen);

 private:
  // The modes, signal relay, grown window, display and keyboard that make
  // the terminal the PC's screen and keyboard.
  class Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace console::terminal
